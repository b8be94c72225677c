// Feeds arbitrary byte streams, split at an input-chosen point, through the frame parser
// and the simulated instrument's request handlers. The first byte chooses between a raw
// stream and one well-framed request whose payload is the rest of the input, so the
// handlers behind the parser get exercised without the fuzzer guessing the header first.
#include <cstddef>
#include <cstdint>
#include <string>

#include "instrument.h"
#include "wire_protocol.h"

static void Handle(sim::Instrument& instrument, const wire::Frame& frame)
{
    if (frame.kind == wire::Kind::XmlCommand)
        instrument.HandleXml(frame.id, std::string(frame.payload.begin(), frame.payload.end()));
    else if (frame.kind == wire::Kind::BinCommand)
        instrument.HandleBin(frame.id, frame.payload);
    else if (frame.kind == wire::Kind::Control)
        instrument.Control(std::string(frame.payload.begin(), frame.payload.end()));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static sim::Instrument instrument("fuzz");
    uint8_t mode = data[0];
    ++data;
    --size;
    std::vector<uint8_t> stream(data, data + size);
    if (mode % 4 == 1)
        stream = wire::Encode(wire::Kind::XmlCommand, 1, data, size);
    else if (mode % 4 == 2)
        stream = wire::Encode(wire::Kind::BinCommand, 2, data, size);
    else if (mode % 4 == 3 && size > 0 && data[0] != 'k' && data[0] != 'q')
        stream = wire::Encode(wire::Kind::Control, 3, data, size);
    size_t split = stream.empty() ? 0 : (mode / 4) % stream.size();
    wire::FrameParser parser;
    parser.Feed(stream.data(), split);
    parser.Feed(stream.data() + split, stream.size() - split);
    wire::Frame frame;
    while (parser.Next(frame) == wire::FrameParser::Status::Ready)
        Handle(instrument, frame);
    return 0;
}
