// libFuzzer target for the communication library's handling of what a hostile instrument
// sends: a byte stream split at an input-chosen point is parsed into frames, and each frame
// is handled as the library handles it; answers and events are copied into callers' buffers
// of input-chosen sizes, as _SendReceive@24, _SendReceiveBin@36 and _waitForEventDataEx@32
// copy them. ASan watches every copy.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "error_codes.h"
#include "frame_handling.h"
#include "wire_protocol.h"

namespace {

// A buffer exactly `size` bytes long, so that ASan sees a write past it.
void CheckAnswerCopies(const kvx::Answer& answer, size_t size)
{
    std::vector<char> text(size);
    int length = -1;
    int r = kvx::CopyTextAnswer(answer, text.data(), static_cast<int>(text.size()), &length);
    if (r == kvx::kOk && !answer.instrumentError && text[static_cast<size_t>(length)] != '\0')
        std::abort();   // a text answer is always terminated
    if (r == kvx::kBufferTooSmall && static_cast<size_t>(length) <= size)
        std::abort();   // "too small" names the size needed
    std::vector<unsigned char> bytes(size);
    kvx::CopyBinaryAnswer(answer, bytes.data(), static_cast<int>(bytes.size()), &length);
}

void CheckEventCopy(const kvx::Event& event, size_t size)
{
    std::vector<unsigned char> data(size);
    int length = 0;
    int r = kvx::CopyEventData(event, data.data(), static_cast<int>(data.size()), &length);
    if (r == kvx::kOk && static_cast<size_t>(length) != event.data.size())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    size_t bufferSize = 1 + data[0] * 131 % 5120;   // from tiny to the identity reply's 5120 bytes
    size_t split = data[1];
    data += 2;
    size -= 2;
    wire::FrameParser parser;
    split = size ? split % size : 0;
    parser.Feed(data, split);
    parser.Feed(data + split, size - split);
    wire::Frame frame;
    while (parser.Next(frame) == wire::FrameParser::Status::Ready) {
        kvx::FrameOutcome outcome = kvx::HandleInstrumentFrame(frame, "TCPIP0");
        if (outcome.kind == kvx::FrameOutcome::Answered) {
            CheckAnswerCopies(outcome.answer, bufferSize);
            CheckAnswerCopies(outcome.answer, 32768);
        } else if (outcome.kind == kvx::FrameOutcome::EventArrived) {
            CheckEventCopy(outcome.event, bufferSize);
            CheckEventCopy(outcome.event, 32768);
        }
    }
    return 0;
}
