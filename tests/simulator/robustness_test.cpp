// The simulator survives what a network peer can do to it: broken frames, clients that
// vanish mid-exchange, a bounded flood of connections (loopback only).
#include <vector>

#include "contract_fixture.h"
#include "socket_io.h"

namespace {

// Each test gets its own simulator process on kEmulatorPort; SetUp calls net::Startup before
// starting it, and TearDown stops it before net::Cleanup.
class SimulatorRobustness : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(net::Startup());
        ASSERT_TRUE(simulator.Start(simctl::kEmulatorExe, port)) << simulator.Error();
    }
    void TearDown() override
    {
        simulator.Stop();
        net::Cleanup();
    }

    SOCKET Connect()
    {
        net::Address a;
        a.port = port;
        // Connects to the default address on the simulator's port with a 5000 time-out; callers
        // treat INVALID_SOCKET as failure.
        return net::Connect(a, 5000);
    }

    // The connection is closed by the simulator: a read ends with Closed, not a time-out.
    void ExpectClosedByPeer(SOCKET s)
    {
        wire::FrameParser parser;
        wire::Frame frame;
        net::ReadResult r;
        // Drains any frames the simulator still sends; each read waits up to 10000, so a
        // connection left open ends in a time-out rather than Closed and fails the check.
        do
            r = net::ReadFrame(s, parser, frame, 10000);
        while (r == net::ReadResult::Frame);
        EXPECT_EQ(r, net::ReadResult::Closed);
    }

    void ExpectStillServing()
    {
        // A fresh control connection must get a reply that begins with "OK", and the process must
        // still be running.
        std::string status = simctl::SimControl(port).Send("status");
        EXPECT_EQ(status.substr(0, 2), "OK") << status;
        EXPECT_TRUE(simulator.Running());
    }

    const uint16_t port = simctl::kEmulatorPort;
    simctl::SimulatorProcess simulator;
};

TEST_F(SimulatorRobustness, BytesThatAreNoFrameCloseOnlyThatConnection)
{
    // The three inputs fail at different points: text that is not a frame, an all-zero header with
    // the wrong magic, and the right magic with version 9 followed by filler.
    const std::vector<std::string> garbage = {std::string("GET / HTTP/1.0\r\n\r\n"), std::string(64, '\0'),
                                              std::string("KVXP\x09\x00", 6) + std::string(10, 'z')};
    for (const std::string& g : garbage) {
        SOCKET s = Connect();
        ASSERT_NE(s, INVALID_SOCKET);
        ASSERT_TRUE(net::SendAll(s, g.data(), g.size()));
        ExpectClosedByPeer(s);
        net::Close(s);
    }
    std::vector<uint8_t> huge = wire::Encode(wire::Kind::BinCommand, 1, nullptr, 0);
    // Bytes 12 to 15 hold the payload length, here 0x7FFFFFFF, far above the payload limit, so the
    // connection must be dropped without waiting for that many bytes.
    huge[12] = 0xFF; huge[13] = 0xFF; huge[14] = 0xFF; huge[15] = 0x7F;  // claims 2 GB
    SOCKET s = Connect();
    ASSERT_TRUE(net::SendAll(s, huge));
    ExpectClosedByPeer(s);
    net::Close(s);
    ExpectStillServing();
}

TEST_F(SimulatorRobustness, RequestWithoutHelloIsRefused)
{
    SOCKET s = Connect();
    // No Hello is sent first, so the simulator answers with a LinkError frame carrying 611 instead
    // of an XmlReply.
    ASSERT_TRUE(net::SendAll(s, wire::EncodeText(wire::Kind::XmlCommand, 5, IdentityCommand())));
    wire::FrameParser parser;
    wire::Frame frame;
    ASSERT_EQ(net::ReadFrame(s, parser, frame, 10000), net::ReadResult::Frame);
    EXPECT_EQ(frame.kind, wire::Kind::LinkError);
    EXPECT_EQ(wire::GetU32(frame.payload.data()), 611u);
    net::Close(s);
    ExpectStillServing();
}

