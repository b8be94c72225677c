#pragma once
// Blocking Winsock helpers with time-outs, shared by the simulators, the control client and
// KVXCommunication.dll. Every wait is bounded: a dead peer costs a time-out, never a hang.
#include <winsock2.h>

#include <cstdint>
#include <string>

#include "wire_protocol.h"

namespace net {

struct Address {
    uint8_t ip[4] = {127, 0, 0, 1};
    uint16_t port = 0;
};

bool Startup();
void Cleanup();

// Connects within timeoutMs; INVALID_SOCKET when refused, unreachable or late.
SOCKET Connect(const Address& address, unsigned timeoutMs);
// Listens on 127.0.0.1 only; port 0 lets the system pick a free one.
SOCKET ListenLoopback(uint16_t port, std::string* error);
// The port a socket is bound to; 0 when it is not.
uint16_t LocalPort(SOCKET s);
bool SendAll(SOCKET s, const void* data, size_t size);
bool SendAll(SOCKET s, const std::vector<uint8_t>& bytes);

enum class SendResult { Sent, TimedOut, Failed };
// Sends everything within timeoutMs. A peer that keeps the connection open but stops
// reading fills the socket's buffers; a blocking send would then wait for as long as the
// peer stays stalled. After TimedOut part of the bytes may have gone: the stream can no
// longer be trusted and the connection must be dropped.
SendResult SendAllWithin(SOCKET s, const std::vector<uint8_t>& bytes, unsigned timeoutMs);

enum class ReadResult { Frame, Timeout, Closed, Broken };
// Waits up to timeoutMs for one whole frame, reading as much as arrives.
ReadResult ReadFrame(SOCKET s, wire::FrameParser& parser, wire::Frame& out, unsigned timeoutMs);
void Close(SOCKET& s);

// "127.0.0.1:11112" -> address; false for anything else than a dotted IPv4 address and a port.
bool ParseEndpoint(const std::string& text, Address& out);

}  // namespace net
