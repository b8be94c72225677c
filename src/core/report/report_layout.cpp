/*
 * Builds the control report as a fixed sequence of print calls on a ReportPrinter.
 * WriteControlReport sets the automatic step to one line height, then runs WriteHeader,
 * WriteConditions and WriteValues in that order through a ReportWriter that holds the columns and
 * the string lookup. Each NextLine prints a blank with y 0 so the printer moves down a line, and
 * later calls on that row reuse the resulting y through CurrentY. LayOutControlReport runs the
 * same steps on a LayoutPrinter, which places text on a PrintCursor and collects the non-empty
 * lines.
 */
#include "core/report/report_layout.h"

#include "core/report/format_date.h"
#include "core/report/format_decimal.h"
#include "core/report/print_cursor.h"
#include "core/white/absolute_white_file.h"
#include "resources/resource_ids.h"

#include <algorithm>

const char kControlReportDocument[] = "RIREVER";

// An unknown code gives 0, which Condition replaces with the "undefined" text.
unsigned ApertureTextId(char code)
{
    switch (code) {
    case 'A': return IDS_APERTURE_XUSAV;
    case 'L': return IDS_APERTURE_LAV;
    case 'M': return IDS_APERTURE_MAV;
    case 'N': return IDS_APERTURE_NORMAL;
    case 'S': return IDS_APERTURE_SAV;
    case 'U': return IDS_APERTURE_USAV;
    case 'X': return IDS_APERTURE_XLAV;
    default: return 0;
    }
}

unsigned SpecularTextId(char code)
{
    switch (code) {
    case 'E': return IDS_SPECULAR_EXCL;
    case 'I': return IDS_SPECULAR_INCL;
    default: return 0;
    }
}

unsigned CutOffTextId(uint8_t code)
{
    // Codes 0 and 20 both mean no cut-off filter.
    switch (code) {
    case 0:
    case 20: return IDS_CUTOFF_NONE;
    case 40: return IDS_CUTOFF_FL420;
    case 80: return IDS_CUTOFF_FL460;
    default: return 0;
    }
}

std::string WavelengthLabel(int firstWavelength, int index)
{
    // Index 3 from 400 gives "430nm :".
    return std::to_string(firstWavelength + 10 * index) + "nm :";
}

bool CertifiedValueAt(const std::vector<float>& absoluteWhite, int wavelength, float& value)
{
    // The wavelength must lie at or after the certificate's first wavelength and on its interval
    // grid; the index is the offset divided by the interval.
    int offset = wavelength - kAbsWhiteFirstWavelength;
    if (offset < 0 || offset % kAbsWhiteInterval != 0)
        return false;
    size_t index = static_cast<size_t>(offset / kAbsWhiteInterval);
    if (index >= absoluteWhite.size())
        return false;
    value = absoluteWhite[index];
    return true;
}

bool CertifiedValuesLoaded(const std::vector<float>& absoluteWhite)
{
    // Also false when the listed values do not reach 560 nm.
    constexpr int kTellingWavelength = 560;
    float value = 0.0f;
    return CertifiedValueAt(absoluteWhite, kTellingWavelength, value) && value != 0.0f;
}

namespace {

// The report's steps, with the positions they share.
class ReportWriter {
public:
    ReportWriter(const ReportStrings& strings, int charWidth, int lineHeight, ReportPrinter& printer)
        : strings_(strings), w_(charWidth), h_(lineHeight), printer_(printer)
    {
    }

    // Character width 20 and 8 characters give 200 + 160 = 360.
    int Column(int characters) const { return kLeft + characters * w_; }
    // Reusing the printer's current y keeps every text of a row on the same line.
    int SameLine() const { return printer_.CurrentY(); }

    // Text drops leading blanks, so this " " becomes empty and is never kept by LayoutPrinter; it
    // only advances y by the automatic step.
    void NextLine() { printer_.Text(" ", kLeft, 0, 0); }
    void NextLines(int count)
    {
        for (int i = 0; i < count; ++i)
            NextLine();
    }
    void Heading(const std::string& text, int characters, int y) { printer_.Text(text, Column(characters), y, kHeadingStyle); }
    void Heading(unsigned id, int characters) { Heading(strings_(id), characters, SameLine()); }
    void Plain(const std::string& text, int characters) { printer_.Text(text, Column(characters), SameLine(), 0); }
    void Plain(unsigned id, int characters) { Plain(strings_(id), characters); }
    // A condition: its label, and its value's text (the "undefined" text for a code
    // without one).
    void Condition(unsigned label, unsigned value)
    {
        Plain(label, 8);
        // One fallback text serves all three conditions.
        Plain(value != 0 ? value : IDS_SPECULAR_UNKNOWN, 22);
    }
    // Numbers always print with 3 decimals.
    void Number(double value, int characters) { printer_.Number(value, Column(characters), SameLine(), 3); }

