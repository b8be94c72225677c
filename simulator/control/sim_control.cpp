/*
 * Reads the emulator port from the environment and sends control commands to the simulator. Each
 * Send opens its own connection: it starts Winsock, connects, writes one Control frame, reads one
 * ControlReply frame, closes, and returns the payload text or an "ERR transport" message.
 */
#include "sim_control.h"

#include "socket_io.h"

#include <cstdlib>

namespace simctl {

uint16_t ConfiguredEmulatorPort()
{
    char text[16] = {0};
    DWORD n = GetEnvironmentVariableA("KVX_EMULATOR_PORT", text, sizeof text);
    // n == 0 means the variable is unset. n >= 16 means the value does not fit the buffer. Both
    // fall back to the default port.
    if (n == 0 || n >= sizeof text)
        return kEmulatorPort;
    char* end = nullptr;
    unsigned long port = std::strtoul(text, &end, 10);
    // The whole text must be a decimal number from 1 to 65535. "8080x", "0" and "70000" all give
    // kEmulatorPort.
    return *end == '\0' && port > 0 && port <= 65535 ? static_cast<uint16_t>(port) : kEmulatorPort;
}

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
    // Cleanup balances the successful Startup on every path that follows it.
    net::Cleanup();
    return reply;
}

bool SimControl::Ok(const std::string& command) const
{
    return Send(command).compare(0, 2, "OK") == 0;
}

}  // namespace simctl
