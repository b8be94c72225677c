// The ten functions of KVXCommunication.dll. Exported under their stdcall-decorated names
// (see KVXCommunication.def); no exception leaves the library.
#include "error_codes.h"
#include "kvx_communication.h"
#include "library.h"

#include <type_traits>

// extern "C" turns off C++ name mangling, and __stdcall gives the callee-cleans convention that
// the KvxFunctions pointer types declare.
#define KVX_EXPORT extern "C" int __stdcall

namespace {

// Turns any exception thrown inside body, such as std::bad_alloc, into 603, so no C++ exception
// crosses into a caller that cannot catch it.
template <typename F>
int Guarded(F body)
{
    try {
        return body();
    } catch (...) {
        return kvx::kInternalError;
    }
}

kvx::Library& Lib()
{
    return kvx::Library::Instance();
}

}  // namespace

KVX_EXPORT KvxEnableTcpIpConnections()
{
    return Guarded([] { return Lib().EnableTcp(); });
}

KVX_EXPORT KvxInit(const char* application, const char* password)
{
    // Capturing by reference is sound because Guarded runs the lambda before this function
    // returns, while the parameters still exist.
    return Guarded([&] { return Lib().Init(application, password); });
}

KVX_EXPORT KvxDeInit()
{
    return Guarded([] { return Lib().DeInit(); });
}

KVX_EXPORT KvxRegisterEventMessage(unsigned code)
{
    return Guarded([&] { return Lib().RegisterEvent(code); });
}

KVX_EXPORT KvxWaitForEventDataEx(int kinds, int* kind, char* port, int portSize, unsigned* code,
                                 unsigned char* data, int dataSize, int* dataLength)
{
    return Guarded([&] {
        // The seven output pointers and sizes are passed on packed into one kvx::EventOut.
        return Lib().WaitForEvent(kinds, kvx::EventOut{kind, port, portSize, code, data, dataSize, dataLength});
    });
}

KVX_EXPORT KvxCancelWaitForEvent()
{
    return Guarded([] { return Lib().CancelWait(); });
}

KVX_EXPORT KvxInitConnection(const char* port)
{
    return Guarded([&] { return Lib().InitConnection(port); });
}

KVX_EXPORT KvxSetIPAddressRange(const unsigned char* ip4)
{
    return Guarded([&] { return Lib().SetIpAddress(ip4); });
}

KVX_EXPORT KvxSendReceive(const char* port, const char* command, int length, char* reply, int replySize,
                          int* replyLength)
{
    return Guarded([&] { return Lib().SendReceive(port, command, length, reply, replySize, replyLength); });
}

KVX_EXPORT KvxSendReceiveBin(const char* port, const void* request, int length, void* reply, int replySize,
                             int* replyLength, int commandCode, int a, int b)
{
    return Guarded([&] {
        return Lib().SendReceiveBin(port, request, length, reply, replySize, replyLength, commandCode, a, b);
    });
}

// Each function has the type every caller binds it as.
template <class Fn, class Expected>
constexpr bool kSameType = std::is_same<Fn, Expected>::value;
// A signature that drifts from the KvxFunctions type that callers cast GetProcAddress results to
// would mismatch arguments or stack cleanup at call time; these asserts stop the build instead.
static_assert(kSameType<decltype(&KvxEnableTcpIpConnections), KvxFunctions::EnableTcpFn>, "enableTCPIPConnections");
static_assert(kSameType<decltype(&KvxInit), KvxFunctions::InitFn>, "init");
static_assert(kSameType<decltype(&KvxDeInit), KvxFunctions::DeInitFn>, "deInit");
static_assert(kSameType<decltype(&KvxRegisterEventMessage), KvxFunctions::RegisterEventFn>, "registerEventMessage");
static_assert(kSameType<decltype(&KvxWaitForEventDataEx), KvxFunctions::WaitForEventFn>, "waitForEventDataEx");
static_assert(kSameType<decltype(&KvxCancelWaitForEvent), KvxFunctions::CancelWaitFn>, "cancelWaitForEvent");
static_assert(kSameType<decltype(&KvxInitConnection), KvxFunctions::InitConnectionFn>, "initConnection");
static_assert(kSameType<decltype(&KvxSetIPAddressRange), KvxFunctions::SetIpRangeFn>, "setIPAddressRange");
static_assert(kSameType<decltype(&KvxSendReceive), KvxFunctions::SendReceiveFn>, "SendReceive");
static_assert(kSameType<decltype(&KvxSendReceiveBin), KvxFunctions::SendReceiveBinFn>, "SendReceiveBin");
