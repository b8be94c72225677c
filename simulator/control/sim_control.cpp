#include "sim_control.h"

#include "socket_io.h"

namespace simctl {

std::string SimControl::Send(const std::string& command) const
{
    if (!net::Startup())
        return "ERR transport: Winsock start-up failed";
    net::Address address;
    address.port = port_;
    SOCKET s = net::Connect(address, timeoutMs_);
    std::string reply = "ERR transport: simulator not reachable";
    if (s != INVALID_SOCKET) {
        wire::FrameParser parser;
        wire::Frame frame;
        if (!net::SendAll(s, wire::EncodeText(wire::Kind::Control, 1, command)))
            reply = "ERR transport: send failed";
        else if (net::ReadFrame(s, parser, frame, timeoutMs_) != net::ReadResult::Frame ||
                 frame.kind != wire::Kind::ControlReply)
            reply = "ERR transport: no reply";
        else
            reply.assign(frame.payload.begin(), frame.payload.end());
        net::Close(s);
    }
    net::Cleanup();
    return reply;
}

bool SimControl::Ok(const std::string& command) const
{
    return Send(command).compare(0, 2, "OK") == 0;
}

}  // namespace simctl
