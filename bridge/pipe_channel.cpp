#include "pipe_channel.h"

namespace bridge {

DWORD Remaining(DWORD start, DWORD ceilingMs)
{
    if (ceilingMs == INFINITE)
        return INFINITE;
    DWORD spent = GetTickCount() - start;
    return spent >= ceilingMs ? 0 : ceilingMs - spent;
}

PipeChannel::PipeChannel(HANDLE pipe, HANDLE peerProcess)
    : pipe_(pipe), peer_(peerProcess), event_(CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
}

PipeChannel::~PipeChannel()
{
    Close();
    if (event_)
        CloseHandle(event_);
}

void PipeChannel::Close()
{
    if (pipe_ == INVALID_HANDLE_VALUE)
        return;
    CancelIoEx(pipe_, nullptr);
    CloseHandle(pipe_);
    pipe_ = INVALID_HANDLE_VALUE;
}

// The errors a pipe gives once the process at its other end has closed it, whether the operation
// was pending then or started afterwards (a write then finds the pipe "being closed").
static bool PeerClosedThePipe(DWORD error)
{
    return error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED;
}

// Waits for the started operation, the peer's end or the ceiling, whichever comes first. An
// operation that did not complete is cancelled and waited for, so that the system never writes
// into the OVERLAPPED after this returns. One that completed at once needs no wait: most writes
// and every read of a reply already there, each a round trip to the system saved per frame.
PipeChannel::Result PipeChannel::Finish(OVERLAPPED& io, BOOL started, DWORD& transferred, DWORD ceilingMs)
{
    if (started)
        return GetOverlappedResult(pipe_, &io, &transferred, FALSE) ? Result::Ok : Result::Broken;
    if (GetLastError() != ERROR_IO_PENDING)
        return PeerClosedThePipe(GetLastError()) ? Result::PeerEnded : Result::Broken;
    HANDLE waits[2] = {event_, peer_};
    DWORD woke = WaitForMultipleObjects(peer_ ? 2 : 1, waits, FALSE, ceilingMs);
    if (woke != WAIT_OBJECT_0)
        CancelIoEx(pipe_, &io);
    if (GetOverlappedResult(pipe_, &io, &transferred, TRUE))
        return Result::Ok;
    if (woke == WAIT_TIMEOUT)
        return Result::TimedOut;
    DWORD error = GetLastError();
    return woke == WAIT_OBJECT_0 + 1 || PeerClosedThePipe(error) ? Result::PeerEnded : Result::Broken;
}

PipeChannel::Result PipeChannel::Send(Kind kind, uint32_t id, const std::vector<uint8_t>& payload, DWORD ceilingMs)
{
    return SendBytes(EncodeFrame(kind, id, payload), ceilingMs);
}

PipeChannel::Result PipeChannel::SendBytes(const std::vector<uint8_t>& bytes, DWORD ceilingMs)
{
    if (!IsOpen())
        return Result::Broken;
    DWORD start = GetTickCount();
    size_t sent = 0;
    while (sent < bytes.size()) {
        OVERLAPPED io = {};
        io.hEvent = event_;
        ResetEvent(event_);
        DWORD n = 0;
        BOOL started = WriteFile(pipe_, bytes.data() + sent, static_cast<DWORD>(bytes.size() - sent), nullptr, &io);
        Result r = Finish(io, started, n, Remaining(start, ceilingMs));
        if (r != Result::Ok)
            return r;
        sent += n;
    }
    return Result::Ok;
}

PipeChannel::Result PipeChannel::Receive(wire::Frame& frame, DWORD ceilingMs)
{
    if (!IsOpen())
        return Result::Broken;
    DWORD start = GetTickCount();
    for (;;) {
        switch (parser_.Next(frame)) {
        case wire::FrameParser::Status::Ready:
            return Result::Ok;
        case wire::FrameParser::Status::Error:
            return Result::Broken;
        case wire::FrameParser::Status::NeedMore:
            break;
        }
        OVERLAPPED io = {};
        io.hEvent = event_;
        ResetEvent(event_);
        DWORD n = 0;
        BOOL started = ReadFile(pipe_, chunk_.data(), static_cast<DWORD>(chunk_.size()), nullptr, &io);
        Result r = Finish(io, started, n, Remaining(start, ceilingMs));
        if (r != Result::Ok)
            return r;
        parser_.Feed(chunk_.data(), n);
    }
}

}  // namespace bridge
