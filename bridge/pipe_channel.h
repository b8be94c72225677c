#pragma once
// One end of the library bridge's channel: a named pipe opened for overlapped I/O that
// carries the channel's frames. Every wait is on the pipe and on the peer process at once,
// so a peer that ends never leaves a wait behind; a wait may have a ceiling besides.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "channel_codec.h"

namespace bridge {

class PipeChannel {
public:
    enum class Result { Ok, PeerEnded, TimedOut, Broken };

    PipeChannel() = default;
    // Takes the pipe; the peer's process handle stays its owner's and must outlive this.
    PipeChannel(HANDLE pipe, HANDLE peerProcess);
    ~PipeChannel();
    PipeChannel(const PipeChannel&) = delete;
    PipeChannel& operator=(const PipeChannel&) = delete;

    bool IsOpen() const { return pipe_ != INVALID_HANDLE_VALUE; }
    Result Send(Kind kind, uint32_t id, const std::vector<uint8_t>& payload, DWORD ceilingMs);
    // Bytes as they are, framed or not.
    Result SendBytes(const std::vector<uint8_t>& bytes, DWORD ceilingMs);
    // One whole frame; Broken as well for a frame that breaks the channel's framing.
    Result Receive(wire::Frame& frame, DWORD ceilingMs);
    // Cancels what is pending and closes the pipe.
    void Close();

private:
    Result Finish(OVERLAPPED& io, BOOL started, DWORD& transferred, DWORD ceilingMs);

    HANDLE pipe_ = INVALID_HANDLE_VALUE;
    HANDLE peer_ = nullptr;
    HANDLE event_ = nullptr;
    wire::FrameParser parser_ = MakeFrameParser();
    std::vector<uint8_t> chunk_ = std::vector<uint8_t>(64 * 1024);
};

// The milliseconds left of a ceiling started at `start`; INFINITE stays INFINITE.
DWORD Remaining(DWORD start, DWORD ceilingMs);

}  // namespace bridge
