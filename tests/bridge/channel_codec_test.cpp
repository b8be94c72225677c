// The bridge's channel codec: every message crosses a frame stream and comes back equal,
// whole buffers and null pointers included; broken payloads and foreign frames are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "channel_codec.h"

namespace {

using bridge::Value;

// The frame as it leaves one end, parsed as it arrives at the other in pieces of `step` bytes.
wire::Frame AcrossTheStream(bridge::Kind kind, uint32_t id, const std::vector<uint8_t>& payload, size_t step)
{
    // The frame is built whole, then fed to the parser in chunks of at most step bytes.
    std::vector<uint8_t> bytes = bridge::EncodeFrame(kind, id, payload);
    // The bridge's own parser, which refuses frames a default wire::FrameParser accepts.
    wire::FrameParser parser = bridge::MakeFrameParser();
    wire::Frame frame;
    for (size_t at = 0; at < bytes.size(); at += step) {
        parser.Feed(bytes.data() + at, std::min(step, bytes.size() - at));
        // Each Next must report NeedMore until the chunk holding the last byte arrives, and Ready
        // exactly then. With a step of 1 << 20 the single feed is Ready at once.
        EXPECT_EQ(parser.Next(frame), at + step >= bytes.size() ? wire::FrameParser::Status::Ready
                                                                 : wire::FrameParser::Status::NeedMore);
    }
    EXPECT_EQ(static_cast<uint16_t>(frame.kind), static_cast<uint16_t>(kind));
    EXPECT_EQ(frame.id, id);
    return frame;
}

std::vector<uint8_t> Filled(size_t size)
{
    // Byte i is i * 7 + 1 modulo 256, so byte 0 is 1 and the first zero falls at index 73 (73 * 7
    // + 1 = 512). Shifted or dropped bytes therefore fail the equality checks.
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    return bytes;
}

TEST(BridgeCodec, CallsAndReturnsComeBackEqual)
{
    std::vector<uint8_t> request = Filled(45056), reply = Filled(32768), zeros(32768);
    // Zeroing both ends means that, against the zeros buffer, the reply's window runs from index
    // 100 to 12767 (32768 - 20000 - 1), which is 12668 bytes.
    std::fill(reply.begin(), reply.begin() + 100, 0);
    std::fill(reply.end() - 20000, reply.end(), 0);
    // Sent as a 4-byte buffer, as an output length would be.
    int length = 8;
    struct Case {
        const char* name;
        bridge::Call call;
        bridge::Return ret;
    } cases[] = {
        {"no arguments", {0, {}}, {0, {}}},
        {"negative result, integer", {3, {Value::Int(0x800001A5u)}}, {-611, {}}},
        {"null text beside a text", {1, {Value::Buffer(nullptr, 0), Value::Buffer("KVX", 3)}}, {601, {}}},
        {"empty but present buffer", {7, {Value::Buffer("", 0)}}, {0, {Value::Buffer("", 0)}}},
        {"whole measurement buffers",
         {9, {Value::Buffer("USB0", 4), Value::Buffer(request.data(), request.size()), Value::Int(45056),
              Value::Buffer(reply.data(), reply.size()), Value::Int(32768), Value::Buffer(&length, 4),
              Value::Int(149), Value::Int(1), Value::Int(11)}},
         {0, {Value::Buffer(reply.data(), reply.size()), Value::Buffer(&length, 4)}}},
        {"windows: a changed middle, an untouched buffer",
         {9, {Value::Changes(request.data(), nullptr, request.size()), Value::Changes(zeros.data(), nullptr, 32768)}},
         {0, {Value::Changes(reply.data(), zeros.data(), reply.size()), Value::Changes(&length, &length, 4)}}},
    };
    // The null buffer and the empty but present one must stay distinct after the round trip, since
    // only the presence flag separates them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two steps: one piece per frame, and 4093-byte pieces, which split the 45056- and
        // 32768-byte buffers across many Feed calls.
        for (size_t step : {size_t(1) << 20, size_t(4093)}) {
            bridge::Call call;
            // Call and return frames both use id 7. The kind in the frame header keeps them apart.
            ASSERT_TRUE(bridge::DecodeCall(AcrossTheStream(bridge::Kind::Call, 7, bridge::EncodeCall(c.call), step).payload, call));
            EXPECT_EQ(call.function, c.call.function);
            EXPECT_EQ(call.arguments, c.call.arguments);
            bridge::Return ret;
            ASSERT_TRUE(bridge::DecodeReturn(AcrossTheStream(bridge::Kind::Return, 7, bridge::EncodeReturn(c.ret), step).payload, ret));
            EXPECT_EQ(ret.result, c.ret.result);
            EXPECT_EQ(ret.outputs, c.ret.outputs);
        }
    }
}

