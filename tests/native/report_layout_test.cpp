// The control report's layout on paper, computed without a printer.
#include <gtest/gtest.h>

#include "core/report/report_layout.h"
#include "core/report/format_date.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

const int kW = 21;
const int kH = 41;

// The texts of the resource script that the report prints.
std::string Text(unsigned id)
{
    // Ids missing from the map give an empty string; the layout receives these texts through the
    // lookup passed to LayOutControlReport.
    static const std::map<unsigned, std::string> texts = {
        {24010, "Cut-off:"},  {24011, "NONE"},      {24012, "FL.400"},   {24013, "FL.420"},
        {24014, "FL.460"},    {24020, " UV % :"},   {24083, "No certified values loaded."},   {24030, "Aperture:"}, {24031, "USAV"},
        {24032, " SAV"},      {24033, " LAV"},      {24034, "XLAV"},     {24035, "Normal"},
        {24038, "XUSAV"},     {24039, "MAV"},       {24050, "Specular:"}, {24051, "INCL."},
        {24052, "EXCL."},     {24057, "????."},     {24084, "Difference:"},
        {24085, "Control Measurement:"},            {24086, "Calibration condition:"},
        {24087, "Calibration time:"},               {24088, "Instrument and Serial No.:"},
        {24089, "Absolute white values:"},          {24090, "dd/MM/yy at hh:mm AM/PM"},
    };
    auto it = texts.find(id);
    return it != texts.end() ? it->second : std::string();
}

// The reflectance holds 31 fractions in 10 nm steps from 400 nm, and the layout prints them times
// 100, so row 0 shows 88.000. The certificate index of a wavelength is (wavelength - 360) / 10:
// 400 nm is index 4, 88.1 + 0.4 = 88.5.
ControlReportData WhiteTile()
{
    ControlReportData d;
    d.caption = "CONTROL MEASUREMENT";
    d.deviceName = "Corvane32";
    d.manufacturer = "KVX-Velmont";
    d.serialNumber = "CV-20417";
    d.calibTime = 1796389500;   // 4 December 2026, 13:05 UTC
    d.firstWavelength = 400;
    for (int i = 0; i < 31; ++i)
        d.reflectance.push_back(0.88f + 0.002f * i);
    // As the tile's certificate lists them: 40 values from 360 nm, 88.5 at 400 nm.
    for (int k = 0; k < 40; ++k)
        d.absoluteWhite.push_back(88.1f + 0.1f * k);
    d.apertureCode = 'S';
    d.specularCode = 'E';
    d.cutOffCode = 40;
    return d;
}

const ReportPageMetrics kA4 = {2100, 2970, kH, kW};

// Sets TZ to UTC for the test's lifetime, so the printed calibration time does not depend on the
// host's zone. The destructor unsets TZ rather than restoring an earlier value.
class UtcZone {
public:
    UtcZone() { setenv("TZ", "UTC", 1); tzset(); }
    ~UtcZone() { unsetenv("TZ"); tzset(); }
};

struct Expected {
    int page, x, y;
    const char* text;
    int style;
};

// Each failure message names the item's index and text, so a shifted item is easy to find.
void ExpectItem(const Expected& e, const ReportItem& item, size_t index)
{
    EXPECT_EQ(e.page, item.page) << index << " " << item.text;
    EXPECT_EQ(e.x, item.x) << index << " " << item.text;
    EXPECT_EQ(e.y, item.y) << index << " " << item.text;
    EXPECT_EQ(e.text, item.text) << index;
    EXPECT_EQ(e.style, item.style) << index << " " << item.text;
}

} // namespace

