#pragma once
// One instrument port ("TCPIP0" or "USB0"): a watcher thread that connects to the
// instrument's TCP endpoint, reports attach and detach, reads replies and instrument events,
// and reconnects after the link is lost. Exchanges from other threads wait on it.
#include <winsock2.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "event_queue.h"
#include "frame_handling.h"
#include "socket_io.h"

namespace kvx {

class Endpoint {
public:
    using AddressSource = std::function<net::Address()>;
    using EventSink = std::function<void(Event)>;

    Endpoint(std::string port, AddressSource address, EventSink sink, unsigned watchIntervalMs,
             unsigned replyTimeoutMs);
    ~Endpoint();
    Endpoint(const Endpoint&) = delete;
    Endpoint& operator=(const Endpoint&) = delete;

    void Start();
    // Ends the watcher thread and closes the socket; pending exchanges end with 611.
    void Stop();

    const std::string& Port() const { return port_; }
    int Open();
    // Sends one request and waits for its answer; a library error number or 0.
    int Exchange(wire::Kind kind, const std::vector<uint8_t>& payload, Answer& answer);

private:
    struct Pending {
        uint32_t id = 0;
        bool done = false;
        int code = 0;
        Answer answer;
    };

    void Run();
    bool Handshake(SOCKET s);
    void Serve(SOCKET s, const net::Address& address);
    // False when the link must close after this frame.
    bool Dispatch(const wire::Frame& frame);
    void Finish(int code, Answer answer, uint32_t id);
    bool AddressChanged(const net::Address& connected);
    // A request could not be sent whole: the watcher closes the link and connects anew.
    void DropLinkLocked();
    void Pause();

    const std::string port_;
    const AddressSource address_;
    const EventSink sink_;
    const unsigned watchIntervalMs_;
    const unsigned replyTimeoutMs_;

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    bool attached_ = false;
    bool opened_ = false;
    bool dropping_ = false;   // the link is being dropped: no new request on it
    SOCKET socket_ = INVALID_SOCKET;
    uint32_t nextId_ = 1;
    Pending* pending_ = nullptr;

    std::timed_mutex exchangeMutex_;  // one request in flight per port
    std::mutex sendMutex_;            // a socket is never closed while a request is being sent on it
};

}  // namespace kvx
