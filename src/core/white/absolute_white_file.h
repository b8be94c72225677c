// The white tile's certificate file: a header line, then the certified reflectances from
// 360 to 750 nm in percent, four lines of ten fixed columns of seven characters. Lines end
// with LF, optionally CR LF; anything after the fifth line is ignored.
//
// The reader takes the file's bytes in pieces of any size, so that the file is read in
// chunks and never held whole, and keeps every line within its limit: a longer line is cut
// and the rest of it skipped up to its line end.
#pragma once
#include <cstddef>
#include <string>

constexpr int kAbsWhiteValues = 40;                // 360..750 nm in steps of 10 nm
constexpr int kAbsWhiteFirstWavelength = 360;
constexpr int kAbsWhiteInterval = 10;
constexpr int kWhiteDataLines = 4;
constexpr int kWhiteColumns = 10;
constexpr std::size_t kWhiteColumnWidth = 7;
constexpr std::size_t kWhiteLineMax = 80;          // characters of a data line that count
constexpr std::size_t kWhiteHeaderMax = 127;       // fits the 128-byte header field

class AbsoluteWhiteReader {
public:
    // The next bytes of the file; bytes after the fifth line are ignored.
    void Feed(const char* bytes, std::size_t size);
    // The end of the file: a last line without line feed still counts.
    void Finish();
    // All five lines are read; the rest of the file need not be fed.
    bool Complete() const { return lineNumber_ > kWhiteDataLines; }

    // The first line without its line end, at most kWhiteHeaderMax characters. A file
    // without any byte has no header.
    bool HasHeader() const { return hasHeader_; }
    const std::string& Header() const { return header_; }
    // Data lines read (0..4). Line n (1..4) gave values 10 (n - 1) to 10 n - 1; every column
    // of a read line has its value, 0.0 for a column that holds no number or lies beyond
    // the line's end. The values of lines not read are 0.0 and must not be used.
    int DataLines() const { return dataLines_; }
    const float* Values() const { return values_; }
    // Every one of the 40 columns held a number: the file is a whole certificate. A file
    // that ends early, a short line or a column without a number is not one, and its
    // values must not be mixed into a set.
    bool HoldsAllValues() const { return numbers_ == kAbsWhiteValues; }

private:
    void EndLine();
    void TakeDataLine(const std::string& line);
    std::size_t LineLimit() const { return lineNumber_ == 0 ? kWhiteHeaderMax : kWhiteLineMax; }

    std::string line_;
    bool lineStarted_ = false;   // a byte of the current line has come
    int lineNumber_ = 0;         // 0 the header, 1..4 the data lines, 5 done
    bool hasHeader_ = false;
    std::string header_;
    int dataLines_ = 0;
    int numbers_ = 0;            // columns read that held a number
    float values_[kAbsWhiteValues] = {};
};

// One column's text by the atof rules (blanks skipped, up to the first character that is
// not part of a number, 0.0 without a number); a value beyond the float range is infinite.
float WhiteColumnValue(const std::string& column);
// Whether that text holds a finite number for the atof rules to read.
bool WhiteColumnHoldsNumber(const std::string& column);
