#include "socket_io.h"

#include <ws2tcpip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace net {
namespace {

sockaddr_in ToSockaddr(const Address& a)
{
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(a.port);
    std::memcpy(&sa.sin_addr, a.ip, 4);
    return sa;
}

// select() with a millisecond time-out on one socket; >0 ready, 0 time-out, <0 error.
int WaitReadable(SOCKET s, unsigned timeoutMs)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    // 2500 ms becomes 2 s and 500000 µs. Winsock ignores select's first argument, hence the 0.
    timeval tv{static_cast<long>(timeoutMs / 1000), static_cast<long>((timeoutMs % 1000) * 1000)};
    return select(0, &set, nullptr, nullptr, &tv);
}

// select() for room to send; >0 ready, 0 time-out, <0 error.
int WaitWritable(SOCKET s, unsigned timeoutMs)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval tv{static_cast<long>(timeoutMs / 1000), static_cast<long>((timeoutMs % 1000) * 1000)};
    return select(0, nullptr, &set, nullptr, &tv);
}

}  // namespace

bool Startup()
{
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

void Cleanup()
{
    WSACleanup();
}

SOCKET Connect(const Address& address, unsigned timeoutMs)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return s;
    u_long nonBlocking = 1;
    // Non-blocking, connect returns at once with WSAEWOULDBLOCK, so the wait below, not the
    // system's own connect time-out, bounds the attempt.
    ioctlsocket(s, FIONBIO, &nonBlocking);
    sockaddr_in sa = ToSockaddr(address);
    if (connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 && WSAGetLastError() != WSAEWOULDBLOCK) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(s, &writable);
    // Winsock reports a failed non-blocking connect in the except set and a completed one in the
    // write set.
    FD_SET(s, &failed);
    timeval tv{static_cast<long>(timeoutMs / 1000), static_cast<long>((timeoutMs % 1000) * 1000)};
    int ready = select(0, nullptr, &writable, &failed, &tv);
    int error = 0;
    int len = sizeof error;
    getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &len);
    // A time-out (0), a select error, a socket that is not writable, or a pending SO_ERROR such as
    // a refusal all close the socket.
    if (ready <= 0 || !FD_ISSET(s, &writable) || error != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    // Callers use plain blocking send and recv afterwards. TCP_NODELAY sends small frames at once
    // instead of holding them back.
    nonBlocking = 0;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    BOOL noDelay = TRUE;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
    return s;
}

