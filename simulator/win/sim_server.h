#pragma once
// The simulator's TCP server on 127.0.0.1: one thread per connection. A connection that
// says Hello is an instrument link (the communication library); any connection may send
// control frames. Bounded: extra connections beyond kMaxLinks are closed at once.
#include <winsock2.h>

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "instrument.h"

namespace sim {

class SimServer {
public:
    explicit SimServer(Instrument& instrument) : instrument_(instrument) {}

    bool Listen(uint16_t port, std::string* error);
    // Accepts until a "quit" control command arrives.
    void Run();

    static constexpr int kMaxLinks = 64;

private:
    struct Link {
        SOCKET socket = INVALID_SOCKET;
        std::mutex sendMutex;
        bool instrument = false;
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

    Instrument& instrument_;
    SOCKET listener_ = INVALID_SOCKET;
    std::atomic<bool> quit_{false};
    std::mutex linksMutex_;
    std::list<std::shared_ptr<Link>> links_;
};

}  // namespace sim
