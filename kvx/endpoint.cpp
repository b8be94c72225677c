/*
 * Keeps one instrument port linked. Start spawns a watcher thread whose Run loop connects to the
 * address that address_ gives, runs a Hello/HelloAck handshake, lets Serve read frames in short
 * slices until the link ends, then pauses watchIntervalMs_ before trying again. Open and Exchange
 * are called from other threads: an exchange registers a Pending held on its own stack in
 * pending_, sends its frame, and waits on changed_ until Finish or the link's end marks it done.
 * mutex_ guards the link flags, socket_ and pending_; sendMutex_ keeps the socket open across a
 * send; exchangeMutex_ allows one request per port.
 */
#include "endpoint.h"

#include <chrono>
#include <cstring>

#include "error_codes.h"

namespace kvx {
namespace {

constexpr unsigned kConnectTimeoutMs = 500;
constexpr unsigned kHandshakeTimeoutMs = 2000;
constexpr unsigned kReadSliceMs = 100;  // how often the watcher looks at stop and address changes

}  // namespace

Endpoint::Endpoint(std::string port, AddressSource address, EventSink sink, unsigned watchIntervalMs,
                   unsigned replyTimeoutMs)
    : port_(std::move(port)), address_(std::move(address)), sink_(std::move(sink)),
      watchIntervalMs_(watchIntervalMs), replyTimeoutMs_(replyTimeoutMs)
{
}

Endpoint::~Endpoint()
{
    Stop();
}

void Endpoint::Start()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!thread_.joinable()) {
        stop_ = false;
        thread_ = std::thread(&Endpoint::Run, this);
    }
}

void Endpoint::Stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        // Shutting the socket down makes a blocked read return at once instead of at the end of
        // its slice.
        if (socket_ != INVALID_SOCKET)
            shutdown(socket_, SD_BOTH);
    }
    changed_.notify_all();
    // A call from the watcher thread itself cannot join its own thread (join would throw), so it
    // only sets stop_ and lets Run return.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void Endpoint::Pause()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns early on Stop, so a stopping endpoint does not sit out the full interval between
    // connection attempts.
    changed_.wait_for(lock, std::chrono::milliseconds(watchIntervalMs_), [this] { return stop_; });
}

void Endpoint::Run()
{
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_)
                return;
        }
        // The address is asked anew on each attempt, so a changed address takes effect at the next
        // connect.
        net::Address address = address_();
        SOCKET s = net::Connect(address, kConnectTimeoutMs);
        if (s != INVALID_SOCKET && Handshake(s))
            Serve(s, address);
        else
            net::Close(s);
        // Pauses after a lost link as well as after a failed connect, so a refusing endpoint is
        // retried once every watchIntervalMs_.
        Pause();
    }
}

bool Endpoint::Handshake(SOCKET s)
{
    std::vector<uint8_t> hello;
    wire::PutU32(hello, wire::kVersion);
    const char name[] = "KVXCommunication";
    // The payload is the 4-byte version followed by the 16 characters of the name; the terminating
    // zero is left out because sizeof counts it.
    hello.insert(hello.end(), name, name + sizeof name - 1);
    if (net::SendAllWithin(s, wire::Encode(wire::Kind::Hello, 0, hello.data(), hello.size()), kHandshakeTimeoutMs) !=
        net::SendResult::Sent)
        return false;
    wire::FrameParser parser;
    wire::Frame frame;
    // Any first frame other than HelloAck, or no frame within 2000 ms, fails the handshake, and
    // Run then closes the socket.
    return net::ReadFrame(s, parser, frame, kHandshakeTimeoutMs) == net::ReadResult::Frame &&
           frame.kind == wire::Kind::HelloAck;
}

void Endpoint::Serve(SOCKET s, const net::Address& address)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stop may have come between the connect and here; the socket is then closed without an
        // attach event.
        if (stop_) {
            net::Close(s);
            return;
        }
        socket_ = s;
        attached_ = true;
        // opened_ starts false on each new link, so after a reconnect Open must be called again
        // before Exchange succeeds.
        opened_ = false;
        dropping_ = false;
    }
    sink_(Event{kAttach, port_, 0, {}});

    wire::FrameParser parser;
    wire::Frame frame;
    bool open = true;
    int failure = kConnectionClosed;
    while (open) {
        net::ReadResult r = net::ReadFrame(s, parser, frame, kReadSliceMs);
        if (r == net::ReadResult::Frame) {
            open = Dispatch(frame);
        } else if (r == net::ReadResult::Timeout) {
            std::lock_guard<std::mutex> lock(mutex_);
            open = !stop_ && !dropping_;
            // The address is only checked on a slice without a frame; once it differs in IP or
            // port, the loop ends and Run connects to the new address after its pause.
            if (open && AddressChanged(address))
                open = false;
        } else {
            // A reply that is no frame means the stream is lost: the link is dropped and remade.
            failure = r == net::ReadResult::Broken ? kGeneralConnectionError : kConnectionClosed;
            open = false;
        }
    }

    {
        // sendMutex_ is taken before mutex_, and Exchange never holds mutex_ while waiting for
        // sendMutex_; waiting for it holds the close back until a send in progress ends.
        std::lock_guard<std::mutex> sendLock(sendMutex_);
        std::lock_guard<std::mutex> lock(mutex_);
        attached_ = false;
        opened_ = false;
        net::Close(socket_);
        // An exchange still waiting gets the link's failure code: 612 for a broken stream,
        // otherwise 611.
        if (pending_ != nullptr && !pending_->done) {
            pending_->done = true;
            pending_->code = failure;
        }
    }
    changed_.notify_all();
    sink_(Event{kDetach, port_, 0, {}});
}

