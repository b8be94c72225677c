#pragma once
// The channel between the driver and the library's surrogate process: what crosses it, as
// frames of the wire module's framing under a magic number of its own. Only integers of
// fixed width, texts and buffers cross, never a pointer or a size of the machine, so a
// driver of either word size can speak to the 32-bit surrogate. Portable C++ (no
// <windows.h>), built natively for the round-trip test and the fuzzer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "wire_protocol.h"

namespace bridge {

constexpr uint32_t kChannelMagic = 0x4252564B;  // "KVRB" in little-endian byte order
// 2: a buffer crosses as the window of its bytes that the other side does not hold already.
constexpr uint32_t kChannelVersion = 2;
// More arguments than any of the ten functions takes, and a path longer than Windows allows,
// are a broken frame.
constexpr size_t kMaxValues = 16;
constexpr size_t kMaxText = 32768;
// A buffer no larger than a frame could carry whole: what the receiver makes room for.
constexpr uint32_t kMaxBuffer = wire::kMaxPayload;

enum class Kind : uint16_t {
    Hello = 1,     // driver -> surrogate: Hello
    HelloAck = 2,  // surrogate -> driver: HelloAck
    Call = 3,      // driver -> surrogate: Call, frame id = call id
    Return = 4,    // surrogate -> driver: Return, frame id = the call's id
    Bye = 5,       // driver -> surrogate: no payload; the surrogate ends
};

// The ten functions, numbered in the order of KvxFunctions.
enum class Function : uint32_t {
    EnableTcp = 0,
    Init,
    DeInit,
    RegisterEvent,
    WaitForEvent,
    CancelWait,
    InitConnection,
    SetIpRange,
    SendReceive,
    SendReceiveBin,
    Count
};

struct Hello {
    uint32_t version = kChannelVersion;
    uint32_t processId = 0;   // the driver's process
    std::string libraryPath;  // the full path the driver resolved
};

struct HelloAck {
    uint32_t version = kChannelVersion;
    uint32_t processId = 0;        // the surrogate's process
    uint32_t loadError = 0;        // the system's error number when the library did not load
    std::string libraryPath;       // the path of the module loaded, empty when none
    std::string missingFunction;   // the first of the ten the library lacks, empty when none
};

// An argument or an output: an integer, or the bytes behind a pointer (present is false for a
// null pointer, which then has neither size nor bytes). A buffer of `size` bytes crosses as a
// window: `bytes` stand at `offset`, and every byte outside them is one the receiving side
// holds already, the same as the sender's: zero in a call's argument, and in a return's output
// the byte its argument carried in. So a buffer the library did not touch comes back as an
// empty window, and the bytes the host sees are exactly those the library left.
struct Value {
    enum class Type : uint8_t { Integer = 1, Bytes = 2 };
    Type type = Type::Integer;
    uint32_t integer = 0;
    bool present = false;
    uint32_t size = 0;
    uint32_t offset = 0;
    std::vector<uint8_t> bytes;

    static Value Int(uint32_t v);
    // Every byte in the window (null data: not present).
    static Value Buffer(const void* data, size_t size);
    // The smallest window outside which data equals base (all zero when base is null).
    static Value Changes(const void* data, const void* base, size_t size);
    // Writes the window over `to`, which holds the base, never past `capacity` bytes.
    void ApplyTo(void* to, size_t capacity) const;
    bool operator==(const Value& other) const;
};

struct Call {
    uint32_t function = 0;
    std::vector<Value> arguments;
};

struct Return {
    int32_t result = 0;
    std::vector<Value> outputs;
};

std::vector<uint8_t> EncodeFrame(Kind kind, uint32_t id, const std::vector<uint8_t>& payload);
wire::FrameParser MakeFrameParser();

std::vector<uint8_t> EncodeHello(const Hello& hello);
std::vector<uint8_t> EncodeHelloAck(const HelloAck& ack);
std::vector<uint8_t> EncodeCall(const Call& call);
std::vector<uint8_t> EncodeReturn(const Return& ret);

// Each takes a whole payload and fails on anything short, long or out of range.
bool DecodeHello(const std::vector<uint8_t>& payload, Hello& out);
bool DecodeHelloAck(const std::vector<uint8_t>& payload, HelloAck& out);
bool DecodeCall(const std::vector<uint8_t>& payload, Call& out);
bool DecodeReturn(const std::vector<uint8_t>& payload, Return& out);

}  // namespace bridge
