#pragma once
// The simulator's TCP server on 127.0.0.1: one thread per connection. A connection that
// says Hello is an instrument link (the communication library); any connection may send
// control frames. Bounded: extra connections beyond kMaxLinks are closed at once, and a
// connection that is no instrument link and sends no whole frame within the idle time-out
// is closed. Run() returns only after every connection thread has ended.
#include <winsock2.h>

#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "instrument.h"
#include "socket_io.h"

namespace sim {

class SimServer {
public:
    static constexpr int kMaxLinks = 64;
    static constexpr unsigned kDefaultIdleTimeoutMs = 10000;

    explicit SimServer(Instrument& instrument, unsigned idleTimeoutMs = kDefaultIdleTimeoutMs)
        : instrument_(instrument), idleTimeoutMs_(idleTimeoutMs)
    {
    }
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    bool Listen(uint16_t port, std::string* error);
    // The port it listens on (the system's pick after Listen(0)).
    uint16_t Port() const { return net::LocalPort(listener_); }
    // Accepts until a "quit" control command arrives; then closes every connection and
    // returns once their threads have ended.
    void Run();
    // Connection threads running now.
    int LiveConnections() const { return live_; }

private:
    struct Link {
        SOCKET socket = INVALID_SOCKET;
        std::mutex sendMutex;
        bool instrument = false;
        bool stalled = false;   // "fault stopreading": reads nothing until resumed (linksMutex_)
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void Serve(std::shared_ptr<Link> link);
    bool HandleFrame(const std::shared_ptr<Link>& link, const wire::Frame& frame);
    bool Hello(const std::shared_ptr<Link>& link, const wire::Frame& frame);
    bool Request(const std::shared_ptr<Link>& link, const wire::Frame& frame);
    bool Control(const std::shared_ptr<Link>& link, const wire::Frame& frame);
    bool Send(Link& link, const wire::Frame& frame);
    void DropInstrumentLinks();
    void Broadcast(const std::vector<wire::Frame>& frames);
    void Forget(const std::shared_ptr<Link>& link);
    void StartWorker(std::shared_ptr<Link> link);
    void JoinFinishedWorkers();
    void CloseEveryLink();
    void StopReading(Link& link);
    void WaitUntilResumed(Link& link);
    void ResumeReading();

    Instrument& instrument_;
    const unsigned idleTimeoutMs_;
    SOCKET listener_ = INVALID_SOCKET;
    std::atomic<bool> quit_{false};
    std::atomic<int> live_{0};
    std::mutex linksMutex_;
    std::condition_variable resumed_;   // a stalled link may read again, or the server quits
    std::list<std::shared_ptr<Link>> links_;
    std::list<Worker> workers_;         // only the accepting thread touches the list
};

}  // namespace sim
