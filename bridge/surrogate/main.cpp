// CorvaneKvxBridge32.exe: the maker's communication library in a process of its own. The
// driver that starts it names the pipes and its own process id:
//   CorvaneKvxBridge32.exe <pipe name> <driver process id>
// The surrogate serves the driver's calls to the library on two pipes (<name>.calls for the
// host's threads, <name>.events for the event thread's wait) and ends at Bye, when a pipe
// breaks, or when the driver's process ends.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "channel_codec.h"
#include "kvx_communication.h"
#include "library_calls.h"
#include "parent_process.h"
#include "pipe_channel.h"
#include "pipe_endpoints.h"

namespace {

constexpr DWORD kHelloCeilingMs = 30000;
constexpr DWORD kReturnCeilingMs = 30000;

KvxFunctions library;

// "C:\x" or "\\server\share\x": never a name the search order or the current folder decides.
bool IsFullPath(const std::string& path)
{
    if (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/'))
        return true;
    return path.size() >= 3 && (path[0] == '\\' || path[0] == '/') && path[0] == path[1];
}

std::string ModulePath(HMODULE module)
{
    char path[MAX_PATH] = "";
    DWORD n = GetModuleFileNameA(module, path, sizeof path);
    return n == 0 || n >= sizeof path ? std::string() : std::string(path, n);
}

bridge::HelloAck LoadLibraryFor(const bridge::Hello& hello)
{
    bridge::HelloAck ack;
    ack.processId = GetCurrentProcessId();
    if (!IsFullPath(hello.libraryPath)) {
        ack.loadError = ERROR_BAD_PATHNAME;
        return ack;
    }
    HMODULE module = LoadLibraryExA(hello.libraryPath.c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (!module) {
        ack.loadError = GetLastError();
        return ack;
    }
    ack.libraryPath = ModulePath(module);
    if (const char* missing = BindKvxFunctions(module, library))
        ack.missingFunction = missing;
    return ack;
}

bool Greet(bridge::PipeChannel& calls)
{
    wire::Frame frame;
    bridge::Hello hello;
    if (calls.Receive(frame, kHelloCeilingMs) != bridge::PipeChannel::Result::Ok ||
        frame.kind != static_cast<wire::Kind>(bridge::Kind::Hello) || !bridge::DecodeHello(frame.payload, hello))
        return false;
    bridge::HelloAck ack = LoadLibraryFor(hello);
    bool ready = ack.loadError == 0 && ack.missingFunction.empty();
    return calls.Send(bridge::Kind::HelloAck, frame.id, bridge::EncodeHelloAck(ack), kReturnCeilingMs) ==
               bridge::PipeChannel::Result::Ok &&
           ready;
}

// Serves calls until Bye or a broken channel; the whole process ends with either.
void Serve(bridge::PipeChannel& channel)
{
    for (;;) {
        wire::Frame frame;
        bridge::Call call;
        bridge::Return result;
        if (channel.Receive(frame, INFINITE) != bridge::PipeChannel::Result::Ok ||
            frame.kind != static_cast<wire::Kind>(bridge::Kind::Call) || !bridge::DecodeCall(frame.payload, call) ||
            !CallLibrary(library, call, result))
            ExitProcess(frame.kind == static_cast<wire::Kind>(bridge::Kind::Bye) ? 0 : 4);
        if (channel.Send(bridge::Kind::Return, frame.id, bridge::EncodeReturn(result), kReturnCeilingMs) !=
            bridge::PipeChannel::Result::Ok)
            ExitProcess(4);
    }
}

DWORD WINAPI ServeEvents(LPVOID channel)
{
    Serve(*static_cast<bridge::PipeChannel*>(channel));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Whatever the library loads comes from its own folder or the system's, never from the
    // current folder or PATH.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (argc != 3)
        return 2;
    std::string name = argv[1];
    DWORD driverId = static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10));
    if (driverId == 0 || ParentProcessId() != driverId)
        return 2;
    HANDLE driver = OpenProcess(SYNCHRONIZE, FALSE, driverId);
    if (!driver || !WatchParent(driver))
        return 2;
    bridge::PipeChannel calls(bridge::OpenServerPipe(name + ".calls", driverId), driver);
    bridge::PipeChannel events(bridge::OpenServerPipe(name + ".events", driverId), driver);
    if (!calls.IsOpen() || !events.IsOpen() || !Greet(calls))
        return 2;
    HANDLE eventThread = CreateThread(nullptr, 0, ServeEvents, &events, 0, nullptr);
    if (!eventThread)
        return 2;
    Serve(calls);
    return 0;
}