TEST(ControlReportLayout, EveryItemInPlaceOnOnePage)
{
    UtcZone utc;
    // The first line sits at -191, and the gaps of 82 between groups are blank lines of 41.
    // Headings carry style 80, and values carry style 0. The texts " UV % :" and " SAV" appear
    // without their leading blanks.
    auto items = LayOutControlReport(WhiteTile(), Text, kA4);
    // L = 200, T = 150: the first line at -(T + H); "next line" steps H down.
    const Expected header[] = {
        {1, 200 + 25 * kW, -191, "CONTROL MEASUREMENT", 80},
        {1, 200 + kW, -273, "Instrument and Serial No.:", 80},
        {1, 200 + 8 * kW, -355, "Corvane32", 0},
        {1, 200 + 30 * kW, -355, "KVX-Velmont", 0},
        {1, 200 + 48 * kW, -355, "CV-20417", 0},
        {1, 200 + kW, -396, "Calibration time:", 80},
        {1, 200 + 8 * kW, -478, "04/12/26 at 01:05 PM", 0},
        {1, 200 + kW, -519, "Calibration condition:", 80},
        {1, 200 + 8 * kW, -601, "UV % :", 0},
        {1, 200 + 22 * kW, -601, "100", 0},
        {1, 200 + 8 * kW, -642, "Aperture:", 0},
        {1, 200 + 22 * kW, -642, "SAV", 0},
        {1, 200 + 8 * kW, -683, "Specular:", 0},
        {1, 200 + 22 * kW, -683, "EXCL.", 0},
        {1, 200 + 8 * kW, -724, "Cut-off:", 0},
        {1, 200 + 22 * kW, -724, "FL.420", 0},
        {1, 200 + kW, -765, "Control Measurement:", 80},
        {1, 200 + 25 * kW, -765, "Absolute white values:", 80},
        {1, 200 + 51 * kW, -765, "Difference:", 80},
    };
    const size_t headerCount = sizeof header / sizeof header[0];
    // Nineteen header items, then four per spectral row: label, measurement, certified value and
    // difference.
    ASSERT_EQ(headerCount + 31 * 4, items.size());
    for (size_t i = 0; i < headerCount; ++i)
        ExpectItem(header[i], items[i], i);

    // The difference is the certified value minus the measurement. At 500 nm, row 10 measures 0.88
    // + 0.02 = 90.000 and the certificate gives 88.1 + 1.4 = 89.500, so the difference is -0.500.
    const char* rows[][4] = {
        {"400nm :", "88.000", "88.500", "0.500"},
        {"410nm :", "88.200", "88.600", "0.400"},
        {"500nm :", "90.000", "89.500", "-0.500"},
        {"700nm :", "94.000", "91.500", "-2.500"},
    };
    const int rowIndex[] = {0, 1, 10, 30};
    for (int r = 0; r < 4; ++r) {
        // The rows begin two lines below the headings, at -765 - 82 = -847.
        int y = -847 - kH * rowIndex[r];
        size_t first = headerCount + 4 * rowIndex[r];
        ExpectItem({1, 200 + 8 * kW, y, rows[r][0], 0}, items[first], first);
        ExpectItem({1, 200 + 25 * kW, y, rows[r][1], 0}, items[first + 1], first + 1);
        ExpectItem({1, 200 + 40 * kW, y, rows[r][2], 0}, items[first + 2], first + 2);
        ExpectItem({1, 200 + 59 * kW, y, rows[r][3], 0}, items[first + 3], first + 3);
    }
}

TEST(ControlReportLayout, AFullPageContinuesOnTheNext)
{
    UtcZone utc;
    // 1500 printable: rows at -847 - 41 k stay on page 1 down to k = 15 (-1462).
    ReportPageMetrics shortPage = {2100, 1800, kH, kW};
    auto items = LayOutControlReport(WhiteTile(), Text, shortPage);
    const size_t headerCount = 19;
    ASSERT_EQ(headerCount + 31 * 4, items.size());
    for (int row = 0; row < 31; ++row) {
        const ReportItem& label = items[headerCount + 4 * row];
        const ReportItem& difference = items[headerCount + 4 * row + 3];
        int page = row <= 15 ? 1 : 2;
        // Rows 16 onward continue on page 2, restarting one line below the top margin at -191 and
        // stepping down from there.
        int y = row <= 15 ? -847 - kH * row : -191 - kH * (row - 16);
        EXPECT_EQ(page, label.page) << row;
        EXPECT_EQ(y, label.y) << row;
        EXPECT_EQ(page, difference.page) << row;
        EXPECT_EQ(y, difference.y) << row;
        EXPECT_EQ(200 + 8 * kW, label.x) << row;
    }
}