    const ReportStrings& strings_;
    const int w_;
    const int h_;
    ReportPrinter& printer_;
    // Columns and the caption's y come from the default margins, whatever margins the printer
    // uses.
    static constexpr int kLeft = PrintMargins().left;
    static constexpr int kTop = PrintMargins().top;
};

void WriteHeader(const ControlReportData& data, ReportWriter& r)
{
    // The caption sits one line below the top margin, the same y a new page starts at.
    r.Heading(data.caption, 25, -(ReportWriter::kTop + r.h_));
    r.NextLines(2);
    r.Heading(IDS_INSTRUMENT_SERIAL_HEADING, 1);
    r.NextLines(2);
    r.Plain(data.deviceName, 8);
    r.Plain(data.manufacturer, 30);
    r.Plain(data.serialNumber, 48);
    r.NextLine();
    r.Heading(IDS_CALIBRATION_TIME_LABEL, 1);
    r.NextLines(2);
    // A calibTime of 0 prints the time of printing.
    r.Plain(FormatDate(r.strings_(IDS_REPORT_DATE_PATTERN).c_str(), data.calibTime), 8);
    r.NextLine();
}

void WriteConditions(const ControlReportData& data, ReportWriter& r)
{
    r.Heading(IDS_CALIBRATION_CONDITION_LABEL, 1);
    r.NextLines(2);
    r.Plain(IDS_UV_LABEL, 8);
    r.Plain(std::to_string(data.uvPercent), 22);
    r.NextLine();
    r.Condition(IDS_APERTURE_LABEL, ApertureTextId(data.apertureCode));
    r.NextLine();
    r.Condition(IDS_SPECULAR_LABEL, SpecularTextId(data.specularCode));
    r.NextLine();
    r.Condition(IDS_CUTOFF_LABEL, CutOffTextId(data.cutOffCode));
    r.NextLine();
}

void WriteValues(const ControlReportData& data, ReportWriter& r)
{
    r.Heading(IDS_CONTROL_MEASUREMENT_HEADING, 1);
    r.Heading(IDS_ABSOLUTE_WHITE_HEADING, 25);
    r.Heading(IDS_DIFFERENCE_HEADING, 51);
    r.NextLines(2);
    // Without a certificate every reference would be 0.000 and every difference the
    // measurement itself, negated: the rows show their measurements alone, under a line
    // that says why.
    bool certified = CertifiedValuesLoaded(data.absoluteWhite);
    if (!certified) {
        r.Plain(IDS_NO_CERTIFIED_VALUES, 1);
        r.NextLines(2);
    }
    // The certificate starts at its own wavelength, not at the instrument's first point:
    // each row is compared with the certified value of the row's wavelength. A row the
    // certificate has no value for shows its measurement alone.
    for (size_t i = 0; i < data.reflectance.size(); ++i) {
        int wavelength = data.firstWavelength + 10 * static_cast<int>(i);
        // A reflectance of 0.912 prints as 91.200.
        float measured = 100.0f * data.reflectance[i];
        r.Plain(WavelengthLabel(data.firstWavelength, static_cast<int>(i)), 8);
        r.Number(measured, 25);
        float reference = 0.0f;
        // Reference goes in column 40 and the difference (reference minus measurement) in column
        // 59. Both are left out together when either condition fails.
        if (certified && CertifiedValueAt(data.absoluteWhite, wavelength, reference)) {
            r.Number(reference, 40);
            r.Number(reference - measured, 59);
        }
        r.NextLine();
    }
    // A blank line closes the table.
    r.NextLine();
}

// Prints onto a PrintCursor and keeps what lands on paper.
class LayoutPrinter : public ReportPrinter {
public:
    explicit LayoutPrinter(const ReportPageMetrics& page)
        : cursor_(page.pageWidth, page.pageHeight, page.lineHeight, page.charWidth)
    {
    }
    void SetAutoAdvance(int dx, int dy) override { cursor_.SetAutoAdvance(dx, dy); }
    // Leading blanks are dropped here but kept for numbers.
    void Text(const std::string& text, int x, int y, int style) override { Keep(cursor_.Place(text, x, y, false), style); }
    void Number(double value, int x, int y, int decimals) override
    {
        // Numbers use the font in use (style 0).
        Keep(cursor_.Place(PrintedNumberText(value, decimals), x, y, true), 0);
    }
    int CurrentY() const override { return cursor_.Y(); }
    std::vector<ReportItem> items;

private:
    void Keep(const std::vector<PlacedLine>& lines, int style)
    {
        // Empty lines, such as those from NextLine, are not kept as items.
        for (const auto& line : lines)
            if (!line.text.empty())
                items.push_back({line.page, line.x, line.y, line.text, style});
    }
    PrintCursor cursor_;
};

} // namespace

void WriteControlReport(const ControlReportData& data, const ReportStrings& strings, int charWidth,
                        int lineHeight, ReportPrinter& printer)
{
    ReportWriter writer(strings, charWidth, lineHeight, printer);
    // x 0 stays at the current x; y 0 moves one line down.
    printer.SetAutoAdvance(0, lineHeight);
    WriteHeader(data, writer);
    WriteConditions(data, writer);
    WriteValues(data, writer);
}

std::vector<ReportItem> LayOutControlReport(const ControlReportData& data, const ReportStrings& strings,
                                            const ReportPageMetrics& page)
{
    LayoutPrinter printer(page);
    WriteControlReport(data, strings, page.charWidth, page.lineHeight, printer);
    // Moving the items out avoids copying them.
    return std::move(printer.items);
}
