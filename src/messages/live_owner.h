// The owner a box or dialog of the driver is shown with.
#pragma once
#include <windows.h>

// owner, or none when owner names a window that no longer exists: a box or dialog given a
// destroyed owner fails without showing, and the operator never learns why the call failed.
HWND LiveOwner(HWND owner);
