// The surrogate's end of the pipes (pipe_endpoints.cpp has the driver's). It needs kernel32
// only, and the surrogate links nothing else of the pipes' code, so the new process loads no
// library at its start that it does not use.
#include "pipe_endpoints.h"

namespace bridge {

std::string PipePath(const std::string& name) { return "\\\\.\\pipe\\" + name; }

HANDLE OpenServerPipe(const std::string& name, DWORD serverId)
{
    // The server may learn who the client is, but not act as it.
    HANDLE pipe = CreateFileA(PipePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    if (pipe == INVALID_HANDLE_VALUE)
        return pipe;
    ULONG owner = 0;
    if (GetNamedPipeServerProcessId(pipe, &owner) && owner == serverId)
        return pipe;
    CloseHandle(pipe);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
}

}  // namespace bridge
