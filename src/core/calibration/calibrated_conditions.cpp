/*
 * Builds the two texts of the calibration conditions dialog. The time text is the C library's
 * ctime text cut to 16 characters. The conditions line joins three fixed words chosen from the UV
 * mode, the plate size and the specular setting.
 */
#include "core/calibration/calibrated_conditions.h"

#include <ctime>

namespace {
constexpr std::size_t kTimeTextLength = 16;
} // namespace

std::string CutTimeText(const char* timeText)
{
    if (!timeText)
        return std::string();
    std::string text(timeText);
    return text.substr(0, kTimeTextLength);
}

std::string CalibrationTimeText(int64_t calibTime)
{
    if (calibTime <= 0)
        return std::string();
    std::time_t t = static_cast<std::time_t>(calibTime);
    // The C library gives no text for a time it cannot place in a calendar.
    return CutTimeText(std::ctime(&t));
}

std::string CalibratedConditionsText(bool geometry45, int32_t specular, double plateInchesAtCalibrate,
                                     int32_t uvModeAtCalibrate)
{
    const char* uv = uvModeAtCalibrate != 0 ? "UVINC" : "UVEXC";
    // A plate of 1.0 inch fails the 2.0 test and passes the 0.9 test, giving "LAV"; a plate of 0.5
    // inch gives "MAV".
    const char* aperture = plateInchesAtCalibrate >= 2.0 ? "XL" : plateInchesAtCalibrate >= 0.9 ? "LAV" : "MAV";
    // SCI needs both a d/8 instrument and a non-zero specular mode; a 45/0 instrument always reads
    // SCE.
    const char* component = (!geometry45 && specular != 0) ? "SCI" : "SCE";
    return std::string(uv) + "  " + aperture + "  " + component;
}
