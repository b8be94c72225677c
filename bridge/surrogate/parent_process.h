#pragma once
// The process that started the surrogate: only it may use the surrogate, and the surrogate
// never outlives it.
#include <windows.h>

// The parent's process id as the system records it; 0 when unknown.
DWORD ParentProcessId();

// Ends this process as soon as `parent` ends.
bool WatchParent(HANDLE parent);