void Endpoint::DropLinkLocked()
{
    dropping_ = true;   // the watcher closes the link at its next look (kReadSliceMs)
    shutdown(socket_, SD_BOTH);
}

bool Endpoint::AddressChanged(const net::Address& connected)
{
    net::Address now = address_();
    return std::memcmp(now.ip, connected.ip, 4) != 0 || now.port != connected.port;
}

void Endpoint::Finish(int code, Answer answer, uint32_t id)
{
    {
        // pending_ points into the waiting Exchange's stack frame; Exchange clears it under mutex_
        // before returning, so a check under this lock never touches a finished exchange.
        std::lock_guard<std::mutex> lock(mutex_);
        // A reply for a request that already timed out finds no match and is dropped.
        if (pending_ == nullptr || pending_->id != id || pending_->done)
            return;
        pending_->done = true;
        pending_->code = code;
        pending_->answer = std::move(answer);
    }
    changed_.notify_all();
}

bool Endpoint::Dispatch(const wire::Frame& frame)
{
    FrameOutcome outcome = HandleInstrumentFrame(frame, port_);
    switch (outcome.kind) {
    case FrameOutcome::Answered:
        Finish(kOk, std::move(outcome.answer), frame.id);
        return true;
    case FrameOutcome::LinkLost:
        // The waiting exchange gets the frame's error code, and returning false ends Serve's read
        // loop.
        Finish(outcome.code, Answer{}, frame.id);
        return false;
    case FrameOutcome::EventArrived:
        sink_(std::move(outcome.event));
        return true;
    default:
        return true;
    }
}

int Endpoint::Open()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!attached_)
        return kDeviceDisconnected;
    opened_ = true;  // opening an open port again is harmless
    return kOk;
}

int Endpoint::Exchange(wire::Kind kind, const std::vector<uint8_t>& payload, Answer& answer)
{
    // A second caller waits up to replyTimeoutMs_ for the port before getting 604; with 1000 ms,
    // one call may spend up to 1000 ms here, 1000 sending and 1000 awaiting the reply.
    std::unique_lock<std::timed_mutex> exclusive(exchangeMutex_, std::chrono::milliseconds(replyTimeoutMs_));
    if (!exclusive.owns_lock())
        return kPreviousMessageActive;

    Pending pending;
    SOCKET s;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!attached_)
            return kDeviceDisconnected;
        if (!opened_ || dropping_)
            return kConnectionClosed;
        pending.id = nextId_++;
        pending_ = &pending;
        s = socket_;
    }
    net::SendResult sent = net::SendResult::Failed;
    {
        std::lock_guard<std::mutex> sendLock(sendMutex_);
        // The watcher may have closed this link since s was copied; then nothing is sent and sent
        // stays Failed.
        if (s == socket_)
            sent = net::SendAllWithin(s, wire::Encode(kind, pending.id, payload.data(), payload.size()),
                                      replyTimeoutMs_);
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (sent != net::SendResult::Sent) {
        pending_ = nullptr;
        // Part of the frame may be out (the instrument stopped reading), or the socket is
        // broken: the stream cannot be trusted any more, so the link is dropped.
        if (s == socket_)
            DropLinkLocked();
        if (sent == net::SendResult::TimedOut)
            return kConnectionTimeout;
        // If Serve's cleanup already failed this request, its code is returned; otherwise 605
        // while still linked, 611 once detached.
        return pending.done ? pending.code : (attached_ ? kSendError : kConnectionClosed);
    }
    bool answered = changed_.wait_for(lock, std::chrono::milliseconds(replyTimeoutMs_), [&] { return pending.done; });
    // Cleared before the Pending goes out of scope, so a late reply finds no match in Finish
    // instead of writing to it.
    pending_ = nullptr;
    if (!answered)
        return kConnectionTimeout;
    answer = std::move(pending.answer);
    // Can be nonzero: a LinkLost frame or the end of the link sets the code without an answer.
    return pending.code;
}

}  // namespace kvx
