/*
 * Serves the simulated instrument over loopback TCP with one thread per connection. Run accepts
 * connections into links_ and starts a worker whose Serve loop reads frames and passes them to
 * HandleFrame: a Hello turns the connection into an instrument link, requests go to the Instrument
 * and its Reply is played out, and control lines change the Instrument and may drop, resume or
 * broadcast to instrument links. linksMutex_ guards the link list and the stalled flags and pairs
 * with resumed_; each link's sendMutex keeps frames from its own thread and from broadcasts from
 * interleaving.
 */
#include "sim_server.h"

#include "socket_io.h"

namespace sim {
namespace {

// Error code in a refused hello while the instrument is detached; kConnectionClosed answers a
// request on a link that never had a hello accepted.
constexpr uint32_t kNotConnected = 609;
constexpr uint32_t kConnectionClosed = 611;
constexpr unsigned kReadSliceMs = 100;   // how often a connection looks at quit, stall and idleness

}  // namespace

// Run needs this listener, so it must come after a successful Listen.
bool SimServer::Listen(uint16_t port, std::string* error)
{
    listener_ = net::ListenLoopback(port, error);
    return listener_ != INVALID_SOCKET;
}

SimServer::~SimServer()
{
    CloseEveryLink();
    for (Worker& worker : workers_)
        if (worker.thread.joinable())
            worker.thread.join();
}

// Blocks in accept; finished workers are joined only when accept returns, with a new connection or
// a failure.
void SimServer::Run()
{
    while (!quit_) {
        SOCKET s = accept(listener_, nullptr, nullptr);
        JoinFinishedWorkers();
        if (s == INVALID_SOCKET) {
            // accept fails once a quit control closes the listener; other failures just retry.
            if (quit_)
                break;
            continue;
        }
        // Turns off Nagle coalescing so each small answer frame leaves at once.
        BOOL noDelay = TRUE;
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
        auto link = std::make_shared<Link>();
        link->socket = s;
        {
            std::lock_guard<std::mutex> lock(linksMutex_);
            // Beyond kMaxLinks connections, a new one is closed at once without a worker.
            if (static_cast<int>(links_.size()) >= kMaxLinks) {
                net::Close(link->socket);
                continue;
            }
            links_.push_back(link);
        }
        StartWorker(link);
    }
    // The connection threads use this object: none may outlive it.
    CloseEveryLink();
    for (Worker& worker : workers_)
        worker.thread.join();
    workers_.clear();
}

void SimServer::StartWorker(std::shared_ptr<Link> link)
{
    // The flag is shared by the thread and its Worker entry, so JoinFinishedWorkers joins only
    // threads that have already returned and never blocks.
    auto done = std::make_shared<std::atomic<bool>>(false);
    ++live_;
    std::thread thread([this, link, done] {
        Serve(link);
        --live_;
        *done = true;
    });
    workers_.push_back(Worker{std::move(thread), done});
}

void SimServer::JoinFinishedWorkers()
{
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (*it->done) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void SimServer::CloseEveryLink()
{
    std::lock_guard<std::mutex> lock(linksMutex_);
    // quit_ is set under the lock so a WaitUntilResumed predicate cannot miss it; shutdown wakes
    // each thread blocked in a read, and clearing stalled plus notify_all wakes those waiting for
    // a resume.
    quit_ = true;
    for (auto& link : links_) {
        link->stalled = false;
        shutdown(link->socket, SD_BOTH);
    }
    resumed_.notify_all();
}

void SimServer::Serve(std::shared_ptr<Link> link)
{
    wire::FrameParser parser;
    wire::Frame frame;
    // DWORD subtraction below stays correct across the GetTickCount wrap.
    DWORD lastFrame = GetTickCount();
    bool open = true;
    while (open && !quit_) {
        // A link stalled by a stopReading fault waits here, reading nothing, until a resume or
        // quit.
        WaitUntilResumed(*link);
        net::ReadResult r = net::ReadFrame(link->socket, parser, frame, kReadSliceMs);
        if (r == net::ReadResult::Frame) {
            open = HandleFrame(link, frame);
            lastFrame = GetTickCount();
        } else if (r == net::ReadResult::Timeout) {
            // An instrument link is the library's own and may stay quiet between requests.
            open = link->instrument || GetTickCount() - lastFrame < idleTimeoutMs_;
        } else {
            open = false;   // closed, or not our protocol: drop it, keep serving others
        }
    }
    // Runs on every way out of the loop, whatever ended it.
    Forget(link);
}

void SimServer::StopReading(Link& link)
{
    std::lock_guard<std::mutex> lock(linksMutex_);
    link.stalled = true;
}

void SimServer::WaitUntilResumed(Link& link)
{
    std::unique_lock<std::mutex> lock(linksMutex_);
    resumed_.wait(lock, [&] { return !link.stalled || quit_; });
}

void SimServer::ResumeReading()
{
    {
        std::lock_guard<std::mutex> lock(linksMutex_);
        for (auto& link : links_)
            link->stalled = false;
    }
    resumed_.notify_all();
}

void SimServer::Forget(const std::shared_ptr<Link>& link)
{
    std::lock_guard<std::mutex> lock(linksMutex_);
    links_.remove(link);
    // The link's send lock is taken before closing, so no Send or Broadcast on another thread is
    // midway through writing when the socket goes.
    std::lock_guard<std::mutex> sendLock(link->sendMutex);
    net::Close(link->socket);
}

bool SimServer::Send(Link& link, const wire::Frame& frame)
{
    std::lock_guard<std::mutex> lock(link.sendMutex);
    return link.socket != INVALID_SOCKET && net::SendAll(link.socket, wire::Encode(frame));
}

// Returning false makes Serve end and close this link.
bool SimServer::HandleFrame(const std::shared_ptr<Link>& link, const wire::Frame& frame)
{
    switch (frame.kind) {
    case wire::Kind::Hello: return Hello(link, frame);
    case wire::Kind::XmlCommand:
    case wire::Kind::BinCommand: return Request(link, frame);
    case wire::Kind::Control: return Control(link, frame);
    default: return false;  // a kind a client never sends
    }
}

bool SimServer::Hello(const std::shared_ptr<Link>& link, const wire::Frame& frame)
{
    wire::Frame answer;
    answer.id = frame.id;
    {
        // Under the links lock so that a concurrent detach either sees this link or refuses it.
        std::lock_guard<std::mutex> lock(linksMutex_);
        if (instrument_.Attached()) {
            link->instrument = true;
            answer.kind = wire::Kind::HelloAck;
            std::string name = instrument_.DeviceName();
            answer.payload.assign(name.begin(), name.end());
        } else {
            answer.kind = wire::Kind::HelloRefused;
            wire::PutU32(answer.payload, kNotConnected);
        }
    }
    // A refused hello is still answered, then false closes the link.
    return Send(*link, answer) && answer.kind == wire::Kind::HelloAck;
}

bool SimServer::Request(const std::shared_ptr<Link>& link, const wire::Frame& frame)
{
    // A request before an accepted hello gets a LinkError and the link closes.
    if (!link->instrument) {
        wire::Frame refusal{wire::Kind::LinkError, frame.id, {}};
        wire::PutU32(refusal.payload, kConnectionClosed);
        Send(*link, refusal);
        return false;
    }
    Reply reply = frame.kind == wire::Kind::XmlCommand
        ? instrument_.HandleXml(frame.id, std::string(frame.payload.begin(), frame.payload.end()))
        : instrument_.HandleBin(frame.id, frame.payload);
    if (reply.terminateProcess)
        TerminateProcess(GetCurrentProcess(), 3);  // the instrument dies with the request unanswered
    if (reply.stopReading) {
        StopReading(*link);   // the request stays unanswered, and nothing more is read
        return true;
    }
    // The steps follow the Reply order: die, stall, delay, garbage, frames, close.
    if (reply.delayMs > 0)
        Sleep(reply.delayMs);
    if (reply.malformed) {
        // sizeof includes the terminating zero, so that byte is sent too; the link then closes.
        static const char garbage[] = "<<this is not a frame of any kind>>";
        std::lock_guard<std::mutex> lock(link->sendMutex);
        net::SendAll(link->socket, garbage, sizeof garbage);
        return false;
    }
    for (const wire::Frame& f : reply.frames)
        if (!Send(*link, f))
            return false;
    return !reply.closeLink;
}

bool SimServer::Control(const std::shared_ptr<Link>& link, const wire::Frame& frame)
{
    // Control lines are accepted on any link, instrument or not.
    ControlOutcome outcome = instrument_.Control(std::string(frame.payload.begin(), frame.payload.end()));
    // Dropping alone does not wake a link stalled in WaitUntilResumed; only a resume or quit does,
    // so both may be needed for a stalled link to close.
    if (outcome.resumeReading)
        ResumeReading();
    if (outcome.dropInstrumentLinks)
        DropInstrumentLinks();
    Broadcast(outcome.broadcast);
    bool sent = Send(*link, wire::Frame{wire::Kind::ControlReply, frame.id,
                                        std::vector<uint8_t>(outcome.text.begin(), outcome.text.end())});
    // The reply is sent before a kill, so the controlling client gets its answer.
    if (outcome.kill)
        TerminateProcess(GetCurrentProcess(), 9);
    if (outcome.quit) {
        // Closing the listener makes accept in Run fail, and Run then sees quit_ and stops.
        quit_ = true;
        SOCKET listener = listener_;
        net::Close(listener);
        resumed_.notify_all();
    }
    return sent;
}

void SimServer::DropInstrumentLinks()
{
    std::lock_guard<std::mutex> lock(linksMutex_);
    for (auto& link : links_)
        if (link->instrument)
            shutdown(link->socket, SD_BOTH);  // its Serve loop sees the close and forgets it
}

void SimServer::Broadcast(const std::vector<wire::Frame>& frames)
{
    if (frames.empty())
        return;
    // Targets are copied under the lock and sent to after it is released, so a slow send does not
    // block hellos or Forget; the shared pointers keep each link alive meanwhile.
    std::list<std::shared_ptr<Link>> targets;
    {
        std::lock_guard<std::mutex> lock(linksMutex_);
        for (auto& link : links_)
            if (link->instrument)
                targets.push_back(link);
    }
    for (auto& link : targets)
        for (const wire::Frame& f : frames)
            Send(*link, f);
}

}  // namespace sim