TEST(ControlReportLayout, ConditionTexts)
{
    struct {
        int uvPercent;
        char aperture, specular;
        uint8_t cutOff;
        // The UV percent is printed as a number. Aperture and specular codes are matched by exact
        // character, so lower case 's' and 'e' count as unknown. Cut-off codes 0 and 20 print
        // NONE, 40 prints FL.420, and 80 prints FL.460. Every unknown code prints the text of id
        // 24057.
        const char *uvText, *apertureText, *specularText, *cutOffText;
    } cases[] = {
        {100, 'A', 'E', 0, "100", "XUSAV", "EXCL.", "NONE"},  {0, 'L', 'I', 20, "0", "LAV", "INCL.", "NONE"},
        {0, 'M', 'E', 40, "0", "MAV", "EXCL.", "FL.420"},     {100, 'N', 'I', 80, "100", "Normal", "INCL.", "FL.460"},
        {100, 'U', 'E', 40, "100", "USAV", "EXCL.", "FL.420"}, {0, 'X', 'E', 40, "0", "XLAV", "EXCL.", "FL.420"},
        // codes without a text print the "undefined" text
        {100, '?', ' ', 60, "100", "????.", "????.", "????."}, {0, 's', 'e', 1, "0", "????.", "????.", "????."},
    };
    for (const auto& c : cases) {
        ControlReportData d = WhiteTile();
        d.uvPercent = c.uvPercent;
        d.apertureCode = c.aperture;
        d.specularCode = c.specular;
        d.cutOffCode = c.cutOff;
        auto items = LayOutControlReport(d, Text, kA4);
        // Items 8 to 15 are the four label and value pairs of the calibration condition, in the
        // order UV, aperture, specular and cut-off.
        ASSERT_GT(items.size(), 15u);
        EXPECT_EQ("UV % :", items[8].text);
        EXPECT_EQ(c.uvText, items[9].text) << c.uvPercent;
        EXPECT_EQ(c.apertureText, items[11].text) << c.aperture;
        EXPECT_EQ(c.specularText, items[13].text) << c.specular;
        EXPECT_EQ(c.cutOffText, items[15].text) << int(c.cutOff);
    }
}

TEST(ControlReportLayout, TimeZeroPrintsTheTimeOfPrinting)
{
    UtcZone utc;
    ControlReportData d = WhiteTile();
    d.calibTime = 0;
    // A calibration time of 0 is printed as the time of layout. Taking the clock before and after
    // the call keeps the test passing if a minute boundary falls between the two readings.
    std::time_t before = std::time(nullptr);
    auto items = LayOutControlReport(d, Text, kA4);
    std::time_t after = std::time(nullptr);
    std::string early = FormatDate("dd/MM/yy at hh:mm AM/PM", before);
    std::string late = FormatDate("dd/MM/yy at hh:mm AM/PM", after);
    EXPECT_TRUE(items[6].text == early || items[6].text == late) << items[6].text;
}

TEST(ControlReportLayout, EmptyTextsLeaveNoItems)
{
    ControlReportData d = WhiteTile();
    d.serialNumber.clear();
    d.reflectance.clear();
    // The empty serial number produces no item, and 19 - 1 = 18 header items remain with nothing
    // after them. Every later item moves up by one, so the manufacturer becomes item 3.
    auto items = LayOutControlReport(d, Text, kA4);
    ASSERT_EQ(18u, items.size());
    EXPECT_EQ("KVX-Velmont", items[3].text);
    EXPECT_EQ("Calibration time:", items[4].text);
}

