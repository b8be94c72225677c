/*
 * Logs the call, then shows a warning box unless the notification code is the silent one.
 */
#include "ui/aperture_warning.h"

#include "log/log.h"
#include "messages/message_box.h"

namespace {
constexpr unsigned short kSilentNotification = 331;
constexpr int kFirstMessageId = 23000;
} // namespace

void UNI_OnSetAVWarning(HWND owner, unsigned short value, int offsetWithSwitch, int offsetPlain)
{
    (void)offsetWithSwitch;
    WriteLog("UNI_OnSetAVWarning");
    if (value == kSilentNotification)
        return;
    // For example, an offsetPlain of 5 gives message 23005.
    ShowWarningMessage(owner, static_cast<unsigned short>(kFirstMessageId + offsetPlain));
}
