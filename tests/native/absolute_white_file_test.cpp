// The white tile's certificate files read from their bytes.
#include <gtest/gtest.h>

#include "core/white/absolute_white_file.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A snapshot of one reader after Finish: whether a header line was seen and its text, the data
// line count, the first kAbsWhiteValues values, and whether every column held a number.
struct Reading {
    bool hasHeader = false;
    std::string header;
    int dataLines = 0;
    std::vector<float> values;
    bool holdsAll = false;
};

// The whole text in one piece, or in pieces of `piece` bytes.
Reading Read(const std::string& bytes, std::size_t piece = 0)
{
    // A piece of 0 feeds the whole text in one call. Any other size splits it, so lines, columns
    // and CR LF pairs fall across Feed calls.
    AbsoluteWhiteReader reader;
    if (piece == 0) {
        reader.Feed(bytes.data(), bytes.size());
    } else {
        // The last piece is whatever remains. For example, 10 bytes in pieces of 3 are fed as 3,
        // 3, 3 and 1.
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            reader.Feed(bytes.data() + at, std::min(piece, bytes.size() - at));
    }
    // Finish follows the last Feed so that a last line without a line feed still counts:
    // "header\n" plus one data line gives one data line in EndsOfFileAnywhere.
    reader.Finish();
    return {reader.HasHeader(), reader.Header(), reader.DataLines(),
            std::vector<float>(reader.Values(), reader.Values() + kAbsWhiteValues), reader.HoldsAllValues()};
}

// Ten columns of seven characters, " 81.000" and so on, for line `n` (1..4).
std::string DataLine(int n)
{
    std::string line;
    for (int c = 0; c < 10; ++c) {
        char column[16];
        // Each column is seven characters wide with a leading blank. For example, n = 2 and c = 3
        // give 80 + 2 + 0.3 formatted as " 82.300", so ten columns make a 70-character line.
        std::snprintf(column, sizeof column, "%7.3f", 80.0 + n + c / 10.0);
        line += column;
    }
    return line;
}

float Expected(int index)
{
    return static_cast<float>(80.0 + (index / 10 + 1) + (index % 10) / 10.0);
}

std::string File(const std::string& lineEnd)
{
    // A header line followed by the four data lines, each ended by the same lineEnd, so a full
    // file holds 40 values.
    std::string text = "Tile 4471" + lineEnd;
    for (int n = 1; n <= 4; ++n)
        text += DataLine(n) + lineEnd;
    return text;
}