// A tile whose certificate was never loaded holds 0.0 at 560 nm: no row is compared with
// anything, and one line under the headings says so. A loaded certificate with a 0.0
// elsewhere is still a certificate.
TEST(ControlReportLayout, WithoutCertifiedValuesRowsShowTheirMeasurementAlone)
{
    UtcZone utc;
    // The y of the heading line; the note and the rows below it are measured from here.
    const int headingY = -765;
    struct {
        const char* what;
        std::vector<float> absoluteWhite;
        bool loaded;
    } cases[] = {
        {"none stored", std::vector<float>(40, 0.0f), false},
        {"none listed", {}, false},
        {"only 560 nm is 0.0", [] { std::vector<float> v(40, 90.0f); v[20] = 0.0f; return v; }(), false},
        {"a certificate ending before 560 nm", std::vector<float>(20, 90.0f), false},
        {"a certificate with 0.0 at 360 nm", [] { std::vector<float> v(40, 90.0f); v[0] = 0.0f; return v; }(), true},
        {"only 560 nm is set", [] { std::vector<float> v(40, 0.0f); v[20] = 90.0f; return v; }(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ControlReportData d = WhiteTile();
        d.absoluteWhite = c.absoluteWhite;
        auto items = LayOutControlReport(d, Text, kA4);
        const size_t headerCount = 19;
        ASSERT_GT(items.size(), headerCount);
        EXPECT_EQ("Difference:", items[headerCount - 1].text);
        if (c.loaded) {
            ASSERT_EQ(headerCount + 31 * 4, items.size());
            EXPECT_EQ("400nm :", items[headerCount].text);
            // With a certificate loaded, the first row sits two lines below the headings, as in
            // the full layout.
            EXPECT_EQ(headingY - 2 * kH, items[headerCount].y);
            continue;
        }
        // Without a certificate, there is one note item, then two items per row: label and
        // measurement only.
        ASSERT_EQ(headerCount + 1 + 31 * 2, items.size());
        // The note takes the place of the first row. The rows start two lines further down, four
        // lines below the headings.
        ExpectItem({1, 200 + kW, headingY - 2 * kH, "No certified values loaded.", 0}, items[headerCount], headerCount);
        for (int row = 0; row < 31; ++row) {
            size_t first = headerCount + 1 + 2 * row;
            int y = headingY - 4 * kH - kH * row;
            ExpectItem({1, 200 + 8 * kW, y, WavelengthLabel(400, row).c_str(), 0}, items[first], first);
            char measured[16];
            // The expected measurement is the percentage with three decimals, as the layout prints
            // it.
            std::snprintf(measured, sizeof measured, "%.3f", 100.0f * d.reflectance[row]);
            ExpectItem({1, 200 + 25 * kW, y, measured, 0}, items[first + 1], first + 1);
        }
    }
}

// Each row's reference is the certified value of the row's own wavelength, wherever the
// instrument's spectrum starts; a row beyond the certificate shows its measurement alone.
TEST(ControlReportLayout, ReferenceOfARowIsTheCertifiedValueOfItsWavelength)
{
    // The row's wavelength selects the certificate index (wavelength - 360) / 10. Starting at 380
    // nm, row 37 is 750 nm, index 39, so the reference is 92.0. Row 38, at 760 nm, is beyond the
    // 40 values, and 350 nm lies before them. 405 nm falls between certificate points, so none of
    // these three rows has a reference.
    struct { int firstWavelength; int points; int row; const char* label; const char* reference; } cases[] = {
        {400, 31, 0, "400nm :", "88.500"},  {400, 31, 15, "550nm :", "90.000"}, {400, 31, 30, "700nm :", "91.500"},
        {360, 40, 0, "360nm :", "88.100"},  {360, 40, 39, "750nm :", "92.000"}, {380, 40, 37, "750nm :", "92.000"},
        {380, 40, 38, "760nm :", nullptr},  {350, 3, 0, "350nm :", nullptr},    {350, 3, 1, "360nm :", "88.100"},
        {405, 2, 0, "405nm :", nullptr},
    };
    for (const auto& c : cases) {
        ControlReportData d = WhiteTile();
        d.firstWavelength = c.firstWavelength;
        // Every row measures 0.9, so each measurement prints as 90.000 and each difference is
        // simply the reference minus 90.
        d.reflectance.assign(c.points, 0.9f);
        auto items = LayOutControlReport(d, Text, kA4);
        auto label = std::find_if(items.begin(), items.end(), [&](const ReportItem& i) { return i.text == c.label; });
        ASSERT_NE(items.end(), label) << c.label;
        ASSERT_LT(label + 1, items.end()) << c.label;
        EXPECT_EQ("90.000", (label + 1)->text) << c.label;
        // A row has a reference when the item after its measurement shares its y. Otherwise that
        // item is already the next row's label.
        bool rowHasReference = label + 2 < items.end() && (label + 2)->y == label->y;
        if (!c.reference) {
            EXPECT_FALSE(rowHasReference) << c.firstWavelength << " " << c.label;
            continue;
        }
        ASSERT_TRUE(rowHasReference && label + 3 < items.end()) << c.firstWavelength << " " << c.label;
        EXPECT_EQ(c.reference, (label + 2)->text) << c.firstWavelength << " " << c.label;
        char difference[16];
        std::snprintf(difference, sizeof difference, "%.3f", std::atof(c.reference) - 90.0);
        EXPECT_EQ(difference, (label + 3)->text) << c.firstWavelength << " " << c.label;
    }
}
