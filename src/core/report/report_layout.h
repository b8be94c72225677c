// The control report: the white tile's measurement beside its certified values and their
// difference, the instrument, the calibration time and conditions. Written through the
// print calls of a ReportPrinter, so that the same steps drive the printer and the layout
// computed without one.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Print style bits.
const int kStyleBold = 16;
const int kStyleItalic = 32;
const int kStyleUnderline = 64;
const int kStyleStrikeOut = 128;
// Headings: bold underlined, in the default font.
const int kHeadingStyle = kStyleBold | kStyleUnderline;

// The name the print job carries.
extern const char kControlReportDocument[];

struct ControlReportData {
    std::string caption;            // the dialog's caption
    std::string deviceName;
    std::string manufacturer;
    std::string serialNumber;
    int64_t calibTime = 0;          // seconds since 1970; 0 prints the time of printing
    int firstWavelength = 400;      // nm; the points follow every 10 nm
    std::vector<float> reflectance; // measured, as fractions: one value per point
    // The tile's certified values in percent as its certificate lists them: from
    // kAbsWhiteFirstWavelength every kAbsWhiteInterval nm, whatever the points measured.
    std::vector<float> absoluteWhite;
    int uvPercent = 100;            // UV content of the calibration: 100 or 0
    char apertureCode = 0;
    char specularCode = 0;
    uint8_t cutOffCode = 0;
};

// A text of the string table by id.
using ReportStrings = std::function<std::string(unsigned id)>;

// The print calls the report makes (positions in 0.1 mm, y growing upwards; x or y 0
// means "advance automatically").
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    virtual void SetAutoAdvance(int dx, int dy) = 0;
    // style 0: the font in use; otherwise the default font with these style bits.
    virtual void Text(const std::string& text, int x, int y, int style) = 0;
    virtual void Number(double value, int x, int y, int decimals) = 0;
    virtual int CurrentY() const = 0;
};

// The string ids of the condition values; 0 for a code that has none.
unsigned ApertureTextId(char code);
unsigned SpecularTextId(char code);
unsigned CutOffTextId(uint8_t code);

// The wavelength label of point i, as the dialog and the report show it ("400nm :").
std::string WavelengthLabel(int firstWavelength, int index);

// The certified value of a wavelength, from values listed as a certificate lists them;
// false for a wavelength the certificate has no value for.
bool CertifiedValueAt(const std::vector<float>& absoluteWhite, int wavelength, float& value);

// Whether a certificate's values are loaded at all: a set that was never loaded holds 0.0 at
// 560 nm, the value the absolute white values dialog asks too.
bool CertifiedValuesLoaded(const std::vector<float>& absoluteWhite);

// Writes the report's lines between opening and closing the print job. charWidth and
// lineHeight are those of the default font.
void WriteControlReport(const ControlReportData& data, const ReportStrings& strings, int charWidth,
                        int lineHeight, ReportPrinter& printer);

// One text of the report as it lands on paper.
struct ReportItem {
    int page;
    int x;
    int y;
    std::string text;
    int style;
};

struct ReportPageMetrics {
    int pageWidth;    // 0.1 mm
    int pageHeight;   // 0.1 mm
    int lineHeight;   // of the default font, 0.1 mm
    int charWidth;    // average character width of the default font, 0.1 mm
};

// Every non-empty text the report prints, in order, with its page and position.
std::vector<ReportItem> LayOutControlReport(const ControlReportData& data, const ReportStrings& strings,
                                            const ReportPageMetrics& page);