// A buffer goes as the window of bytes that differ from what the receiver holds, and the
// receiver, laying it over those bytes, has the sender's bytes exactly.
TEST(BridgeCodec, WindowsRebuildTheSendersBytes)
{
    std::vector<uint8_t> base = Filled(64);
    // XOR with 0x5A always changes a byte, so each listed position really differs from base.
    auto changed = [&](std::initializer_list<size_t> at) {
        std::vector<uint8_t> b = base;
        for (size_t i : at)
            b[i] ^= 0x5A;
        return b;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> from, to;
        size_t offset, length;
    } cases[] = {
        {"untouched", base, base, 0, 0},
        {"first byte", base, changed({0}), 0, 1},
        {"last byte", base, changed({63}), 63, 1},
        {"two bytes apart: all between crosses", base, changed({5, 40}), 5, 36},
        {"every byte", base, changed({0, 63}), 0, 64},
        {"zeros to zeros", std::vector<uint8_t>(64), std::vector<uint8_t>(64), 0, 0},
        {"text after zeros", std::vector<uint8_t>(64), {'U', 'S', 'B', '0', 0, 0, 0, 9}, 0, 8},
        {"empty buffer", {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> from = c.from;
        // The receiver's buffer always has the sender's size, as it would when answering a call.
        from.resize(c.to.size());
        Value sent = Value::Changes(c.to.data(), from.data(), c.to.size());
        EXPECT_EQ(sent.size, c.to.size());
        EXPECT_EQ(sent.offset, c.offset);
        EXPECT_EQ(sent.bytes.size(), c.length);
        bridge::Return ret;
        // The window must survive a return's encode and decode before it is applied.
        ASSERT_TRUE(bridge::DecodeReturn(bridge::EncodeReturn({0, {sent}}), ret));
        ASSERT_EQ(ret.outputs.size(), 1u);
        std::vector<uint8_t> held = from;
        ret.outputs[0].ApplyTo(held.data(), held.size());
        EXPECT_EQ(held, c.to);
    }
    // A call's argument starts from zeros.
    std::vector<uint8_t> text = {0, 0, 'K', 'V', 'X', 0, 0};
    Value argument = Value::Changes(text.data(), nullptr, text.size());
    EXPECT_EQ(argument.offset, 2u);
    std::vector<uint8_t> rebuilt(text.size());
    argument.ApplyTo(rebuilt.data(), rebuilt.size());
    EXPECT_EQ(rebuilt, text);
    // A null pointer with size 0 is absent, unlike Buffer("", 0), which is present.
    EXPECT_FALSE(Value::Changes(nullptr, nullptr, 0).present);
}

// Whatever window arrives, it is laid over the caller's buffer and never past it.
TEST(BridgeCodec, AWindowNeverWritesPastTheBuffer)
{
    Value window;
    window.type = Value::Type::Bytes;
    window.present = true;
    window.size = 16;
    window.offset = 6;
    // The window claims a 16-byte buffer and writes bytes 6 to 9. The cases give ApplyTo a smaller
    // capacity than that.
    window.bytes = {1, 2, 3, 4};
    struct Case {
        const char* name;
        size_t capacity;
        std::vector<uint8_t> expected;
    } cases[] = {
        {"fits", 12, {9, 9, 9, 9, 9, 9, 1, 2, 3, 4, 9, 9}},
        {"cut at the end", 8, {9, 9, 9, 9, 9, 9, 1, 2}},
        {"starts past the end", 6, {9, 9, 9, 9, 9, 9}},
        {"nothing to write into", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> buffer(c.capacity + 8, 9);
        window.ApplyTo(buffer.data(), c.capacity);
        EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + c.capacity), c.expected);
        EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + c.capacity, buffer.end()), std::vector<uint8_t>(8, 9));
    }
    Value absent = Value::Buffer(nullptr, 0);
    std::vector<uint8_t> buffer(4, 9);
    absent.ApplyTo(buffer.data(), buffer.size());
    // Neither an absent buffer nor an integer writes anything into a buffer.
    Value::Int(7).ApplyTo(buffer.data(), buffer.size());
    EXPECT_EQ(buffer, std::vector<uint8_t>(4, 9));
}

TEST(BridgeCodec, GreetingsComeBackEqual)
{
    bridge::Hello hello{bridge::kChannelVersion, 4242, "C:\\Program Files\\Velmont\\KVXCommunication.dll"};
    bridge::Hello helloBack;
    // Steps of 5 and 3 bytes cut even the short greeting frames into several pieces.
    ASSERT_TRUE(bridge::DecodeHello(AcrossTheStream(bridge::Kind::Hello, 1, bridge::EncodeHello(hello), 5).payload, helloBack));
    EXPECT_EQ(helloBack.version, hello.version);
    EXPECT_EQ(helloBack.processId, hello.processId);
    EXPECT_EQ(helloBack.libraryPath, hello.libraryPath);

    bridge::HelloAck ack{bridge::kChannelVersion, 77, 0, "C:\\x\\KVXCommunication.dll", "_SendReceiveBin@36"};
    bridge::HelloAck ackBack;
    ASSERT_TRUE(bridge::DecodeHelloAck(AcrossTheStream(bridge::Kind::HelloAck, 1, bridge::EncodeHelloAck(ack), 3).payload, ackBack));
    EXPECT_EQ(ackBack.processId, 77u);
    EXPECT_EQ(ackBack.loadError, 0u);
    EXPECT_EQ(ackBack.libraryPath, ack.libraryPath);
    EXPECT_EQ(ackBack.missingFunction, ack.missingFunction);
}

