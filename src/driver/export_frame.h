// The frame around every export body: the name line in the log, the guard against a
// re-entry from the host's window procedures, and a catch-all, so that no exception ever
// crosses the DLL boundary.
//
// The library keeps no per-thread module state to switch: every dialog, string and
// icon is loaded from hResources explicitly, whichever module the host runs in.
#pragma once
#include "driver/export_guard.h"
#include "log/log.h"
#include "module/call_context.h"
#include "module/module_records.h"

#include <exception>
#include <string>

inline void LogExportException(const char* name, const char* what) noexcept
{
    try {
        std::string line = std::string(name ? name : "export") + ": EXCEPTION";
        if (what)
            line += std::string(" ") + what;
        WriteLog(line.c_str());
    } catch (...) {
    }
}

// The frame itself: the name line (unless the export writes none), the guard against a
// re-entry from the host (export_guard.h), the body, and the catch-all.
template <class Result, class Body>
Result GuardedExportFrame(const char* name, bool logName, ExportKind kind, Result failure, Body body,
                          ExportEntry::CloseFunction close = nullptr) noexcept
{
    try {
        if (logName && name)
            WriteLog(name);
        ExportEntry entry(name, kind, close);
        if (entry.Refused())
            return failure;
        return body();
    } catch (const std::exception& e) {
        LogExportException(name, e.what());
    } catch (...) {
        LogExportException(name, nullptr);
    }
    return failure;
}

// An export that works on the instrument, the settings or the host's windows.
template <class Result, class Body>
Result ExportFrame(const char* name, Result failure, Body body) noexcept
{
    return GuardedExportFrame(name, true, ExportKind::Ordinary, failure, body);
}

// The same for an export that writes no name line of its own (or a composed one).
template <class Result, class Body>
Result QuietExportFrame(const char* name, Result failure, Body body) noexcept
{
    return GuardedExportFrame(name, false, ExportKind::Ordinary, failure, body);
}

// A plain getter: it reads state, never waits, shows nothing, writes no file. The setters
// that only store a handle (target window, language module) count as such.
template <class Result, class Body>
Result GetterFrame(const char* name, Result failure, Body body, bool logName = true) noexcept
{
    return GuardedExportFrame(name, logName, ExportKind::Getter, failure, body);
}

// An export that takes a value or verdict of the host (an interval, an option, a failed green
// tile) and never waits on the instrument: it answers also while another export waits, so that
// what the host said is not lost. It may write the settings file and say that it could not.
template <class Result, class Body>
Result HostValueFrame(const char* name, Result failure, Body body, bool logName = true) noexcept
{
    return GuardedExportFrame(name, logName, ExportKind::HostValue, failure, body);
}

template <class Body>
void HostValueFrameVoid(const char* name, Body body, bool logName = true) noexcept
{
    HostValueFrame<int>(name, 0, [&] { body(); return 0; }, logName);
}

// One message to an exported dialog procedure: counted as an export while it is handled (so
// that a host's spClose meanwhile is kept until it has been), marked as the driver's own
// work, and never letting an exception into the system's dialog manager.
template <class Body>
INT_PTR DialogProcedureFrame(const char* name, Body body) noexcept
{
    try {
        ExportEntry entry(name, ExportKind::DialogProcedure);
        CallContextScope driver(CallContext::Driver);
        return body();
    } catch (const std::exception& e) {
        LogExportException(name, e.what());
    } catch (...) {
        LogExportException(name, nullptr);
    }
    return 0;
}

template <class Body>
void ExportFrameVoid(const char* name, Body body) noexcept
{
    ExportFrame<int>(name, 0, [&] { body(); return 0; });
}

template <class Body>
void QuietExportFrameVoid(const char* name, Body body) noexcept
{
    QuietExportFrame<int>(name, 0, [&] { body(); return 0; });
}

template <class Body>
void GetterFrameVoid(const char* name, Body body) noexcept
{
    GetterFrame<int>(name, 0, [&] { body(); return 0; });
}

#define CORVANE_EXPORT extern "C" __declspec(dllexport)
