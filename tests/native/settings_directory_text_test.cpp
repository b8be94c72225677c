// Text rules of the calibration directory.
#include <gtest/gtest.h>
#include "core/settings/directory_text.h"

#include <string>

TEST(DirectoryText, CalibrationFilesFolderHasOneSeparatorBeforeIt)
{
    // Any number of trailing separators collapses to one before "Calibration Files\", and a
    // missing separator is added.
    struct { const char* folder; const char* result; } cases[] = {
        {"C:\\Data\\", "C:\\Data\\Calibration Files\\"},
        {"C:\\Data", "C:\\Data\\Calibration Files\\"},
        {"C:\\Data\\\\\\", "C:\\Data\\Calibration Files\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, CalibrationFilesFolder(c.folder)) << c.folder;
}

TEST(DirectoryText, RegistryDirectoryGetsOneTrailingSeparator)
{
    // A separator is added only when none ends the value. An empty value stays empty, and a
    // doubled separator is kept as it is.
    struct { const char* value; const char* result; } cases[] = {
        {"D:\\Common", "D:\\Common\\"}, {"D:\\Common\\", "D:\\Common\\"}, {"", ""},
        {"D:\\Common\\\\", "D:\\Common\\\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, WithTrailingSeparator(c.value)) << c.value;
}

TEST(DirectoryText, StripTrailingSeparators)
{
    // All trailing separators are removed, so a text made only of separators becomes empty.
    struct { const char* path; const char* result; } cases[] = {
        {"C:\\a\\b\\\\", "C:\\a\\b"}, {"C:\\a", "C:\\a"}, {"\\\\\\", ""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, StripTrailingSeparators(c.path)) << c.path;
}

TEST(DirectoryText, ParentIsLeftOfTheLastSeparator)
{
    std::string parent;
    // The parent is the text before the last separator. A path with no separator has no parent,
    // and the call returns false.
    EXPECT_TRUE(ParentFolder("C:\\a\\b", parent));
    EXPECT_EQ("C:\\a", parent);
    EXPECT_TRUE(ParentFolder("C:\\a", parent));
    EXPECT_EQ("C:", parent);
    EXPECT_FALSE(ParentFolder("C:", parent));
}

TEST(DirectoryText, ValueBytesEndAtTheFirstNulOrTheBufferEnd)
{
    // The value bytes end at the first NUL, so the "junk" after it is never read.
    const char terminated[] = "D:\\Common\0junk";
    EXPECT_EQ("D:\\Common", TextFromValueBytes(terminated, sizeof terminated));
    std::string unterminated(200, 'x');
    // Without a NUL, all 200 bytes become the text. A null pointer or a length of 0 gives an empty
    // text.
    EXPECT_EQ(unterminated, TextFromValueBytes(unterminated.data(), unterminated.size()));
    EXPECT_EQ("", TextFromValueBytes(nullptr, 10));
    EXPECT_EQ("", TextFromValueBytes(terminated, 0));
}