TEST(BridgeCodec, BrokenPayloadsAreRefused)
{
    // Function, count, then the buffer: type at 8, presence at 9, size at 10, offset at 14,
    // the window's length at 18 and its bytes from 22.
    const std::vector<uint8_t> good = bridge::EncodeCall({8, {Value::Buffer("USB0", 4), Value::Int(96)}});
    // Each broken case starts from a copy of the good payload and changes one thing, so the
    // refusal comes from that change alone.
    auto with = [&](const std::function<void(std::vector<uint8_t>&)>& change) {
        std::vector<uint8_t> p = good;
        change(p);
        return p;
    };
    auto u32At = [](std::vector<uint8_t>& p, size_t at, uint32_t v) {
        std::vector<uint8_t> b;
        wire::PutU32(b, v);
        std::copy(b.begin(), b.end(), p.begin() + static_cast<std::ptrdiff_t>(at));
    };
    const std::vector<uint8_t> null = bridge::EncodeCall({8, {Value::Buffer(nullptr, 0), Value::Int(96)}});
    struct Case {
        const char* name;
        std::vector<uint8_t> payload;
    } cases[] = {
        {"empty", {}},
        {"cut short", with([](std::vector<uint8_t>& p) { p.pop_back(); })},
        {"a byte left over", with([](std::vector<uint8_t>& p) { p.push_back(0); })},
        {"function beyond the ten", with([](std::vector<uint8_t>& p) { p[0] = 10; })},
        {"unknown value type", with([](std::vector<uint8_t>& p) { p[8] = 3; })},
        {"presence neither 0 nor 1", with([](std::vector<uint8_t>& p) { p[9] = 2; })},
        {"null pointer with bytes", with([](std::vector<uint8_t>& p) { p[9] = 0; })},
        {"null pointer with a size", with([&](std::vector<uint8_t>& p) { p = null; u32At(p, 10, 4); })},
        {"null pointer with an offset", with([&](std::vector<uint8_t>& p) { p = null; u32At(p, 14, 4); })},
        {"window longer than the payload", with([&](std::vector<uint8_t>& p) { u32At(p, 10, 300); u32At(p, 18, 255); })},
        {"window past its buffer's end", with([&](std::vector<uint8_t>& p) { u32At(p, 14, 1); })},
        {"window offset wrapping around", with([&](std::vector<uint8_t>& p) { u32At(p, 14, 0xFFFFFFFEu); })},
        {"buffer larger than a frame carries",
         with([&](std::vector<uint8_t>& p) { u32At(p, 10, bridge::kMaxBuffer + 1); })},
        {"more values than any function takes", with([](std::vector<uint8_t>& p) { p[4] = 17; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bridge::Call call;
        EXPECT_FALSE(bridge::DecodeCall(c.payload, call));
    }
    bridge::Call call;
    EXPECT_TRUE(bridge::DecodeCall(good, call));
    // The unchanged null encoding decodes, so the two null cases fail only for the size or offset
    // they add.
    EXPECT_TRUE(bridge::DecodeCall(null, call));
    std::vector<uint8_t> largest = with([&](std::vector<uint8_t>& p) { u32At(p, 10, bridge::kMaxBuffer); });
    // kMaxBuffer itself is accepted. With kMaxBuffer + 1 refused above, the limit is exact.
    EXPECT_TRUE(bridge::DecodeCall(largest, call));

    std::vector<uint8_t> longPath;
    // A greeting laid out as version, process id, then the path's length and that many bytes. The
    // payload is complete, and only the length exceeds kMaxText.
    wire::PutU32(longPath, 1);
    wire::PutU32(longPath, 1);
    wire::PutU32(longPath, static_cast<uint32_t>(bridge::kMaxText + 1));
    longPath.resize(longPath.size() + bridge::kMaxText + 1, 'x');
    bridge::Hello hello;
    EXPECT_FALSE(bridge::DecodeHello(longPath, hello));
}

TEST(BridgeCodec, InstrumentFramesAreNotChannelFrames)
{
    std::vector<uint8_t> instrument = wire::EncodeText(wire::Kind::XmlCommand, 1, "<Command/>");
    wire::FrameParser parser = bridge::MakeFrameParser();
    parser.Feed(instrument.data(), instrument.size());
    wire::Frame frame;
    // An instrument frame fed to the channel's parser is an error, not a wait for more bytes.
    EXPECT_EQ(parser.Next(frame), wire::FrameParser::Status::Error);

    std::vector<uint8_t> channel = bridge::EncodeFrame(bridge::Kind::Bye, 1, {});
    wire::FrameParser instrumentParser;
    instrumentParser.Feed(channel.data(), channel.size());
    // The reverse also holds: the default instrument parser refuses a channel Bye frame, so
    // neither end takes the other's stream for its own.
    EXPECT_EQ(instrumentParser.Next(frame), wire::FrameParser::Status::Error);
}

}  // namespace
