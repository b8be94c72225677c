// The simulator's server in this process: its connection threads end before Run returns,
// whatever state the connections are in, so that none outlives the server.
#include <gtest/gtest.h>

#include <thread>

#include "instrument.h"
#include "sim_control.h"
#include "sim_server.h"
#include "socket_io.h"

namespace {

SOCKET ConnectTo(uint16_t port)
{
    net::Address a;
    a.port = port;
    return net::Connect(a, 5000);
}

// An instrument link whose next request makes the server stop reading it.
SOCKET StalledInstrumentLink(uint16_t port)
{
    SOCKET s = ConnectTo(port);
    wire::FrameParser parser;
    wire::Frame frame;
    if (!net::SendAll(s, wire::Encode(wire::Kind::Hello, 0, nullptr, 0)) ||
        net::ReadFrame(s, parser, frame, 10000) != net::ReadResult::Frame || frame.kind != wire::Kind::HelloAck)
        return s;
    simctl::SimControl(port).Send("fault stopreading");
    net::SendAll(s, wire::EncodeText(wire::Kind::XmlCommand, 1, "<Command Name=\"GetInstrumentInfo\" />"));
    return s;
}

} // namespace

TEST(SimServer, QuitEndsEveryConnectionThreadBeforeRunReturns)
{
    const uint16_t port = simctl::kEmulatorPort;
    ASSERT_TRUE(net::Startup());
    sim::Instrument instrument("test");
    sim::SimServer server(instrument, 60000);
    std::string error;
    ASSERT_TRUE(server.Listen(port, &error)) << error;
    std::thread runner([&] { server.Run(); });

    SOCKET stalled = StalledInstrumentLink(port);
    SOCKET silent = ConnectTo(port);
    SOCKET halfFrame = ConnectTo(port);
    std::vector<uint8_t> request = wire::EncodeText(wire::Kind::Control, 9, "status");
    net::SendAll(halfFrame, request.data(), request.size() / 2);
    // Connections are accepted in order: once this later one is answered, the three earlier
    // ones are being served.
    EXPECT_EQ(simctl::SimControl(port).Send("status").substr(0, 2), "OK");
    EXPECT_LE(3, server.LiveConnections()) << "stalled, silent and half-frame connections are being served";

    EXPECT_EQ(simctl::SimControl(port).Send("quit").substr(0, 2), "OK");
    runner.join();
    EXPECT_EQ(0, server.LiveConnections()) << "a connection thread outlived Run";
    for (SOCKET* s : {&stalled, &silent, &halfFrame})
        net::Close(*s);
    net::Cleanup();
}
