/*
 * Reports an unwritten settings file to the log and to the operator.
 */
#include "instrument/unwritten_settings.h"

#include "instrument/corvane.h"
#include "log/log.h"
#include "messages/message_box.h"
#include "resources/resource_ids.h"

#include <string>

void ShowSettingsNotWritten(const Corvane& device, HWND owner, const char* step)
{
    // Logged only while CVNLogging holds a positive number; the box does not depend on it.
    WriteLog((std::string(step) + ": settings file not written => FAIL").c_str());
    ShowErrorMessageAbout(owner, IDS_CANT_WRITE_SETTINGS, device.szSettingsFile);
}