std::string SampleFile(const std::string& name)
{
    // The file is read in binary so CR LF pairs reach the reader unchanged; a file that cannot be
    // opened gives an empty text.
    std::ifstream in(std::string(CORVANE_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(AbsoluteWhiteFile, HeaderAndFortyValuesWithEitherLineEnd)
{
    // Every line end is combined with every piece size, so with pieces of 1 the CR and LF of a
    // line arrive in separate calls.
    for (const char* lineEnd : {"\n", "\r\n"}) {
        for (std::size_t piece : {0u, 1u, 3u, 7u, 64u}) {
            Reading r = Read(File(lineEnd), piece);
            EXPECT_TRUE(r.hasHeader);
            EXPECT_EQ("Tile 4471", r.header) << "line end " << (lineEnd[0] == '\r' ? "CR LF" : "LF");
            ASSERT_EQ(4, r.dataLines) << piece;
            for (int i = 0; i < kAbsWhiteValues; ++i)
                EXPECT_EQ(Expected(i), r.values[i]) << i << " in pieces of " << piece;
        }
    }
}

TEST(AbsoluteWhiteFile, SampleCertificatesOfTheTests)
{
    // The two sample certificates differ in header; each of the si values lies above the matching
    // se value by less than 1.0.
    Reading se = Read(SampleFile("whitese.dat"));
    Reading si = Read(SampleFile("whitesi.dat"));
    EXPECT_EQ("White tile CWT-4471 SE", se.header);
    EXPECT_EQ("White tile CWT-4471 SI", si.header);
    ASSERT_EQ(4, se.dataLines);
    ASSERT_EQ(4, si.dataLines);
    EXPECT_FLOAT_EQ(80.2f, se.values[0]);
    EXPECT_FLOAT_EQ(89.92f, se.values[39]);
    for (int i = 0; i < kAbsWhiteValues; ++i) {
        EXPECT_GT(si.values[i], se.values[i]) << i;
        EXPECT_LT(si.values[i] - se.values[i], 1.0f) << i;
        EXPECT_GT(se.values[i], 80.0f) << i;
        EXPECT_LT(se.values[i], 91.0f) << i;
    }
}

TEST(AbsoluteWhiteFile, EachColumnIsReadOnItsOwn)
{
    struct {
        const char* column;
        float value;
    } cases[] = {
        {" 89.123", 89.123f}, {"89.1234", 89.1234f}, {"  abc  ", 0.0f}, {"   12,5", 12.0f},
        {"       ", 0.0f},    {"  -3.5x", -3.5f},    {"1e39   ", INFINITY}, {"  7.5\t ", 7.5f},
    };
    // Each column is cut to its own seven characters before it is read. So "   12,5" stops at the
    // comma at 12, trailing "x" is ignored, text or blanks give 0.0, and "1e39" overflows float to
    // infinity. The next column, "90.0000", follows with no blank, which shows the column boundary
    // ends the number.
    for (const auto& c : cases) {
        // the column under test first, a full value right behind it without a blank
        std::string line = std::string(c.column) + "90.0000" + "\n";
        Reading r = Read("header\n" + line);
        ASSERT_EQ(1, r.dataLines);
        EXPECT_EQ(c.value, r.values[0]) << "\"" << c.column << "\"";
        EXPECT_EQ(90.0f, r.values[1]) << "\"" << c.column << "\"";
    }
}

// substr(0, 19) keeps two whole columns (14 characters) and five characters of the third.
TEST(AbsoluteWhiteFile, ShortLineLeavesNoValuesOfTheLineBefore)
{
    // The second data line holds three columns; the other seven are not those of line 1.
    std::string text = "header\n" + DataLine(1) + "\n" + DataLine(2).substr(0, 19) + "\n";
    Reading r = Read(text);
    ASSERT_EQ(2, r.dataLines);
    EXPECT_EQ(Expected(10), r.values[10]);
    EXPECT_EQ(Expected(11), r.values[11]);
    EXPECT_FLOAT_EQ(82.2f, r.values[12]);   // " 82.200" cut to five characters
    for (int i = 13; i < 20; ++i)
        EXPECT_EQ(0.0f, r.values[i]) << i;
}

// DataLine(1) is 70 characters; 230 more digits make it 300. Only its first ten columns are read,
// and everything up to its line feed is skipped.
TEST(AbsoluteWhiteFile, OverlongLineIsCutAndItsRestSkipped)
{
    // Line 1 runs on to 300 characters of digits; what follows its line end is line 2.
    std::string text = "header\n" + DataLine(1) + std::string(230, '7') + "\n" + DataLine(2) + "\n" +
                       DataLine(3) + "\r\n" + DataLine(4) + "\n";
    Reading r = Read(text, 5);
    ASSERT_EQ(4, r.dataLines);
    for (int i = 0; i < kAbsWhiteValues; ++i)
        EXPECT_EQ(Expected(i), r.values[i]) << i;
}

// An empty first line still counts as a header. One trailing CR is dropped, and the header keeps
// at most 127 characters, so 500 characters come back as 127.
TEST(AbsoluteWhiteFile, HeaderIsBoundedAndLosesItsLineEnd)
{
    struct {
        std::string line;
        std::string header;
    } cases[] = {
        {"", ""},
        {"\r", ""},
        {"Tile 12\r", "Tile 12"},
        {std::string(126, 'h') + "\r", std::string(126, 'h')},
        {std::string(127, 'h') + "\r", std::string(127, 'h')},
        {std::string(500, 'h') + "\r", std::string(127, 'h')},
    };
    for (const auto& c : cases) {
        Reading r = Read(c.line + "\n" + DataLine(1) + "\n");
        EXPECT_TRUE(r.hasHeader);
        EXPECT_EQ(c.header, r.header) << c.line.size();
        ASSERT_EQ(1, r.dataLines) << c.line.size();
        EXPECT_EQ(Expected(0), r.values[0]);
    }
}

// Data lines are counted wherever the text ends. A sixth line and anything after it are ignored,
// and a header alone gives no data lines.
TEST(AbsoluteWhiteFile, EndsOfFileAnywhere)
{
    struct {
        std::string text;
        bool hasHeader;
        int dataLines;
    } cases[] = {
        {"", false, 0},
        {"\n", true, 0},
        {"header", true, 0},                                   // no line feed at all
        {"header\n" + DataLine(1), true, 1},                   // last line without line feed
        {"header\n" + DataLine(1) + "\n" + DataLine(2) + "\n", true, 2},
        {File("\n") + DataLine(4) + "\nmore\n", true, 4},      // lines after the fifth are ignored
    };
    for (const auto& c : cases) {
        Reading r = Read(c.text);
        EXPECT_EQ(c.hasHeader, r.hasHeader) << c.text;
        EXPECT_EQ(c.dataLines, r.dataLines) << c.text;
        // Only the values of the lines read are checked, ten per data line.
        for (int i = 0; i < 10 * c.dataLines; ++i)
            EXPECT_EQ(Expected(i), r.values[i]) << i;
    }
}

// A whole certificate has a number in each of its 40 columns; the values of anything less
// are read all the same (0.0 where a column holds none) but must not be taken.
TEST(AbsoluteWhiteFile, AWholeCertificateHoldsANumberInEveryColumn)
{
    std::string line3 = DataLine(3);
    struct {
        const char* what;
        std::string text;
        bool whole;
    } cases[] = {
        {"LF", File("\n"), true},
        {"CR LF", File("\r\n"), true},
        {"last line without line feed", File("\n").substr(0, File("\n").size() - 1), true},
        {"overlong line", "h\n" + DataLine(1) + std::string(230, '7') + "\n" + DataLine(2) + "\n" + DataLine(3) +
                              "\n" + DataLine(4) + "\n", true},
        {"three data lines", "h\n" + DataLine(1) + "\n" + DataLine(2) + "\n" + DataLine(3) + "\n", false},
        {"header only", "h\n", false},
        {"nothing", "", false},
        {"short line", "h\n" + DataLine(1) + "\n" + DataLine(2) + "\n" + line3.substr(0, 63) + "\n" + DataLine(4), false},
        {"text column", "h\n" + DataLine(1) + "\n" + DataLine(2) + "\n" + line3.substr(0, 14) + "  abc  " +
                            line3.substr(21) + "\n" + DataLine(4), false},
        {"blank column", "h\n" + DataLine(1) + "\n" + DataLine(2) + "\n" + line3.substr(0, 63) + "       \n" +
                             DataLine(4), false},
        {"infinite column", "h\n" + DataLine(1) + "\n" + DataLine(2) + "\n" + "   1e99" + line3.substr(7) + "\n" +
                                DataLine(4), false},
        {"nan column", "h\n" + DataLine(1) + "\n" + DataLine(2) + "\n" + "    nan" + line3.substr(7) + "\n" +
                           DataLine(4), false},
    };
    // holdsAll is true only for four data lines with a finite number in each of the 40 columns. A
    // last line without a line feed or a cut overlong line still counts as whole; missing lines,
    // short lines, text, blanks, infinity and nan do not.
    for (const auto& c : cases)
        EXPECT_EQ(c.whole, Read(c.text).holdsAll) << c.what;
    EXPECT_TRUE(Read(SampleFile("whitese.dat")).holdsAll);
    EXPECT_TRUE(Read(SampleFile("whitesi.dat")).holdsAll);
}

// Complete turns true only when the line feed of the fifth line arrives.
TEST(AbsoluteWhiteFile, CompleteAfterTheFifthLine)
{
    AbsoluteWhiteReader reader;
    std::string text = File("\r\n");
    // The text minus its last byte ends in the fifth line's CR, without its LF.
    reader.Feed(text.data(), text.size() - 1);
    EXPECT_FALSE(reader.Complete());
    reader.Feed("\n", 1);
    EXPECT_TRUE(reader.Complete());
    // Bytes fed after Complete change nothing: the count stays 4, and value 39 is not replaced by
    // 99.999.
    reader.Feed("junk\n 99.999\n", 13);
    reader.Finish();
    EXPECT_EQ(4, reader.DataLines());
    EXPECT_EQ(Expected(39), reader.Values()[39]);
}

// Bytes outside text do not disturb the reader. The header keeps all nine bytes, including its NUL
// and 0xff, and the 5000 NULs make the data line overlong.
TEST(AbsoluteWhiteFile, BinaryBytesGiveBoundedTexts)
{
    const char header[] = {'\x01', '\x02', '\0', '\xff', ' ', 't', 'i', 'l', 'e'};
    const char data[] = {'\0', '\0', ' ', '8', '1', '.', '5', '\xfe', '\x80'};
    std::string text = std::string(header, sizeof header) + "\n" + std::string(data, sizeof data) +
                       std::string(5000, '\0') + "\n";
    Reading r = Read(text);
    EXPECT_EQ(std::string(header, sizeof header), r.header);
    ASSERT_EQ(1, r.dataLines);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(0.0f, r.values[i]) << i;   // a NUL ends a column's text
}
