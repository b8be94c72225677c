#include "messages/resource_source.h"

#include "log/log.h"
#include "module/module_records.h"

#include <cstdio>

namespace {

const LPCSTR kDialogType = MAKEINTRESOURCEA(5);   // RT_DIALOG, whatever the character set

// The library's own module when it differs from the resource module in use.
HMODULE Fallback()
{
    // Null when hDriverModule is unset or is itself the resource module, so the lookups have no
    // second place to try.
    return hDriverModule && hDriverModule != hResources ? hDriverModule : nullptr;
}

void LogMissing(const char* kind, UINT id)
{
    char line[64];
    std::snprintf(line, sizeof line, "language module lacks %s %u", kind, id);
    WriteLog(line);
}

} // namespace

HMODULE DialogSource(UINT id)
{
    HMODULE fallback = Fallback();
    // A template found in neither module still yields the fallback, but no log line is written.
    if (!fallback || FindResourceA(hResources, MAKEINTRESOURCEA(id), kDialogType))
        return hResources;
    if (FindResourceA(fallback, MAKEINTRESOURCEA(id), kDialogType))
        LogMissing("dialog", id);
    return fallback;
}

int LoadDriverString(UINT id, char* out, int size)
{
    int n = LoadStringA(hResources, id, out, size);
    HMODULE fallback = Fallback();
    if (n > 0 || !fallback)
        return n;
    n = LoadStringA(fallback, id, out, size);
    if (n > 0)
        LogMissing("string", id);
    return n;
}

HICON LoadDriverIcon(const char* name)
{
    HICON icon = LoadIconA(hResources, name);
    HMODULE fallback = Fallback();
    if (icon || !fallback)
        return icon;
    icon = LoadIconA(fallback, name);
    if (icon) {
        char line[64];
        std::snprintf(line, sizeof line, "language module lacks icon %.40s", name);
        WriteLog(line);
    }
    return icon;
}

HICON DriverIconInUse()
{
    // Reloads only once per change of module, tracked by hDriverIconSource; a failed reload keeps
    // the old icon.
    if (hDriverIcon && hDriverIconSource != hResources) {
        hDriverIconSource = hResources;
        if (HICON icon = LoadDriverIcon(kDriverIconName))
            hDriverIcon = icon;
    }
    return hDriverIcon;
}