SOCKET ListenLoopback(uint16_t port, std::string* error)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        if (error) *error = "socket failed";
        return s;
    }
    // Exclusive use: a second simulator on the same port must fail, not share it.
    BOOL exclusive = TRUE;
    setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
    Address a;
    a.port = port;
    sockaddr_in sa = ToSockaddr(a);
    if (bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(s, SOMAXCONN) != 0) {
        if (error) *error = "cannot listen on 127.0.0.1:" + std::to_string(port) + " (error " + std::to_string(WSAGetLastError()) + ")";
        closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

uint16_t LocalPort(SOCKET s)
{
    sockaddr_in sa{};
    int size = sizeof sa;
    if (getsockname(s, reinterpret_cast<sockaddr*>(&sa), &size) != 0)
        return 0;
    return ntohs(sa.sin_port);
}

bool SendAll(SOCKET s, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // Chunks of at most 64 KiB keep the length within send's int. 150000 bytes, fully taken
        // each time, go as 65536, 65536 and 18928.
        int chunk = size > 0x10000 ? 0x10000 : static_cast<int>(size);
        int sent = send(s, p, chunk, 0);
        // Zero or an error ends the send; bytes already sent are not taken back.
        if (sent <= 0)
            return false;
        p += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

bool SendAll(SOCKET s, const std::vector<uint8_t>& bytes)
{
    return SendAll(s, bytes.data(), bytes.size());
}

SendResult SendAllWithin(SOCKET s, const std::vector<uint8_t>& bytes, unsigned timeoutMs)
{
    // Non-blocking for the length of the send only: a send then takes what fits and says
    // when nothing does, and select() waits for room with the time that is left.
    u_long nonBlocking = 1;
    if (ioctlsocket(s, FIONBIO, &nonBlocking) != 0)
        return SendResult::Failed;
    const char* p = reinterpret_cast<const char*>(bytes.data());
    size_t left = bytes.size();
    // GetTickCount differences are unsigned, so the elapsed time stays right across the counter's
    // wrap.
    DWORD start = GetTickCount();
    SendResult result = SendResult::Sent;
    while (left > 0) {
        int chunk = left > 0x10000 ? 0x10000 : static_cast<int>(left);
        int sent = send(s, p, chunk, 0);
        if (sent > 0) {
            p += sent;
            left -= static_cast<size_t>(sent);
            continue;
        }
        // Only WSAEWOULDBLOCK means the buffers are full and waiting may help; any other error
        // ends the send.
        if (sent == SOCKET_ERROR && WSAGetLastError() != WSAEWOULDBLOCK) {
            result = SendResult::Failed;
            break;
        }
        DWORD elapsed = GetTickCount() - start;
        // With 1000 ms allowed and 700 spent, select waits at most 300 ms, so the total never
        // exceeds timeoutMs.
        if (elapsed >= timeoutMs || WaitWritable(s, timeoutMs - elapsed) == 0) {
            result = SendResult::TimedOut;
            break;
        }
    }
    // Reached on every exit after the first ioctlsocket call, so the socket is blocking again
    // after Sent, TimedOut and Failed alike.
    nonBlocking = 0;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    return result;
}

ReadResult ReadFrame(SOCKET s, wire::FrameParser& parser, wire::Frame& out, unsigned timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        // The parser is asked before any wait, so a frame already completed by earlier bytes is
        // returned without reading.
        switch (parser.Next(out)) {
        case wire::FrameParser::Status::Ready: return ReadResult::Frame;
        case wire::FrameParser::Status::Error: return ReadResult::Broken;
        case wire::FrameParser::Status::NeedMore: break;
        }
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs)
            return ReadResult::Timeout;
        int ready = WaitReadable(s, timeoutMs - elapsed);
        if (ready == 0)
            return ReadResult::Timeout;
        // A select error is reported as Closed, the same as a peer that hung up.
        if (ready < 0)
            return ReadResult::Closed;
        uint8_t buffer[16384];
        int got = recv(s, reinterpret_cast<char*>(buffer), sizeof buffer, 0);
        // Another thread may be sending on this socket in non-blocking mode (SendAllWithin).
        if (got == SOCKET_ERROR && WSAGetLastError() == WSAEWOULDBLOCK)
            continue;
        // recv returns 0 when the peer has closed the connection in order.
        if (got <= 0)
            return ReadResult::Closed;
        parser.Feed(buffer, static_cast<size_t>(got));
    }
}

void Close(SOCKET& s)
{
    // Resetting s to INVALID_SOCKET makes a second Close on the same variable do nothing.
    if (s != INVALID_SOCKET) {
        shutdown(s, SD_BOTH);
        closesocket(s);
        s = INVALID_SOCKET;
    }
}

bool ParseEndpoint(const std::string& text, Address& out)
{
    // The last colon splits host from port; the host is everything before it.
    size_t colon = text.rfind(':');
    if (colon == std::string::npos)
        return false;
    unsigned parts[4];
    char tail = 0;
    std::string host = text.substr(0, colon);
    if (std::sscanf(host.c_str(), "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) != 4)
        return false;
    char* end = nullptr;
    std::string portText = text.substr(colon + 1);
    unsigned long port = std::strtoul(portText.c_str(), &end, 10);
    if (portText.empty() || *end != '\0' || port == 0 || port > 65535)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (parts[i] > 255)
            return false;
        out.ip[i] = static_cast<uint8_t>(parts[i]);
    }
    out.port = static_cast<uint16_t>(port);
    return true;
}

}  // namespace net
