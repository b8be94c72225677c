/*
 * Logs a caught exception's message, or a bare line for an unknown one.
 */
#include "ui/guarded_dialog_procedure.h"

#include "log/log.h"

#include <string>

void LogDialogException(const char* what) noexcept
{
    // A logging failure is swallowed so nothing escapes this noexcept function.
    try {
        std::string line = "dialog: EXCEPTION";
        if (what)
            line += std::string(" ") + what;
        WriteLog(line.c_str());
    } catch (...) {
    }
}
