// The driver's end of the pipes: their names, their access list and who may open them. The
// surrogate's end is pipe_client_end.cpp, kept apart so that the surrogate imports neither
// the security nor the RPC library: each library a new process loads lengthens its start.
#include "pipe_endpoints.h"

#include <rpc.h>
#include <sddl.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace bridge {

namespace {

// The in and out buffer sizes requested for the pipe.
constexpr DWORD kPipeBufferSize = 64 * 1024;

// "D:P(A;;GA;;;<sid>)": only the current user, nothing inherited.
std::string CurrentUserOnlyDescriptor()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return std::string();
    DWORD size = 0;
    // This first call only learns the size TokenUser needs. The buffer gets at least one byte so
    // that data() points somewhere when the size comes back zero.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size ? size : 1);
    std::string descriptor;
    char* sid = nullptr;
    // On any failure the descriptor stays empty, and CreateServerPipe then makes no pipe.
    if (GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
        descriptor = std::string("D:P(A;;GA;;;") + sid + ")";
        LocalFree(sid);
    }
    CloseHandle(token);
    return descriptor;
}

}  // namespace

std::string RandomPipeName()
{
    UUID uuid;
    RPC_CSTR text = nullptr;
    std::string random;
    // When no UUID can be made, the name carries the process id and an empty random part.
    if (UuidCreate(&uuid) == RPC_S_OK && UuidToStringA(&uuid, &text) == RPC_S_OK) {
        random = reinterpret_cast<char*>(text);
        RpcStringFreeA(&text);
    }
    char name[128];
    std::snprintf(name, sizeof name, "CorvaneKvxBridge.%lu.%s", static_cast<unsigned long>(GetCurrentProcessId()),
                  random.c_str());
    return name;
}


HANDLE CreateServerPipe(const std::string& name)
{
    std::string descriptor = CurrentUserOnlyDescriptor();
    PSECURITY_DESCRIPTOR sd = nullptr;
    // Without the current user's descriptor no pipe is made, so the pipe never falls back to a
    // default access list.
    if (descriptor.empty() ||
        !ConvertStringSecurityDescriptorToSecurityDescriptorA(descriptor.c_str(), SDDL_REVISION_1, &sd, nullptr))
        return INVALID_HANDLE_VALUE;
    SECURITY_ATTRIBUTES sa = {sizeof sa, sd, FALSE};
    // FILE_FLAG_FIRST_PIPE_INSTANCE fails when the name exists already, the limit of 1 allows no
    // second instance, and remote clients are refused.
    HANDLE pipe = CreateNamedPipeA(PipePath(name).c_str(),
                                   PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                   PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                                   kPipeBufferSize, kPipeBufferSize, 0, &sa);
    // LocalFree may change the last error, so CreateNamedPipeA's error is kept and restored for
    // the caller.
    DWORD error = GetLastError();
    LocalFree(sd);
    SetLastError(error);
    return pipe;
}

bool AcceptChild(HANDLE pipe, HANDLE child, DWORD childId, DWORD ceilingMs)
{
    OVERLAPPED io = {};
    io.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!io.hEvent)
        return false;
    // ERROR_PIPE_CONNECTED means the client opened the pipe before this call, which counts as
    // connected.
    bool connected = ConnectNamedPipe(pipe, &io) != FALSE || GetLastError() == ERROR_PIPE_CONNECTED;
    if (!connected && GetLastError() == ERROR_IO_PENDING) {
        HANDLE waits[2] = {io.hEvent, child};
        // Anything but the connection waking this (the child's end, the ceiling or a failed wait)
        // cancels the connect; the blocking GetOverlappedResult then lets it settle before the
        // event is closed.
        DWORD woke = WaitForMultipleObjects(2, waits, FALSE, ceilingMs);
        if (woke != WAIT_OBJECT_0)
            CancelIoEx(pipe, &io);
        DWORD ignored = 0;
        connected = GetOverlappedResult(pipe, &io, &ignored, TRUE) != FALSE;
    }
    CloseHandle(io.hEvent);
    ULONG clientId = 0;
    // Another process that opened the pipe is cut off with DisconnectNamedPipe, and the caller
    // gets false.
    if (connected && GetNamedPipeClientProcessId(pipe, &clientId) && clientId == childId)
        return true;
    if (connected)
        DisconnectNamedPipe(pipe);
    return false;
}

}  // namespace bridge
