#pragma once
// Who may be at the other end of the bridge's pipes. The driver makes each pipe under a
// random name, as its only instance, for local clients only and with an access list for the
// current user; it accepts only the child it started. The surrogate opens the pipes only
// when they belong to the process that started it.
#include <windows.h>

#include <string>

namespace bridge {

// A random pipe name for the current process, without the "\\.\pipe\" prefix.
std::string RandomPipeName();
std::string PipePath(const std::string& name);

// The server end, waiting for no client yet; INVALID_HANDLE_VALUE on failure (GetLastError).
HANDLE CreateServerPipe(const std::string& name);

// Waits until a client opens pipe, the child ends or the ceiling passes. True only when the
// client is the process childId; any other client is cut off.
bool AcceptChild(HANDLE pipe, HANDLE child, DWORD childId, DWORD ceilingMs);

// The client end of the pipe of process serverId; INVALID_HANDLE_VALUE when the pipe is
// missing or belongs to another process.
HANDLE OpenServerPipe(const std::string& name, DWORD serverId);

}  // namespace bridge
