// A surrogate program that greets the driver as the real one does and then answers its first
// call wrongly, as CORVANE_FAKE_BRIDGE says: "malformed" (bytes that are no frame),
// "wrong-id" (the answer to another call), "wrong-kind" (a frame that is no answer) or
// "silent" (no answer at all, as a surrogate whose library hangs). Built
// as CorvaneKvxBridge32.exe in a folder of its own; never shipped.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "channel_codec.h"
#include "pipe_channel.h"
#include "pipe_endpoints.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    std::string name = argv[1];
    DWORD driverId = static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10));
    HANDLE driver = OpenProcess(SYNCHRONIZE, FALSE, driverId);
    bridge::PipeChannel calls(bridge::OpenServerPipe(name + ".calls", driverId), driver);
    bridge::PipeChannel events(bridge::OpenServerPipe(name + ".events", driverId), driver);
    wire::Frame frame;
    bridge::Hello hello;
    if (calls.Receive(frame, 30000) != bridge::PipeChannel::Result::Ok || !bridge::DecodeHello(frame.payload, hello))
        return 2;
    bridge::HelloAck ack;
    ack.processId = GetCurrentProcessId();
    ack.libraryPath = hello.libraryPath;
    calls.Send(bridge::Kind::HelloAck, frame.id, bridge::EncodeHelloAck(ack), 30000);

    char how[32] = "";
    GetEnvironmentVariableA("CORVANE_FAKE_BRIDGE", how, sizeof how);
    if (calls.Receive(frame, 30000) != bridge::PipeChannel::Result::Ok)
        return 2;
    bridge::Return answer;
    std::vector<uint8_t> payload = bridge::EncodeReturn(answer);
    if (std::string(how) == "silent") {
        // Until the driver gives up on it and ends it.
        WaitForSingleObject(driver, INFINITE);
        return 0;
    }
    if (std::string(how) == "wrong-id") {
        calls.Send(bridge::Kind::Return, frame.id + 1, payload, 30000);
    } else if (std::string(how) == "wrong-kind") {
        calls.Send(bridge::Kind::HelloAck, frame.id, bridge::EncodeHelloAck(ack), 30000);
    } else {
        // A frame of another protocol: its magic number is not the channel's.
        calls.SendBytes(wire::EncodeText(wire::Kind::XmlReply, frame.id, "<Reply/>"), 30000);
    }
    // Until the driver lets go.
    calls.Receive(frame, 60000);
    return 0;
}
