/*
 * Turns the channel's messages into payload bytes and back, and wraps payloads in frames under the
 * channel's own magic number. Each Encode function appends its fields in a fixed order through
 * wire::PutU32, with texts and value lists prefixed by a 32-bit count. Each Decode function reads
 * the same fields in the same order through Reader, which fails on any short read or broken limit
 * and succeeds only when the payload is used up exactly. Buffers cross as windows: Changes finds
 * the smallest span that differs from a base, and ApplyTo writes that span back over a copy of the
 * base.
 */
#include "channel_codec.h"

#include <algorithm>
#include <cstring>

namespace bridge {

namespace {

// A text crosses as its byte count in four bytes, then its bytes with no terminator.
void PutText(std::vector<uint8_t>& out, const std::string& text)
{
    wire::PutU32(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

// An integer value is a type byte and four bytes. A buffer is a type byte, a presence byte, then
// size, offset and window length, then the window's bytes, so an untouched buffer takes 1+1+4+4+4
// = 14 bytes.
void PutValues(std::vector<uint8_t>& out, const std::vector<Value>& values)
{
    wire::PutU32(out, static_cast<uint32_t>(values.size()));
    for (const Value& v : values) {
        out.push_back(static_cast<uint8_t>(v.type));
        if (v.type == Value::Type::Integer) {
            wire::PutU32(out, v.integer);
            continue;
        }
        out.push_back(v.present ? 1 : 0);
        wire::PutU32(out, v.size);
        wire::PutU32(out, v.offset);
        wire::PutU32(out, static_cast<uint32_t>(v.bytes.size()));
        out.insert(out.end(), v.bytes.begin(), v.bytes.end());
    }
}

// Reads a payload front to back; every read checks what is left, and a failed read stays
// failed.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& payload) : p_(payload) {}

    uint32_t U32()
    {
        // A short read fails the reader and yields zero; Has keeps it failed, so every later read
        // yields zero or empty as well.
        if (!Has(4))
            return 0;
        uint32_t v = wire::GetU32(p_.data() + at_);
        at_ += 4;
        return v;
    }
    uint8_t U8()
    {
        if (!Has(1))
            return 0;
        return p_[at_++];
    }
    std::vector<uint8_t> Bytes(uint32_t n)
    {
        if (!Has(n))
            return {};
        std::vector<uint8_t> v(p_.begin() + static_cast<std::ptrdiff_t>(at_),
                               p_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
        at_ += n;
        return v;
    }
    std::string Text()
    {
        uint32_t n = U32();
        // A length over kMaxText fails the reader before any bytes are taken, and Bytes(0) then
        // returns empty because Has refuses once failed.
        if (n > kMaxText)
            ok_ = false;
        std::vector<uint8_t> b = Bytes(ok_ ? n : 0);
        return std::string(b.begin(), b.end());
    }
    bool Values(std::vector<Value>& out)
    {
        uint32_t n = U32();
        if (n > kMaxValues)
            ok_ = false;
        out.clear();
        // The loop stops at the first failure, so a claimed count never drives more than
        // kMaxValues reads.
        for (uint32_t i = 0; ok_ && i < n; ++i)
            out.push_back(OneValue());
        return ok_;
    }
    // Everything read, nothing left over.
    bool Done() const { return ok_ && at_ == p_.size(); }

private:
    Value OneValue()
    {
        Value v;
        uint8_t type = U8();
        // An integer keeps the default type Integer, so only its four bytes follow.
        if (type == static_cast<uint8_t>(Value::Type::Integer)) {
            v.integer = U32();
            return v;
        }
        if (type != static_cast<uint8_t>(Value::Type::Bytes)) {
            ok_ = false;
            return v;
        }
        v.type = Value::Type::Bytes;
        uint8_t present = U8();
        v.size = U32();
        v.offset = U32();
        uint32_t n = U32();
        // A null pointer has neither size nor bytes; a window lies inside its buffer.
        bool inside = uint64_t(v.offset) + n <= v.size && v.size <= kMaxBuffer;
        // Rejects a presence byte other than 0 or 1, a null with a size or offset, a size over
        // kMaxBuffer, and a window past its buffer, e.g. size 8, offset 6, length 3 gives 9 > 8.
        // The 64-bit sum keeps offset plus length from wrapping.
        if (present > 1 || (present == 0 && (v.size != 0 || v.offset != 0)) || !inside) {
            ok_ = false;
            return v;
        }
        v.present = present == 1;
        // The window's bytes are read only after these checks pass.
        v.bytes = Bytes(n);
        return v;
    }
    bool Has(size_t n)
    {
        // at_ only advances after this check passes, so it never exceeds the size and the
        // subtraction cannot wrap.
        if (ok_ && p_.size() - at_ >= n)
            return true;
        ok_ = false;
        return false;
    }

    // A reference: the payload must outlive the Reader, as it does within each Decode call.
    const std::vector<uint8_t>& p_;
    size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace

Value Value::Int(uint32_t v)
{
    Value value;
    value.integer = v;
    return value;
}

// Null data gives a value not present, with size 0 and no bytes, as OneValue demands of a null;
// otherwise the window is the whole buffer at offset 0.
Value Value::Buffer(const void* data, size_t size)
{
    Value value;
    value.type = Type::Bytes;
    value.present = data != nullptr;
    if (data) {
        value.size = static_cast<uint32_t>(size);
        value.bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    }
    return value;
}

Value Value::Changes(const void* data, const void* base, size_t size)
{
    Value value;
    value.type = Type::Bytes;
    value.present = data != nullptr;
    if (!data)
        return value;
    value.size = static_cast<uint32_t>(size);
    const uint8_t* now = static_cast<const uint8_t*>(data);
    const uint8_t* was = static_cast<const uint8_t*>(base);
    // A null base compares every byte against zero.
    auto same = [&](size_t i) { return now[i] == (was ? was[i] : 0); };
    size_t first = 0, end = size;
    // Trims equal bytes from both ends; e.g. 00 05 07 00 against a null base gives offset 1 and
    // bytes 05 07. When nothing differs, offset stays 0 and bytes stay empty.
    while (first < end && same(first))
        ++first;
    while (end > first && same(end - 1))
        --end;
    if (first < end) {
        value.offset = static_cast<uint32_t>(first);
        value.bytes.assign(now + first, now + end);
    }
    return value;
}

void Value::ApplyTo(void* to, size_t capacity) const
{
    // Nothing is written for a null target, a null value, an empty window or an offset at or past
    // capacity.
    if (!to || type != Type::Bytes || !present || bytes.empty() || offset >= capacity)
        return;
    // The copy is cut at capacity, so a 4-byte window at offset 6 over capacity 8 writes only 2
    // bytes.
    std::memcpy(static_cast<uint8_t*>(to) + offset, bytes.data(), std::min(bytes.size(), capacity - offset));
}

bool Value::operator==(const Value& other) const
{
    if (type != other.type)
        return false;
    if (type == Type::Integer)
        return integer == other.integer;
    // Buffers compare by their window fields, so the integer field is ignored for them, and the
    // buffer fields are ignored for integers.
    return present == other.present && size == other.size && offset == other.offset && bytes == other.bytes;
}

std::vector<uint8_t> EncodeFrame(Kind kind, uint32_t id, const std::vector<uint8_t>& payload)
{
    return wire::EncodeWithMagic(kChannelMagic, static_cast<uint16_t>(kind), id, payload.data(), payload.size());
}

wire::FrameParser MakeFrameParser() { return wire::FrameParser(kChannelMagic); }

std::vector<uint8_t> EncodeHello(const Hello& hello)
{
    std::vector<uint8_t> out;
    wire::PutU32(out, hello.version);
    wire::PutU32(out, hello.processId);
    PutText(out, hello.libraryPath);
    return out;
}

std::vector<uint8_t> EncodeHelloAck(const HelloAck& ack)
{
    std::vector<uint8_t> out;
    wire::PutU32(out, ack.version);
    wire::PutU32(out, ack.processId);
    wire::PutU32(out, ack.loadError);
    PutText(out, ack.libraryPath);
    PutText(out, ack.missingFunction);
    return out;
}

std::vector<uint8_t> EncodeCall(const Call& call)
{
    std::vector<uint8_t> out;
    wire::PutU32(out, call.function);
    PutValues(out, call.arguments);
    return out;
}

std::vector<uint8_t> EncodeReturn(const Return& ret)
{
    std::vector<uint8_t> out;
    wire::PutU32(out, static_cast<uint32_t>(ret.result));
    PutValues(out, ret.outputs);
    return out;
}

bool DecodeHello(const std::vector<uint8_t>& payload, Hello& out)
{
    Reader r(payload);
    // Fields are read in the order EncodeHello wrote them; out may be partly filled when this
    // returns false.
    out.version = r.U32();
    out.processId = r.U32();
    out.libraryPath = r.Text();
    return r.Done();
}

bool DecodeHelloAck(const std::vector<uint8_t>& payload, HelloAck& out)
{
    Reader r(payload);
    out.version = r.U32();
    out.processId = r.U32();
    out.loadError = r.U32();
    out.libraryPath = r.Text();
    out.missingFunction = r.Text();
    return r.Done();
}

bool DecodeCall(const std::vector<uint8_t>& payload, Call& out)
{
    Reader r(payload);
    out.function = r.U32();
    r.Values(out.arguments);
    // The function number is checked only after the whole payload is read, and a rejected number
    // is still left in out.
    return r.Done() && out.function < static_cast<uint32_t>(Function::Count);
}

bool DecodeReturn(const std::vector<uint8_t>& payload, Return& out)
{
    Reader r(payload);
    // The result crosses as its 32-bit pattern and is cast back, so -1 round-trips.
    out.result = static_cast<int32_t>(r.U32());
    r.Values(out.outputs);
    return r.Done();
}

}  // namespace bridge
