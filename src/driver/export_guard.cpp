/*
 * Keeps the count of running exports in state shared by all entries. Each admitted ExportEntry
 * raises depth and lowers it when destroyed, and the outermost one names itself in running. A
 * close refused during a re-entry is stored in keptClose and run when the outermost admitted entry
 * ends.
 */
#include "driver/export_guard.h"

#include "log/log.h"
#include "module/call_context.h"

#include <string>

namespace {

// The driver serves one host thread: one export runs at a time, the ones it calls inside.
int depth = 0;
// The name of the outermost admitted export, for the log lines of refused calls.
const char* running = "";
// At most one close is kept; a second refused close replaces the first.
ExportEntry::CloseFunction keptClose = nullptr;

void LogLine(const std::string& text)
{
    try {
        WriteLog(text.c_str());
    } catch (...) {
    }
}

// Only a call made while an export runs and while the driver serves messages counts; a nested call
// outside the Pump context is admitted.
bool ReenteredFromHost()
{
    return depth > 0 && CurrentCallContext() == CallContext::Pump;
}

} // namespace

ExportEntry::ExportEntry(const char* name, ExportKind kind, CloseFunction close)
{
    bool runsWhenReentered =
        kind == ExportKind::Getter || kind == ExportKind::HostValue || kind == ExportKind::DialogProcedure;
    // Refused entries never change depth, so their destructor does nothing.
    if (ReenteredFromHost() && !runsWhenReentered) {
        refused_ = true;
        std::string call = name ? name : "export";
        if (kind == ExportKind::Close) {
            keptClose = close;
            LogLine(call + ": called while " + running + " runs; closing when it returns");
        } else {
            LogLine(call + ": refused, called while " + running + " runs");
        }
        return;
    }
    admitted_ = true;
    // Nested admitted calls keep the outermost export's name.
    if (depth++ == 0)
        running = name ? name : "an export";
}

ExportEntry::~ExportEntry()
{
    // The kept close runs only when the outermost admitted entry ends, that is when depth returns
    // to 0.
    if (!admitted_ || --depth != 0 || !keptClose)
        return;
    CloseFunction close = keptClose;
    // Cleared before the call, so a close that enters exports itself finds nothing kept and does
    // not run twice.
    keptClose = nullptr;
    LogLine(std::string("spClose: closing now, after ") + running);
    // A destructor must not throw, so the close's exception ends here with a log line.
    try {
        close();
    } catch (...) {
        LogLine("spClose: EXCEPTION");
    }
}
