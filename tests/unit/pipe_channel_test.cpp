// The library bridge's pipe channel when the other end has closed its pipe: whichever end it
// was and whatever this end does next, the channel reports the peer's end, not a broken
// channel (the driver's log and its handling of the surrogate's end depend on telling them
// apart). No peer process is given, so only what the pipe itself says counts.
#include <gtest/gtest.h>

#include "pipe_channel.h"

#include <memory>
#include <string>

namespace {

struct PipePair {
    HANDLE server = INVALID_HANDLE_VALUE;
    HANDLE client = INVALID_HANDLE_VALUE;
};

PipePair OpenPair()
{
    static int serial = 0;
    std::string name = "\\\\.\\pipe\\corvane-channel-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(++serial);
    PipePair pair;
    pair.server = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                   PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                                   4096, 4096, 0, nullptr);
    pair.client = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OVERLAPPED, nullptr);
    return pair;
}

enum class Closing { Client, Server };
enum class Next { Send, Receive };

struct Case {
    const char* name;
    Closing closing;
    Next next;
};

const Case kCases[] = {
    {"the driver sends after the surrogate closed", Closing::Client, Next::Send},
    {"the driver reads after the surrogate closed", Closing::Client, Next::Receive},
    {"the surrogate sends after the driver closed", Closing::Server, Next::Send},
    {"the surrogate reads after the driver closed", Closing::Server, Next::Receive},
};

}  // namespace

TEST(PipeChannel, AClosedPeerIsReportedAsEndedNotBroken)
{
    for (const Case& c : kCases) {
        PipePair pair = OpenPair();
        ASSERT_NE(INVALID_HANDLE_VALUE, pair.server) << c.name;
        ASSERT_NE(INVALID_HANDLE_VALUE, pair.client) << c.name;
        HANDLE mine = c.closing == Closing::Client ? pair.server : pair.client;
        HANDLE theirs = c.closing == Closing::Client ? pair.client : pair.server;
        std::unique_ptr<bridge::PipeChannel> channel(new bridge::PipeChannel(mine, nullptr));
        CloseHandle(theirs);
        bridge::PipeChannel::Result r;
        if (c.next == Next::Send) {
            r = channel->Send(bridge::Kind::Call, 1, {1, 2, 3}, 5000);
        } else {
            wire::Frame frame;
            r = channel->Receive(frame, 5000);
        }
        EXPECT_EQ(bridge::PipeChannel::Result::PeerEnded, r) << c.name;
    }
}
