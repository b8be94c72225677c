// The host's "CommonDir" registry value: where a host without a path service tells its
// drivers to keep their files. The driver reads it, and so does corvane-host to show where
// the driver's settings file is.
#pragma once
#include <windows.h>

// Keys below HKEY_LOCAL_MACHINE, asked in this order; the first with the value wins.
constexpr const char* kHostCommonDirKeys[] = {"SOFTWARE\\Quillon International\\", "SOFTWARE\\Quillon\\"};
constexpr char kHostCommonDirValue[] = "CommonDir";

// The registry views the keys are asked in, in this order. A host writes its key in the view
// of its own bitness: a 64-bit program reads the 64-bit view first, then the 32-bit view, so
// that a computer set up for a 32-bit host keeps its folder when a 64-bit host arrives; a
// 32-bit program reads its own view (the 32-bit one in a 64-bit Windows).
#ifdef _WIN64
constexpr REGSAM kHostRegistryViews[] = {KEY_WOW64_64KEY, KEY_WOW64_32KEY};
#else
constexpr REGSAM kHostRegistryViews[] = {0};
#endif
