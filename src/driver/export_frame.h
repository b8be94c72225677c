// The frame around every export body: the name line in the log and a catch-all, so
// that no exception ever crosses the DLL boundary.
//
// The library keeps no per-thread module state to switch: every dialog, string and
// icon is loaded from hResources explicitly, whichever module the host runs in.
#pragma once
#include "log/log.h"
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

template <class Result, class Body>
Result ExportFrame(const char* name, Result failure, Body body) noexcept
{
    try {
        if (name)
            WriteLog(name);
        return body();
    } catch (const std::exception& e) {
        LogExportException(name, e.what());
    } catch (...) {
        LogExportException(name, nullptr);
    }
    return failure;
}

template <class Body>
void ExportFrameVoid(const char* name, Body body) noexcept
{
    ExportFrame<int>(name, 0, [&] { body(); return 0; });
}

#define CORVANE_EXPORT extern "C" __declspec(dllexport)
