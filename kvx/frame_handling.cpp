/*
 * Turns one frame from the instrument into a FrameOutcome, then copies a finished answer or event
 * into the caller's buffers. HandleInstrumentFrame only reads the frame and fills one outcome. The
 * Copy functions then work on the Answer or Event it produced. Each checks the size before
 * writing, so a buffer that is too small gets only the needed length back.
 */
#include "frame_handling.h"

#include <cstring>

#include "error_codes.h"

namespace kvx {

FrameOutcome HandleInstrumentFrame(const wire::Frame& frame, const std::string& port)
{
    // The outcome starts as Skip, so an unknown kind, or an Event shorter than its 4-byte code,
    // leaves it as Skip.
    FrameOutcome outcome;
    switch (frame.kind) {
    case wire::Kind::XmlReply:
    case wire::Kind::BinReply:
        outcome.kind = FrameOutcome::Answered;
        outcome.answer = Answer{frame.payload, false};
        break;
    case wire::Kind::InstrumentError:
        outcome.kind = FrameOutcome::Answered;
        outcome.answer.instrumentError = true;
        // Sized to 8 before the copy so the memcpy has room; the last 4 bytes are never taken from
        // the frame and stay zero.
        outcome.answer.payload.assign(8, 0);
        // An error frame too short for its code (or empty) gives what it has, zeros after.
        if (!frame.payload.empty())
            std::memcpy(outcome.answer.payload.data(), frame.payload.data(),
                        frame.payload.size() < 4 ? frame.payload.size() : 4);
        break;
    case wire::Kind::LinkError:
        outcome.kind = FrameOutcome::LinkLost;
        // A link error with fewer than 4 bytes carries no code of its own, so it is reported as
        // kConnectionClosed.
        outcome.code = frame.payload.size() >= 4 ? static_cast<int>(wire::GetU32(frame.payload.data()))
                                                 : kConnectionClosed;
        break;
    case wire::Kind::Event:
        if (frame.payload.size() >= 4) {
            outcome.kind = FrameOutcome::EventArrived;
            // The first 4 bytes are the event code and the rest becomes its data; a frame of
            // exactly 4 bytes gives an event with empty data.
            outcome.event = Event{kInstrumentEvent, port, wire::GetU32(frame.payload.data()),
                                  std::vector<uint8_t>(frame.payload.begin() + 4, frame.payload.end())};
        }
        break;
    default:
        break;  // kinds of later protocol versions are skipped
    }
    return outcome;
}

int CopyTextAnswer(const Answer& answer, char* reply, int replySize, int* replyLength)
{
    // A text reply needs room for its terminator; an instrument error is 8 bytes as they are.
    size_t needed = answer.payload.size() + (answer.instrumentError ? 0 : 1);
    // A 5-byte text needs 6 bytes: with a replySize of 5 this fails and replyLength is set to 6.
    if (needed > static_cast<size_t>(replySize)) {
        *replyLength = static_cast<int>(needed);
        return kBufferTooSmall;
    }
    if (!answer.payload.empty())
        std::memcpy(reply, answer.payload.data(), answer.payload.size());
    if (!answer.instrumentError)
        reply[answer.payload.size()] = '\0';
    *replyLength = static_cast<int>(answer.payload.size());
    return kOk;
}

int CopyBinaryAnswer(const Answer& answer, void* reply, int replySize, int* replyLength)
{
    if (answer.payload.size() > static_cast<size_t>(replySize)) {
        *replyLength = static_cast<int>(answer.payload.size());
        return kBufferTooSmall;
    }
    if (!answer.payload.empty())
        std::memcpy(reply, answer.payload.data(), answer.payload.size());
    *replyLength = static_cast<int>(answer.payload.size());
    return kOk;
}

int CopyEventData(const Event& event, unsigned char* data, int dataSize, int* dataLength)
{
    if (event.data.empty())
        return kOk;
    // A null data pointer or a negative size counts as too small, and dataLength is left as the
    // caller last set it.
    if (data == nullptr || dataSize < 0 || event.data.size() > static_cast<size_t>(dataSize))
        return kBufferTooSmall;  // the event is reported without its data
    std::memcpy(data, event.data.data(), event.data.size());
    *dataLength = static_cast<int>(event.data.size());
    return kOk;
}

}  // namespace kvx
