// The host's "CommonDir" registry value: where a host without a path service tells its
// drivers to keep their files. The driver reads it, and so does corvane-host to show where
// the driver's settings file is.
#pragma once

// Keys below HKEY_LOCAL_MACHINE, asked in this order; the first with the value wins.
constexpr const char* kHostCommonDirKeys[] = {"SOFTWARE\\Quillon International\\", "SOFTWARE\\Quillon\\"};
constexpr char kHostCommonDirValue[] = "CommonDir";
