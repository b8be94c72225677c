// libFuzzer target for the bridge's channel: arbitrary bytes through the channel's frame
// parser and each decoder. Whatever arrives, a payload that decodes encodes back to the same
// bytes (one encoding per message), and the values stay within the codec's limits.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "channel_codec.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckValues(const std::vector<bridge::Value>& values)
{
    Check(values.size() <= bridge::kMaxValues);
    for (const bridge::Value& v : values) {
        Check(v.present || (v.size == 0 && v.offset == 0 && v.bytes.empty()));
        Check(v.size <= bridge::kMaxBuffer && v.offset + v.bytes.size() <= v.size);
        // Laid over a buffer of its size, a window stays inside it.
        std::vector<uint8_t> held(v.size);
        v.ApplyTo(held.data(), held.size());
    }
}

void DecodeEveryWay(const std::vector<uint8_t>& payload)
{
    bridge::Hello hello;
    if (bridge::DecodeHello(payload, hello))
        Check(bridge::EncodeHello(hello) == payload && hello.libraryPath.size() <= bridge::kMaxText);
    bridge::HelloAck ack;
    if (bridge::DecodeHelloAck(payload, ack))
        Check(bridge::EncodeHelloAck(ack) == payload);
    bridge::Call call;
    if (bridge::DecodeCall(payload, call)) {
        Check(bridge::EncodeCall(call) == payload);
        Check(call.function < static_cast<uint32_t>(bridge::Function::Count));
        CheckValues(call.arguments);
    }
    bridge::Return ret;
    if (bridge::DecodeReturn(payload, ret)) {
        Check(bridge::EncodeReturn(ret) == payload);
        CheckValues(ret.outputs);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bytes as a frame stream, fed in two parts as they may arrive from a pipe...
    wire::FrameParser parser = bridge::MakeFrameParser();
    size_t half = size / 2;
    parser.Feed(data, half);
    parser.Feed(data + half, size - half);
    wire::Frame frame;
    while (parser.Next(frame) == wire::FrameParser::Status::Ready)
        DecodeEveryWay(frame.payload);
    // ... and as one payload.
    DecodeEveryWay(std::vector<uint8_t>(data, data + size));
    return 0;
}
