#include "ui/print/control_report.h"

#include "core/white/absolute_white_file.h"
#include "instrument/corvane.h"
#include "module/module_records.h"
#include "messages/message_box.h"
#include "ui/print/print_module.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

const int kMostPoints = 148;

template <size_t N>
std::string FieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// The report's print calls on the print module; headings use the default font.
class PrintModulePrinter : public ReportPrinter {
public:
    void SetAutoAdvance(int dx, int dy) override { ::SetAutoAdvance(dx, dy); }
    void Text(const std::string& text, int x, int y, int style) override
    {
        PrintText(text.c_str(), x, y, style != 0 ? PrintDefaultFont() : nullptr, style);
    }
    void Number(double value, int x, int y, int decimals) override { PrintNumber(value, x, y, decimals, nullptr, 0); }
    int CurrentY() const override { return PrintCurrentY(); }
};

} // namespace

ControlReportData CurrentControlReportData(HWND dialog)
{
    ControlReportData data;
    char caption[256] = {0};
    GetWindowTextA(dialog, caption, sizeof caption);
    data.caption = caption;
    data.apertureCode = SpectroParamsCurrent.apertureCode;
    data.specularCode = SpectroParamsCurrent.specularCode;
    data.cutOffCode = SpectroParamsCurrent.cutOffCode;
    if (!pInstrument)
        return data;
    const Corvane& device = *pInstrument;
    data.deviceName = FieldText(device.szDeviceName);
    data.manufacturer = FieldText(device.szManufacturer);
    // The tile's certificate names the reference the report compares with; until one is
    // loaded, the instrument's serial number stands there.
    const auto& serial = device.szWhiteTileHeader[0] ? device.szWhiteTileHeader : device.szDeviceSerialNumber;
    data.serialNumber = FieldText(serial);
    data.calibTime = device.tCalibTime;
    data.firstWavelength = device.nFirstWavelength;
    int points = std::min(std::max(device.nPoints, 0), kMostPoints);
    data.reflectance.assign(fReflectance, fReflectance + points);
    // The reference column holds the specular-excluded values whatever the specular
    // setting: the report has always been read against them.
    data.absoluteWhite.assign(device.fAbsWhiteSE, device.fAbsWhiteSE + kAbsWhiteValues);
    data.uvPercent = device.nUVModeAtCalibrate != 0 ? 100 : 0;
    return data;
}

void PrintControlReport(HWND dialog)
{
    if (!OpenPrintJob(dialog, hResources, kControlReportDocument))
        return;
    PrintModulePrinter printer;
    WriteControlReport(CurrentControlReportData(dialog), LoadResString, PrintCharWidth(), PrintLineHeight(), printer);
    ClosePrintJob();
}
