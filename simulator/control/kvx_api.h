#pragma once
// KVXCommunication.dll bound by GetProcAddress under its ten exported names, as the driver
// does; for test programs and the benchmark.
#include <windows.h>

#include <string>

struct KvxApi {
    using EnableTcpFn = int(__stdcall*)();
    using InitFn = int(__stdcall*)(const char*, const char*);
    using DeInitFn = int(__stdcall*)();
    using RegisterEventFn = int(__stdcall*)(unsigned);
    using WaitForEventFn = int(__stdcall*)(int, int*, char*, int, unsigned*, unsigned char*, int, int*);
    using CancelWaitFn = int(__stdcall*)();
    using InitConnectionFn = int(__stdcall*)(const char*);
    using SetIpAddressFn = int(__stdcall*)(const unsigned char*);
    using SendReceiveFn = int(__stdcall*)(const char*, const char*, int, char*, int, int*);
    using SendReceiveBinFn = int(__stdcall*)(const char*, const void*, int, void*, int, int*, int, int, int);

    HMODULE module = nullptr;
    EnableTcpFn enableTCPIPConnections = nullptr;
    InitFn init = nullptr;
    DeInitFn deInit = nullptr;
    RegisterEventFn registerEventMessage = nullptr;
    WaitForEventFn waitForEventDataEx = nullptr;
    CancelWaitFn cancelWaitForEvent = nullptr;
    InitConnectionFn initConnection = nullptr;
    SetIpAddressFn setIPAddressRange = nullptr;
    SendReceiveFn SendReceive = nullptr;
    SendReceiveBinFn SendReceiveBin = nullptr;

    // Loads the DLL from the test program's folder; false (with the missing name) on failure.
    bool Load(std::string* missing);
    void Unload();
};

constexpr const char* kApplication = "KvxVelmontInstrumentUnits";
constexpr const char* kPassword = "MZQLines37!208";
