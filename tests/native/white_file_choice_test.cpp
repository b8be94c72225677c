// Which certificate files a choice in the file dialog reads, and into which set.
#include <gtest/gtest.h>

#include "core/white/white_file_choice.h"

#include <string>
#include <vector>

using Paths = std::vector<std::string>;

// The set follows the fifth character from the end, in either case: 'i' selects Included and
// anything else selects Excluded. So "I.txt" counts as Included, while names shorter than five
// characters, empty names and null fall to Excluded.
TEST(WhiteFileChoice, SetIsChosenByTheLetterBeforeDat)
{
    struct {
        const char* path;
        WhiteSet set;
    } cases[] = {
        {"C:\\tile\\whitesi.dat", WhiteSet::Included}, {"C:\\tile\\WHITESI.DAT", WhiteSet::Included},
        {"C:\\tile\\whitese.dat", WhiteSet::Excluded}, {"C:\\tile\\WhiteSe.Dat", WhiteSet::Excluded},
        {"C:\\tile\\lot7si.dat", WhiteSet::Included},  {"C:\\tile\\mywhite.dat", WhiteSet::Excluded},
        {"i.dat", WhiteSet::Included},                 {"I.txt", WhiteSet::Included},
        {"i.da", WhiteSet::Excluded},                  {"iiii", WhiteSet::Excluded},
        {"i", WhiteSet::Excluded},                     {"", WhiteSet::Excluded},
        {nullptr, WhiteSet::Excluded},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.set, WhiteSetOfPath(c.path)) << (c.path ? c.path : "(null)");
}

TEST(WhiteFileChoice, FileNamesOfTheSets)
{
    EXPECT_STREQ("WHITESE.DAT", WhiteFileNameOf(WhiteSet::Excluded));
    EXPECT_STREQ("WHITESI.DAT", WhiteFileNameOf(WhiteSet::Included));
}

// A name belongs to the pair when it contains "whites", exactly one more character, then ".dat",
// in any case and anywhere in the name. Prefixes and a trailing ".bak" still match, but
// "whitesii.dat" and a missing letter do not.
TEST(WhiteFileChoice, NamesOfThePair)
{
    struct {
        const char* name;
        bool pair;
    } cases[] = {
        {"whitesi.dat", true},  {"WHITESE.DAT", true},   {"whitesx.dat", true},   {"old-whitese.dat", true},
        {"whitese.dat.bak", true}, {"whiteswhitese.dat", true},
        {"mywhite.dat", false}, {"whites.dat", false},   {"whitesii.dat", false}, {"whitese.da", false},
        {"whitese", false},     {"whites", false},       {"", false},             {"blackse.dat", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pair, NamesWhiteFilePair(c.name)) << c.name;
}

// A single chosen file whose own name matches the pair is replaced by both members in its folder,
// lower case, with "si" first. Other single choices and two arbitrary names are read as chosen,
// and of three choices only the first two are kept.
TEST(WhiteFileChoice, FilesToReadForAChoice)
{
    struct {
        Paths chosen;
        Paths read;
    } cases[] = {
        {{}, {}},
        {{"C:\\tile\\whitese.dat"}, {"C:\\tile\\whitesi.dat", "C:\\tile\\whitese.dat"}},
        {{"C:\\tile\\WHITESI.DAT"}, {"C:\\tile\\whitesi.dat", "C:\\tile\\whitese.dat"}},
        {{"D:\\whitesx.dat"}, {"D:\\whitesi.dat", "D:\\whitese.dat"}},
        {{"whitese.dat"}, {"whitesi.dat", "whitese.dat"}},
        // the folder's name does not count, only the file's
        {{"C:\\whitese.dat\\mywhite.dat"}, {"C:\\whitese.dat\\mywhite.dat"}},
        {{"C:\\tile\\mywhite.dat"}, {"C:\\tile\\mywhite.dat"}},
        {{"C:\\a\\lot7si.dat", "C:\\a\\lot7se.dat"}, {"C:\\a\\lot7si.dat", "C:\\a\\lot7se.dat"}},
        {{"C:\\a\\x.dat", "C:\\a\\y.dat", "C:\\a\\z.dat"}, {"C:\\a\\x.dat", "C:\\a\\y.dat"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read, WhiteFilesToRead(c.chosen)) << (c.chosen.empty() ? "(none)" : c.chosen[0]);
}

// The buffer holds either one NUL-terminated path, or a folder followed by NUL-separated names and
// an empty string. Names get a backslash only when the folder lacks one, as "C:\" shows. An
// unterminated last fragment still yields a path, and a null buffer yields none.
TEST(WhiteFileChoice, PathsFromTheDialogsBuffer)
{
    struct {
        std::string buffer;
        Paths paths;
    } cases[] = {
        {std::string("C:\\tile\\whitese.dat\0\0", 21), {"C:\\tile\\whitese.dat"}},
        {std::string("C:\\tile\0whitesi.dat\0whitese.dat\0\0", 33), {"C:\\tile\\whitesi.dat", "C:\\tile\\whitese.dat"}},
        {std::string("C:\\\0a.dat\0b.dat\0\0", 17), {"C:\\a.dat", "C:\\b.dat"}},
        {std::string("\0\0", 2), {}},
        {std::string(), {}},
        // no NUL within the buffer: nothing beyond it is read
        {std::string("C:\\tile\\whitese.dat"), {"C:\\tile\\whitese.dat"}},
        {std::string("C:\\tile\0whitese.d", 17), {"C:\\tile\\whitese.d"}},
    };
    for (const auto& c : cases) {
        // a copy of exactly the buffer's size on the heap, so that the sanitizer sees a read beyond it
        std::vector<char> buffer(c.buffer.begin(), c.buffer.end());
        EXPECT_EQ(c.paths, ChosenPaths(buffer.data(), buffer.size())) << c.buffer;
    }
    EXPECT_EQ(Paths{}, ChosenPaths(nullptr, 10));
}

TEST(WhiteFileChoice, FilterTextBecomesNulSeparated)
{
    // Each '|' becomes a NUL and two NULs are appended. So the trailing "||" ends in four NULs,
    // and an empty text gives just two.
    EXPECT_EQ(std::string("Abs.white Value Files (whites?.dat)\0whites?.dat\0\0\0\0", 51),
              FileDialogFilter("Abs.white Value Files (whites?.dat)|whites?.dat||"));
    EXPECT_EQ(std::string("A\0b\0\0", 5), FileDialogFilter("A|b"));
    EXPECT_EQ(std::string("\0\0", 2), FileDialogFilter(""));
}

// Letters are offered to the predicate from A to Z, and the first one it accepts gives the root.
// "QD" therefore yields D, and no match or a null predicate yields an empty string.
TEST(WhiteFileChoice, FirstCdRomDriveFromAToZ)
{
    struct {
        std::string cdRoms;
        std::string root;
    } cases[] = {
        {"", ""}, {"D", "D:\\"}, {"EZ", "E:\\"}, {"Z", "Z:\\"}, {"A", "A:\\"}, {"QD", "D:\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.root, FirstCdRomRoot([&](char letter) { return c.cdRoms.find(letter) != std::string::npos; }))
            << c.cdRoms;
    EXPECT_EQ("", FirstCdRomRoot(nullptr));
}
