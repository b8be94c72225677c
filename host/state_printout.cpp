// What corvane-host prints about the instrument, one "label          value" line each, the
// values in one column: info who the instrument is and how long its calibration lasts, set
// the optical settings it was left with.
#include "host_steps.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Pads the label to 15 characters so the values line up in one column; the rest of the arguments
// go to vprintf with `format`.
void PrintLine(const char* label, const char* format, ...)
{
    std::printf("%-15s", label);
    va_list values;
    va_start(values, format);
    std::vprintf(format, values);
    va_end(values);
    std::printf("\n");
}

// Any code other than 'I' or 'E' prints as "?".
const char* SpecularText(char code)
{
    return code == 'I' ? "included" : code == 'E' ? "excluded" : "?";
}

} // namespace

// Reads the identity and calibration once and prints from those copies; the settings file path is
// worked out from the serial number just read.
void PrintInfo(const InstrumentSession& session)
{
    Identity id = session.ReadIdentity();
    CalibrationState cal = session.ReadCalibration();
    std::string version = session.DriverVersion();
    // An empty version string is replaced with the explanation so the line never shows blank.
    if (version.empty())
        version = "unknown (Corvane32.dll has no version resource)";
    PrintLine("driver version", "%s", version.c_str());
    PrintLine("maker", "%s", id.maker.c_str());
    PrintLine("model", "%s", id.model.c_str());
    PrintLine("serial number", "%s", id.serial.c_str());
    PrintLine("firmware", "%s", id.firmware.c_str());
    PrintLine("geometry", "%s", id.geometry.c_str());
    PrintLine("port", "%s", id.port.c_str());
    PrintLine("settings file", "%s", session.SettingsFilePath(id.serial).c_str());
    PrintLine("calibrated", "%s", cal.calibrated ? "yes" : "no");
    // Minutes and seconds are zero-padded to two digits, e.g. 5 h 03 min 09 s.
    PrintLine("time left", "%d h %02d min %02d s (interval %d h)", cal.hours, cal.minutes, cal.seconds,
              cal.intervalHours);
}

void PrintSettings(const InstrumentSession& session)
{
    OpticalState optics = session.ReadOptics();
    CalibrationState cal = session.ReadCalibration();
    PrintLine("specular", "%s", SpecularText(optics.specular));
    // The aperture is a single code character, printed as it stands.
    PrintLine("aperture", "%c", optics.aperture);
    // "%%" prints a literal percent sign after the number.
    PrintLine("UV", "%d %%", optics.uvPercent);
    PrintLine("mode", "%s", optics.transmission ? "transmission" : "reflectance");
    PrintLine("calibrated", "%s", cal.calibrated ? "yes" : "no (calibrate before measuring)");
}
