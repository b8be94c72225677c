// The surrogate process that runs the communication library for the driver
// (CorvaneKvxBridge32.exe), and its two channels: one for the host's threads, one for the
// event thread, so that the event thread's blocking wait never holds up a call of the host's
// (cancelling that wait among them).
#pragma once
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "channel_codec.h"

namespace bridge {
class PipeChannel;
}

class KvxSurrogate {
public:
    enum class Channel { Host, Event };

    KvxSurrogate();
    // Stops the surrogate if it still runs.
    ~KvxSurrogate();
    KvxSurrogate(const KvxSurrogate&) = delete;
    KvxSurrogate& operator=(const KvxSurrogate&) = delete;

    // Starts program, accepts it on both pipes and has it load the library at libraryPath.
    // False when it did not come up; failure then says why (for the operator). A library it
    // loaded but that lacks a function comes back in ack with the function's name.
    bool Start(const std::string& program, const std::string& libraryPath, bridge::HelloAck& ack, std::string& failure);

    // One call on a channel, one at a time per channel. False when the channel has ended: the
    // surrogate ended or is ended now (it broke the channel, or did not answer within the
    // ceiling; the event channel's wait has none).
    bool Call(Channel channel, const bridge::Call& call, bridge::Return& result);

    // "Bye", a bounded wait for the process to end, then termination.
    void Stop();
    bool Ended() const { return ended_; }

private:
    struct Lane {
        std::mutex turn;
        std::unique_ptr<bridge::PipeChannel> pipe;
        uint32_t nextId = 1;
    };

    bool Launch(const std::string& program, const std::string& pipeName, std::string& failure);
    bool Greet(const std::string& libraryPath, bridge::HelloAck& ack, std::string& failure);
    void End(const char* why);
    void Log(const char* text);

    HANDLE process_ = nullptr;
    HANDLE job_ = nullptr;
    DWORD processId_ = 0;
    Lane host_;
    Lane event_;
    std::atomic<bool> ended_{false};
};
