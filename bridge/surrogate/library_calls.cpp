#include "library_calls.h"

#include <cstring>

namespace {

using bridge::Function;
using bridge::Value;

// A buffer argument as the library gets it, and the bytes it carried in: only what the
// library changed goes back.
struct HeldBuffer {
    // One byte more than the buffer, never seen by the library, so that an empty buffer still
    // has an address.
    std::vector<unsigned char> bytes;
    std::vector<unsigned char> sent;
};

// The arguments in order, each checked against what the function takes; a failed check
// stays failed and yields harmless values.
class Arguments {
public:
    explicit Arguments(const std::vector<Value>& values) : values_(values) {}

    int Int()
    {
        const Value* v = Next(Value::Type::Integer);
        return v ? static_cast<int>(v->integer) : 0;
    }
    // A text: its bytes and a terminator; null when the driver passed null.
    const char* Text(std::string& storage)
    {
        const Value* v = Next(Value::Type::Bytes);
        if (!v || !v->present)
            return nullptr;
        storage.assign(v->size, '\0');
        v->ApplyTo(&storage[0], storage.size());
        return storage.c_str();
    }
    // A buffer of exactly `size` bytes (a negative size: none), with the bytes it carried in
    // kept beside it; null when the driver passed null.
    unsigned char* Buffer(HeldBuffer& held, int size)
    {
        const Value* v = Next(Value::Type::Bytes);
        if (!v || !v->present)
            return nullptr;
        if (v->size != static_cast<uint32_t>(size < 0 ? 0 : size)) {
            ok_ = false;
            return nullptr;
        }
        held.bytes.assign(v->size + size_t(1), 0);
        v->ApplyTo(held.bytes.data(), v->size);
        held.sent.assign(held.bytes.begin(), held.bytes.end() - 1);
        return held.bytes.data();
    }
    // A 32-bit integer behind a pointer.
    int* IntPointer(HeldBuffer& held)
    {
        unsigned char* p = Buffer(held, 4);
        return reinterpret_cast<int*>(p);
    }
    // The size a buffer argument must have, read ahead: `index` counts from the first.
    int IntAt(size_t index) const
    {
        return index < values_.size() && values_[index].type == Value::Type::Integer
                   ? static_cast<int>(values_[index].integer)
                   : 0;
    }
    bool Complete() const { return ok_ && at_ == values_.size(); }

private:
    const Value* Next(Value::Type type)
    {
        if (!ok_ || at_ >= values_.size() || values_[at_].type != type) {
            ok_ = false;
            return nullptr;
        }
        return &values_[at_++];
    }

    const std::vector<Value>& values_;
    size_t at_ = 0;
    bool ok_ = true;
};

// What the library changed in a buffer argument.
Value Output(const void* p, const HeldBuffer& held)
{
    return p ? Value::Changes(p, held.sent.data(), held.sent.size()) : Value::Buffer(nullptr, 0);
}

int WaitForEvent(const KvxFunctions& f, Arguments& a, std::vector<Value>& out)
{
    HeldBuffer kind, port, code, data, length;
    int kinds = a.Int();
    int* kindOut = a.IntPointer(kind);
    char* portOut = reinterpret_cast<char*>(a.Buffer(port, a.IntAt(3)));
    int portSize = a.Int();
    int* codeOut = a.IntPointer(code);
    unsigned char* dataOut = a.Buffer(data, a.IntAt(6));
    int dataSize = a.Int();
    int* lengthOut = a.IntPointer(length);
    if (!a.Complete())
        return 0;
    int r = f.waitForEventDataEx(kinds, kindOut, portOut, portSize, reinterpret_cast<unsigned*>(codeOut), dataOut,
                                 dataSize, lengthOut);
    out = {Output(kindOut, kind), Output(portOut, port), Output(codeOut, code), Output(dataOut, data),
           Output(lengthOut, length)};
    return r;
}

int SendReceive(const KvxFunctions& f, Arguments& a, std::vector<Value>& out)
{
    std::string port;
    HeldBuffer command, reply, length;
    const char* portIn = a.Text(port);
    const char* commandIn = reinterpret_cast<const char*>(a.Buffer(command, a.IntAt(2)));
    int commandLength = a.Int();
    char* replyOut = reinterpret_cast<char*>(a.Buffer(reply, a.IntAt(4)));
    int replySize = a.Int();
    int* lengthOut = a.IntPointer(length);
    if (!a.Complete())
        return 0;
    int r = f.SendReceive(portIn, commandIn, commandLength, replyOut, replySize, lengthOut);
    out = {Output(replyOut, reply), Output(lengthOut, length)};
    return r;
}

int SendReceiveBin(const KvxFunctions& f, Arguments& a, std::vector<Value>& out)
{
    std::string port;
    HeldBuffer request, reply, length;
    const char* portIn = a.Text(port);
    const unsigned char* requestIn = a.Buffer(request, a.IntAt(2));
    int requestLength = a.Int();
    unsigned char* replyOut = a.Buffer(reply, a.IntAt(4));
    int replySize = a.Int();
    int* lengthOut = a.IntPointer(length);
    int commandCode = a.Int();
    int arg8 = a.Int();
    int arg9 = a.Int();
    if (!a.Complete())
        return 0;
    int r = f.SendReceiveBin(portIn, requestIn, requestLength, replyOut, replySize, lengthOut, commandCode, arg8, arg9);
    out = {Output(replyOut, reply), Output(lengthOut, length)};
    return r;
}

int Simple(const KvxFunctions& f, Function function, Arguments& a)
{
    std::string first, second;
    HeldBuffer address;
    switch (function) {
    case Function::EnableTcp:
        return a.Complete() ? f.enableTCPIPConnections() : 0;
    case Function::Init: {
        const char* application = a.Text(first);
        const char* password = a.Text(second);
        return a.Complete() ? f.init(application, password) : 0;
    }
    case Function::DeInit:
        return a.Complete() ? f.deInit() : 0;
    case Function::RegisterEvent: {
        unsigned code = static_cast<unsigned>(a.Int());
        return a.Complete() ? f.registerEventMessage(code) : 0;
    }
    case Function::CancelWait:
        return a.Complete() ? f.cancelWaitForEvent() : 0;
    case Function::InitConnection: {
        const char* port = a.Text(first);
        return a.Complete() ? f.initConnection(port) : 0;
    }
    case Function::SetIpRange: {
        const unsigned char* ip = a.Buffer(address, 4);
        return a.Complete() ? f.setIPAddressRange(ip) : 0;
    }
    default:
        return 0;
    }
}

}  // namespace

bool CallLibrary(const KvxFunctions& library, const bridge::Call& call, bridge::Return& result)
{
    Arguments arguments(call.arguments);
    result.outputs.clear();
    switch (static_cast<Function>(call.function)) {
    case Function::WaitForEvent:
        result.result = WaitForEvent(library, arguments, result.outputs);
        break;
    case Function::SendReceive:
        result.result = SendReceive(library, arguments, result.outputs);
        break;
    case Function::SendReceiveBin:
        result.result = SendReceiveBin(library, arguments, result.outputs);
        break;
    default:
        result.result = Simple(library, static_cast<Function>(call.function), arguments);
        break;
    }
    return arguments.Complete();
}
