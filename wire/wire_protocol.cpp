/*
 * Builds and reads frames made of a 16-byte little-endian header (magic, version, kind, id,
 * payload length) followed by the payload. Every encoder ends in EncodeWithMagic, which writes the
 * fields in that order. FrameParser collects stream bytes through Feed and returns whole frames
 * from Next, with consumed_ marking where the next unread frame starts. Once a header fails
 * CheckHeader, failed_ stays set: Feed ignores input and Next returns Error.
 */
#include "wire_protocol.h"

#include <cstring>

namespace wire {

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    // Lowest byte first, so 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

static void PutU16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

uint32_t GetU32(const uint8_t* p)
{
    // Reverses PutU32, so p must point at four readable bytes.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t GetU16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

std::vector<uint8_t> EncodeWithMagic(uint32_t magic, uint16_t kind, uint32_t id, const void* payload, size_t size)
{
    std::vector<uint8_t> out;
    out.reserve(kHeaderSize + size);
    PutU32(out, magic);
    PutU16(out, kVersion);
    PutU16(out, kind);
    PutU32(out, id);
    // Next reads this length back from offset 12.
    PutU32(out, static_cast<uint32_t>(size));
    const auto* bytes = static_cast<const uint8_t*>(payload);
    // An empty payload skips the insert, so the payload pointer is not used.
    if (size > 0)
        out.insert(out.end(), bytes, bytes + size);
    return out;
}

std::vector<uint8_t> Encode(Kind kind, uint32_t id, const void* payload, size_t size)
{
    return EncodeWithMagic(kMagic, static_cast<uint16_t>(kind), id, payload, size);
}

std::vector<uint8_t> Encode(const Frame& frame)
{
    return Encode(frame.kind, frame.id, frame.payload.data(), frame.payload.size());
}

std::vector<uint8_t> EncodeText(Kind kind, uint32_t id, const std::string& text)
{
    return Encode(kind, id, text.data(), text.size());
}

std::vector<uint8_t> EncodeCode(Kind kind, uint32_t id, uint32_t code)
{
    std::vector<uint8_t> payload;
    PutU32(payload, code);
    return Encode(kind, id, payload.data(), payload.size());
}

void FrameParser::Feed(const uint8_t* data, size_t size)
{
    if (failed_ || size == 0)
        return;
    // Drop what earlier frames used before growing, so the buffer stays bounded by one frame.
    if (consumed_ > 0) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(consumed_));
        consumed_ = 0;
    }
    buffer_.insert(buffer_.end(), data, data + size);
}

bool FrameParser::CheckHeader()
{
    const uint8_t* h = buffer_.data() + consumed_;
    if (GetU32(h) != magic_)
        error_ = "bad magic";
    else if (GetU16(h + 4) != kVersion)
        error_ = "unsupported version";
    else if (GetU32(h + 12) > kMaxPayload)
        error_ = "payload too large";
    else
        return true;
    failed_ = true;
    return false;
}

FrameParser::Status FrameParser::Next(Frame& out)
{
    if (failed_)
        return Status::Error;
    size_t available = buffer_.size() - consumed_;
    // With 10 unread bytes, the header is incomplete and the length cannot be read yet.
    if (available < kHeaderSize)
        return Status::NeedMore;
    if (!CheckHeader())
        return Status::Error;
    const uint8_t* h = buffer_.data() + consumed_;
    uint32_t length = GetU32(h + 12);
    // A 20-byte payload needs 36 unread bytes. Until they arrive the frame stays buffered and a
    // later call checks the header again.
    if (available < kHeaderSize + length)
        return Status::NeedMore;
    out.kind = static_cast<Kind>(GetU16(h + 6));
    out.id = GetU32(h + 8);
    out.payload.assign(h + kHeaderSize, h + kHeaderSize + length);
    // Only advancing the offset leaves compaction to the next Feed, so several frames can be taken
    // without moving bytes.
    consumed_ += kHeaderSize + length;
    return Status::Ready;
}

}  // namespace wire
