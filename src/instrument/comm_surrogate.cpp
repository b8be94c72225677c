/*
 * Fills Comm's ten slots with forwarders that wrap each call's arguments as Values, send them to
 * the KvxSurrogate process and copy its output buffers back into the caller's memory. The
 * module-wide surrogate pointer is set by StartCommSurrogate only once Start succeeds, and cleared
 * by StopCommSurrogate after Comm is unbound; while it is null, or a call breaks, each forwarder
 * returns kConnectionClosed. A per-thread flag set by CommEventChannelScope picks the channel, and
 * the event wait records each attached port so a lost surrogate can report one detach.
 */
#include "instrument/comm_surrogate.h"

#include "core/text_copy.h"
#include "instrument/comm_library.h"
#include "instrument/comm_library_location.h"
#include "instrument/kvx_surrogate.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

namespace {

using bridge::Function;
using bridge::Value;

// The library's result for a link that closed.
constexpr int kConnectionClosed = 611;
// The event kind a detach reports through WaitForEvent's kind output.
constexpr int kEventDetach = 2;

std::unique_ptr<KvxSurrogate> surrogate;
// Per thread, so only a thread holding a CommEventChannelScope sends on the event channel.
thread_local bool onEventChannel = false;
// The port of the last attach, named by the detach that a surrogate's end gives.
char lastAttachedPort[25] = "";
// Atomic, so among waits racing after the surrogate is gone only one receives the detach.
std::atomic<bool> detachDelivered{false};

Value Int(int v) { return Value::Int(static_cast<uint32_t>(v)); }

// A buffer of size bytes (none for a negative size), null when the caller passed null. Only
// the window around its bytes that are not zero crosses: the surrogate starts from zeros.
Value Bytes(const void* p, int size)
{
    // A null pointer or a negative size gives a zero-length buffer.
    return Value::Changes(p, nullptr, p ? static_cast<size_t>(std::max(size, 0)) : 0);
}

Value Text(const char* text) { return Value::Buffer(text, text ? std::strlen(text) : 0); }

// What the library changed in the caller's buffer, which still holds what crossed to it; never
// more than that buffer holds, whatever the surrogate sent back.
void CopyOut(const std::vector<Value>& outputs, size_t index, void* to, int size)
{
    // A null or empty buffer, or an output the reply lacks, leaves the caller's bytes as they
    // were; ApplyTo is bounded by size.
    if (!to || size <= 0 || index >= outputs.size())
        return;
    outputs[index].ApplyTo(to, static_cast<size_t>(size));
}

// The call on the calling thread's channel; false when the surrogate is gone.
bool Forward(Function function, std::vector<Value> arguments, bridge::Return& result)
{
    if (!surrogate)
        return false;
    bridge::Call call;
    call.function = static_cast<uint32_t>(function);
    call.arguments = std::move(arguments);
    return surrogate->Call(onEventChannel ? KvxSurrogate::Channel::Event : KvxSurrogate::Channel::Host, call, result);
}

int Plain(Function function, std::vector<Value> arguments)
{
    bridge::Return result;
    // A failed forward reads to the caller as the library's closed-link result.
    return Forward(function, std::move(arguments), result) ? result.result : kConnectionClosed;
}

int __stdcall EnableTcp() { return Plain(Function::EnableTcp, {}); }
int __stdcall Init(const char* application, const char* password)
{
    return Plain(Function::Init, {Text(application), Text(password)});
}
int __stdcall DeInit() { return Plain(Function::DeInit, {}); }
int __stdcall RegisterEvent(unsigned int code) { return Plain(Function::RegisterEvent, {Value::Int(code)}); }
int __stdcall CancelWait() { return Plain(Function::CancelWait, {}); }
int __stdcall InitConnection(const char* port) { return Plain(Function::InitConnection, {Text(port)}); }
int __stdcall SetIpRange(const unsigned char* address) { return Plain(Function::SetIpRange, {Bytes(address, 4)}); }

// The surrogate is gone: the wait delivers one detach of the last attached port, then
// "connection closed" with no event.
int Detach(int* kind, char* port, int portSize, unsigned int* code, int* dataLength)
{
    // exchange returns the previous flag, so only the first wait after the loss sees false and
    // reports the detach; later ones get kConnectionClosed with kind 0.
    bool first = !detachDelivered.exchange(true);
    if (kind)
        *kind = first ? kEventDetach : 0;
    if (port && portSize > 0 && first)
        CopyText(port, static_cast<std::size_t>(portSize), lastAttachedPort);
    if (code)
        *code = 0;
    if (dataLength)
        *dataLength = 0;
    return first ? 0 : kConnectionClosed;
}

int __stdcall WaitForEvent(int kinds, int* kind, char* port, int portSize, unsigned int* code, unsigned char* data,
                           int dataSize, int* dataLength)
{
    bridge::Return result;
    // Every pointer argument crosses as a buffer, with its size alongside where the library takes
    // one; the five outputs are read back below by index.
    if (!Forward(Function::WaitForEvent,
                 {Int(kinds), Bytes(kind, 4), Bytes(port, portSize), Int(portSize), Bytes(code, 4),
                  Bytes(data, dataSize), Int(dataSize), Bytes(dataLength, 4)},
                 result))
        return Detach(kind, port, portSize, code, dataLength);
    CopyOut(result.outputs, 0, kind, 4);
    CopyOut(result.outputs, 1, port, portSize);
    CopyOut(result.outputs, 2, code, 4);
    CopyOut(result.outputs, 3, data, dataSize);
    CopyOut(result.outputs, 4, dataLength, 4);
    // Kind 1 is taken as an attach: its port is kept, cut to 24 characters, so a 30-character name
    // keeps its first 24 and a terminator.
    if (kind && *kind == 1 && port && portSize > 0) {
        std::size_t n = strnlen(port, static_cast<std::size_t>(portSize));
        std::memcpy(lastAttachedPort, port, std::min(n, sizeof lastAttachedPort - 1));
        lastAttachedPort[std::min(n, sizeof lastAttachedPort - 1)] = '\0';
    }
    return result.result;
}

int __stdcall SendReceive(const char* port, const char* command, int length, char* reply, int replySize,
                          int* replyLength)
{
    bridge::Return result;
    if (!Forward(Function::SendReceive,
                 {Text(port), Bytes(command, length), Int(length), Bytes(reply, replySize), Int(replySize),
                  Bytes(replyLength, 4)},
                 result))
        return kConnectionClosed;
    CopyOut(result.outputs, 0, reply, replySize);
    CopyOut(result.outputs, 1, replyLength, 4);
    return result.result;
}

int __stdcall SendReceiveBin(const char* port, const void* request, int length, void* reply, int replySize,
                             int* replyLength, int commandCode, int arg8, int arg9)
{
    bridge::Return result;
    if (!Forward(Function::SendReceiveBin,
                 {Text(port), Bytes(request, length), Int(length), Bytes(reply, replySize), Int(replySize),
                  Bytes(replyLength, 4), Int(commandCode), Int(arg8), Int(arg9)},
                 result))
        return kConnectionClosed;
    CopyOut(result.outputs, 0, reply, replySize);
    CopyOut(result.outputs, 1, replyLength, 4);
    return result.result;
}

// Replaces each of the ten slots, so no slot keeps a function bound from a library loaded in the
// driver's process.
void BindForwarders()
{
    Comm.enableTCPIPConnections = EnableTcp;
    Comm.init = Init;
    Comm.deInit = DeInit;
    Comm.registerEventMessage = RegisterEvent;
    Comm.waitForEventDataEx = WaitForEvent;
    Comm.cancelWaitForEvent = CancelWait;
    Comm.initConnection = InitConnection;
    Comm.setIPAddressRange = SetIpRange;
    Comm.SendReceive = SendReceive;
    Comm.SendReceiveBin = SendReceiveBin;
}

}  // namespace

