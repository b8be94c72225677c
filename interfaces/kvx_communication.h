// KVXCommunication.dll as every program here sees it: the driver that binds it, our
// stand-in that implements it, and the test programs and benchmark that call it. Its file
// name, its ten functions under their exact export names (stdcall-decorated in 32-bit
// Windows, plain in 64-bit Windows, which has one calling convention), and the application name
// and password it accepts unless configured otherwise (secrets: compared, never logged or
// shown).
#pragma once
#include <windows.h>

#include <type_traits>

constexpr char kKvxLibraryFile[] = "KVXCommunication.dll";
// The program that runs the library in a process of its own, beside the driver.
constexpr char kKvxSurrogateFile[] = "CorvaneKvxBridge32.exe";
constexpr char kKvxDefaultApplication[] = "KvxVelmontInstrumentUnits";
constexpr char kKvxDefaultPassword[] = "MZQLines37!208";

// The ten functions; a slot is null while its function is not bound.
struct KvxFunctions {
    using EnableTcpFn = int(__stdcall*)();
    using InitFn = int(__stdcall*)(const char* application, const char* password);
    using DeInitFn = int(__stdcall*)();
    using RegisterEventFn = int(__stdcall*)(unsigned int code);
    using WaitForEventFn = int(__stdcall*)(int kinds, int* kind, char* port, int portSize,
                                           unsigned int* code, unsigned char* data, int dataSize,
                                           int* dataLength);
    using CancelWaitFn = int(__stdcall*)();
    using InitConnectionFn = int(__stdcall*)(const char* port);
    using SetIpRangeFn = int(__stdcall*)(const unsigned char* address);
    using SendReceiveFn = int(__stdcall*)(const char* port, const char* command, int length,
                                          char* reply, int replySize, int* replyLength);
    using SendReceiveBinFn = int(__stdcall*)(const char* port, const void* request, int length,
                                             void* reply, int replySize, int* replyLength,
                                             int commandCode, int arg8, int arg9);

    EnableTcpFn enableTCPIPConnections = nullptr;
    InitFn init = nullptr;
    DeInitFn deInit = nullptr;
    RegisterEventFn registerEventMessage = nullptr;
    WaitForEventFn waitForEventDataEx = nullptr;
    CancelWaitFn cancelWaitForEvent = nullptr;
    InitConnectionFn initConnection = nullptr;
    SetIpRangeFn setIPAddressRange = nullptr;
    SendReceiveFn SendReceive = nullptr;
    SendReceiveBinFn SendReceiveBin = nullptr;
};

// The export name of a function: "_name@bytes" in 32-bit Windows, "name" in 64-bit Windows.
#ifdef _WIN64
#define KVX_EXPORT_NAME(name, argumentBytes) #name
#else
#define KVX_EXPORT_NAME(name, argumentBytes) "_" #name "@" #argumentBytes
#endif

// Calls visit(exportName, slot) for each of the ten functions. The library's .def file
// exports the same names.
template <class Visit>
void ForEachKvxFunction(KvxFunctions& f, Visit visit)
{
    visit(KVX_EXPORT_NAME(enableTCPIPConnections, 0), f.enableTCPIPConnections);
    visit(KVX_EXPORT_NAME(init, 8), f.init);
    visit(KVX_EXPORT_NAME(deInit, 0), f.deInit);
    visit(KVX_EXPORT_NAME(registerEventMessage, 4), f.registerEventMessage);
    visit(KVX_EXPORT_NAME(waitForEventDataEx, 32), f.waitForEventDataEx);
    visit(KVX_EXPORT_NAME(cancelWaitForEvent, 0), f.cancelWaitForEvent);
    visit(KVX_EXPORT_NAME(initConnection, 4), f.initConnection);
    visit(KVX_EXPORT_NAME(setIPAddressRange, 4), f.setIPAddressRange);
    visit(KVX_EXPORT_NAME(SendReceive, 24), f.SendReceive);
    visit(KVX_EXPORT_NAME(SendReceiveBin, 36), f.SendReceiveBin);
}

// Binds all ten functions of module into out. Returns the export name of the first one that
// is missing, or null when all were found; out changes only when all were found, so a
// library that lacks one is never half bound.
inline const char* BindKvxFunctions(HMODULE module, KvxFunctions& out)
{
    KvxFunctions bound;
    const char* missing = nullptr;
    ForEachKvxFunction(bound, [&](const char* name, auto& slot) {
        using Fn = std::remove_reference_t<decltype(slot)>;
        slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
        if (!slot && !missing)
            missing = name;
    });
    if (!missing)
        out = bound;
    return missing;
}