TEST_F(SimulatorRobustness, ClientsVanishingMidExchangeDoNotHurt)
{
    std::vector<unsigned char> request = MeasurementRequest();
    std::vector<uint8_t> payload;
    // The BinCommand payload is three 32-bit values, 149, 1 and 11, followed by the measurement
    // request bytes.
    wire::PutU32(payload, 149);
    wire::PutU32(payload, 1);
    wire::PutU32(payload, 11);
    payload.insert(payload.end(), request.begin(), request.end());
    std::vector<uint8_t> frame = wire::Encode(wire::Kind::BinCommand, 1, payload.data(), payload.size());
    std::vector<uint8_t> hello = wire::Encode(wire::Kind::Hello, 0, nullptr, 0);
    for (int round = 0; round < 10; ++round) {
        SOCKET s = Connect();
        ASSERT_NE(s, INVALID_SOCKET);
        // Hello comes first on each connection; send results are not checked because only the
        // simulator's survival matters.
        net::SendAll(s, hello);
        // Half a request, or a whole one whose reply nobody reads.
        size_t size = round % 2 == 0 ? frame.size() / 2 : frame.size();
        net::SendAll(s, frame.data(), size);
        net::Close(s);
    }
    ExpectStillServing();
}

TEST_F(SimulatorRobustness, BoundedFloodOfConnectionsIsSurvived)
{
    // More connections than the simulator serves at once; the extra ones are closed by it.
    std::vector<SOCKET> held;
    for (int i = 0; i < 100; ++i) {
        SOCKET s = Connect();
        if (s != INVALID_SOCKET)
            held.push_back(s);
    }
    // At least 64 connects must succeed; the last socket held is one the simulator accepted beyond
    // what it serves, so it must be closed.
    EXPECT_GE(held.size(), 64u);
    SOCKET refused = held.back();
    ExpectClosedByPeer(refused);
    for (SOCKET& s : held)
        net::Close(s);
    // After the flood is released, 100 short connections are opened and closed in a row before the
    // serving check.
    for (int i = 0; i < 100; ++i) {
        SOCKET s = Connect();
        net::Close(s);
    }
    ExpectStillServing();
}

TEST_F(SimulatorRobustness, ASilentClientIsClosedAnInstrumentLinkIsNot)
{
    // Restarts the simulator with a 1000 idle time-out before any client connects.
    ASSERT_TRUE(simulator.Start(simctl::kEmulatorExe, port, "--idle-timeout 1000")) << simulator.Error();
    SOCKET instrumentLink = Connect();
    ASSERT_NE(instrumentLink, INVALID_SOCKET);
    // Hello answered by HelloAck makes this the instrument link, which the idle time-out must not
    // close.
    ASSERT_TRUE(net::SendAll(instrumentLink, wire::Encode(wire::Kind::Hello, 0, nullptr, 0)));
    wire::FrameParser parser;
    wire::Frame frame;
    ASSERT_EQ(net::ReadFrame(instrumentLink, parser, frame, 10000), net::ReadResult::Frame);
    ASSERT_EQ(frame.kind, wire::Kind::HelloAck);
    SOCKET silent = Connect();
    SOCKET halfFrame = Connect();
    ASSERT_NE(silent, INVALID_SOCKET);
    ASSERT_NE(halfFrame, INVALID_SOCKET);
    std::vector<uint8_t> request = wire::EncodeText(wire::Kind::Control, 9, "status");
    // A half-sent frame still counts as idle, so this connection is expected to close like the
    // silent one.
    ASSERT_TRUE(net::SendAll(halfFrame, request.data(), request.size() / 2));

    ExpectClosedByPeer(silent);      // after the idle time-out of 1 s
    ExpectClosedByPeer(halfFrame);
    // The instrument link, as quiet all that time, still answers.
    ASSERT_TRUE(net::SendAll(instrumentLink, wire::EncodeText(wire::Kind::XmlCommand, 7, IdentityCommand())));
    ASSERT_EQ(net::ReadFrame(instrumentLink, parser, frame, 10000), net::ReadResult::Frame);
    EXPECT_EQ(frame.kind, wire::Kind::XmlReply);
    // The reply carries the request's id 7, which ties it to this request.
    EXPECT_EQ(frame.id, 7u);
    for (SOCKET* s : {&instrumentLink, &silent, &halfFrame})
        net::Close(*s);
    ExpectStillServing();
}

}  // namespace
