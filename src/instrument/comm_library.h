// The ten functions of the maker's communication library, bound by their exact
// stdcall export names.
#pragma once
#include <windows.h>

struct CommLibrary {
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

// The bound functions of the loaded library; all null while none is bound.
extern CommLibrary Comm;

// Binds all ten functions from module. Returns the name of the first missing function,
// or null when all were found; on a missing function nothing stays bound.
const char* BindCommLibrary(HMODULE module);
void UnbindCommLibrary();
