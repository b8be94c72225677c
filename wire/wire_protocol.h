#pragma once
// The framed binary protocol spoken over TCP between KVXCommunication.dll and the simulated
// instrument. Layout and message kinds are described in docs/protocol.md.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wire {

constexpr uint32_t kMagic = 0x5058564B;  // "KVXP" in little-endian byte order
constexpr uint16_t kVersion = 1;
constexpr size_t kHeaderSize = 16;
// Large enough for the 45 056-byte measurement request; anything bigger is a broken stream.
constexpr uint32_t kMaxPayload = 256 * 1024;

enum class Kind : uint16_t {
    Hello = 1,            // client -> instrument: u32 protocol version, then client name
    HelloAck = 2,         // instrument -> client: device name text
    HelloRefused = 3,     // instrument -> client: u32 error code (e.g. detached)
    XmlCommand = 16,      // client -> instrument: XML command text (no terminator)
    XmlReply = 17,        // instrument -> client: XML reply text (no terminator)
    BinCommand = 18,      // client -> instrument: u32 command code, u32 a, u32 b, request bytes
    BinReply = 19,        // instrument -> client: reply bytes
    InstrumentError = 20, // instrument -> client: u32 instrument error code for the request id
    LinkError = 21,       // instrument -> client: u32 link error code; the link closes after it
    Event = 32,           // instrument -> client: u32 event code, then event data
    Control = 64,         // tool -> simulator: control command text
    ControlReply = 65,    // simulator -> tool: reply text
};

struct Frame {
    Kind kind = Kind::Hello;
    uint32_t id = 0;
    std::vector<uint8_t> payload;
};

// Serialises a frame header followed by the payload.
std::vector<uint8_t> Encode(Kind kind, uint32_t id, const void* payload, size_t size);
std::vector<uint8_t> Encode(const Frame& frame);
std::vector<uint8_t> EncodeText(Kind kind, uint32_t id, const std::string& text);
std::vector<uint8_t> EncodeCode(Kind kind, uint32_t id, uint32_t code);
// The same framing under another protocol's magic number and kinds (the library bridge's
// channel), so that a stream of one protocol is never taken for the other.
std::vector<uint8_t> EncodeWithMagic(uint32_t magic, uint16_t kind, uint32_t id, const void* payload, size_t size);

void PutU32(std::vector<uint8_t>& out, uint32_t value);
uint32_t GetU32(const uint8_t* p);
uint16_t GetU16(const uint8_t* p);

// Incremental parser for a byte stream: feed what arrived, take out whole frames.
// A header with a wrong magic, version or oversized length puts the parser into a
// permanent error state, because the stream can no longer be re-synchronised.
class FrameParser {
public:
    enum class Status { NeedMore, Ready, Error };

    explicit FrameParser(uint32_t magic = kMagic) : magic_(magic) {}

    void Feed(const uint8_t* data, size_t size);
    Status Next(Frame& out);
    bool Failed() const { return failed_; }
    const std::string& ErrorText() const { return error_; }

private:
    bool CheckHeader();

    uint32_t magic_;
    std::vector<uint8_t> buffer_;
    size_t consumed_ = 0;
    bool failed_ = false;
    std::string error_;
};

}  // namespace wire
