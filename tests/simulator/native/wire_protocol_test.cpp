/*
 * Checks the frame format and FrameParser. A frame is a 16-byte little-endian header holding
 * magic, version, kind, id and payload length, followed by the payload. The Encode helpers build a
 * frame from a kind, an id and raw bytes, text or a 32-bit code. FrameParser buffers whatever Feed
 * gives it. Next yields Ready with one whole frame, NeedMore while bytes are missing, or Error,
 * which stays once seen.
 */
#include <gtest/gtest.h>

#include <string>

#include "wire_protocol.h"

namespace {

using wire::FrameParser;

TEST(WireProtocol, HeaderLayoutIsLittleEndianMagicVersionKindIdLength)
{
    std::vector<uint8_t> bytes = wire::EncodeText(wire::Kind::XmlCommand, 0x01020304, "abc");
    ASSERT_EQ(bytes.size(), wire::kHeaderSize + 3);
    // Magic "KVXP", version 1 as 16 bits, kind XmlCommand as 16, id 0x01020304 as 4 3 2 1, and
    // length 3, all low byte first.
    const uint8_t expected[] = {'K', 'V', 'X', 'P', 1, 0, 16, 0, 4, 3, 2, 1, 3, 0, 0, 0, 'a', 'b', 'c'};
    EXPECT_EQ(std::vector<uint8_t>(expected, expected + sizeof expected), bytes);
}

TEST(WireProtocol, FrameFedOneByteAtATimeArrivesWhole)
{
    std::vector<uint8_t> bytes = wire::EncodeText(wire::Kind::Control, 7, "status");
    FrameParser parser;
    wire::Frame frame;
    // Every prefix short of the last byte must give NeedMore, including prefixes that end in the
    // middle of the header.
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        parser.Feed(&bytes[i], 1);
        ASSERT_EQ(parser.Next(frame), FrameParser::Status::NeedMore) << "after byte " << i;
    }
    parser.Feed(&bytes.back(), 1);
    ASSERT_EQ(parser.Next(frame), FrameParser::Status::Ready);
    EXPECT_EQ(frame.kind, wire::Kind::Control);
    EXPECT_EQ(frame.id, 7u);
    EXPECT_EQ(std::string(frame.payload.begin(), frame.payload.end()), "status");
}

TEST(WireProtocol, TwoFramesInOneChunkComeOutInOrder)
{
    std::vector<uint8_t> bytes = wire::EncodeCode(wire::Kind::Event, 0, 0x8000019C);
    std::vector<uint8_t> second = wire::Encode(wire::Kind::HelloAck, 9, nullptr, 0);
    bytes.insert(bytes.end(), second.begin(), second.end());
    FrameParser parser;
    parser.Feed(bytes.data(), bytes.size());
    wire::Frame frame;
    ASSERT_EQ(parser.Next(frame), FrameParser::Status::Ready);
    EXPECT_EQ(frame.kind, wire::Kind::Event);
    EXPECT_EQ(wire::GetU32(frame.payload.data()), 0x8000019Cu);
    ASSERT_EQ(parser.Next(frame), FrameParser::Status::Ready);
    EXPECT_EQ(frame.kind, wire::Kind::HelloAck);
    EXPECT_TRUE(frame.payload.empty());
    // The third Next finds nothing left after the two frames.
    EXPECT_EQ(parser.Next(frame), FrameParser::Status::NeedMore);
}

struct BrokenHeader { const char* what; size_t offset; uint8_t value; };

void PrintTo(const BrokenHeader& c, std::ostream* os) { *os << c.what; }

class BrokenHeaders : public testing::TestWithParam<BrokenHeader> {};

TEST_P(BrokenHeaders, PutTheParserIntoAPermanentError)
{
    std::vector<uint8_t> bytes = wire::EncodeText(wire::Kind::XmlCommand, 1, "x");
    // Offset 4 is the version's low byte, and offset 15 is the length's top byte, so 0x7F there
    // makes the length at least 0x7F000000.
    bytes[GetParam().offset] = GetParam().value;
    FrameParser parser;
    parser.Feed(bytes.data(), bytes.size());
    wire::Frame frame;
    EXPECT_EQ(parser.Next(frame), FrameParser::Status::Error);
    std::vector<uint8_t> good = wire::EncodeText(wire::Kind::XmlCommand, 2, "y");
    parser.Feed(good.data(), good.size());
    // The valid frame fed after the error is not parsed, because the error state persists.
    EXPECT_EQ(parser.Next(frame), FrameParser::Status::Error);
}

INSTANTIATE_TEST_SUITE_P(Fields, BrokenHeaders, testing::Values(
    BrokenHeader{"magic", 0, 'X'},
    BrokenHeader{"version", 4, 2},
    BrokenHeader{"length above the limit", 15, 0x7F}));

TEST(WireProtocol, PayloadAtTheLimitIsAccepted)
{
    // Exactly kMaxPayload bytes is still accepted, so the limit is inclusive.
    std::vector<uint8_t> payload(wire::kMaxPayload, 0xAB);
    std::vector<uint8_t> bytes = wire::Encode(wire::Kind::BinCommand, 3, payload.data(), payload.size());
    FrameParser parser;
    parser.Feed(bytes.data(), bytes.size());
    wire::Frame frame;
    ASSERT_EQ(parser.Next(frame), FrameParser::Status::Ready);
    EXPECT_EQ(frame.payload.size(), wire::kMaxPayload);
}

}  // namespace