bool StartCommSurrogate(const std::string& libraryPath, std::string& failure, std::string& missingFunction)
{
    // Any running surrogate is stopped and Comm unbound first; the detach flag and port are then
    // cleared so the new surrogate's loss reports its own detach.
    StopCommSurrogate();
    detachDelivered = false;
    lastAttachedPort[0] = '\0';
    std::string program = SurrogateProgramPath();
    std::unique_ptr<KvxSurrogate> started(new KvxSurrogate());
    bridge::HelloAck ack;
    if (program.empty() || !started->Start(program, libraryPath, ack, failure)) {
        missingFunction = ack.missingFunction;
        if (program.empty())
            failure = std::string("Unable to start '") + kKvxSurrogateFile + "' - unable to continue.";
        return false;
    }
    // Set only after Start succeeded, so Forward sees only a surrogate that came up.
    surrogate = std::move(started);
    BindForwarders();
    return true;
}

bool CommSurrogateStarted() { return surrogate != nullptr; }

void StopCommSurrogate()
{
    if (!surrogate)
        return;
    // Comm's slots are cleared before the surrogate stops; then the object is released and
    // CommSurrogateStarted turns false.
    UnbindCommLibrary();
    surrogate->Stop();
    surrogate.reset();
}

// Sets only the calling thread's flag; other threads stay on the host channel.
CommEventChannelScope::CommEventChannelScope() { onEventChannel = true; }
CommEventChannelScope::~CommEventChannelScope() { onEventChannel = false; }
