#pragma once
// What the library makes of each frame the instrument sends, and how an answer or an event
// reaches the caller's buffers. Plain C++ without Winsock, so that it is also built natively
// and fuzzed with frames from a hostile instrument.
#include <cstdint>
#include <string>
#include <vector>

#include "event_queue.h"
#include "wire_protocol.h"

namespace kvx {

struct Answer {
    std::vector<uint8_t> payload;  // reply text or bytes; an instrument error as 8 bytes
    bool instrumentError = false;
};

struct FrameOutcome {
    enum Kind { Skip, Answered, LinkLost, EventArrived } kind = Skip;
    int code = 0;          // Answered: 0; LinkLost: the link error code
    Answer answer;         // Answered
    Event event;           // EventArrived
};

// The meaning of one frame from the instrument on `port`: a reply or an instrument error
// answers the request with the frame's id, a link error ends the link, an event is handed
// on, and any other kind is skipped.
FrameOutcome HandleInstrumentFrame(const wire::Frame& frame, const std::string& port);

// An answer copied to the caller as _SendReceive@24 does: a terminated text that must fit
// (with its terminator) or an 8-byte instrument error as it is; 533 with the size needed
// when it does not fit, the buffer then left empty.
int CopyTextAnswer(const Answer& answer, char* reply, int replySize, int* replyLength);
// The same for _SendReceiveBin@36: the bytes as they are.
int CopyBinaryAnswer(const Answer& answer, void* reply, int replySize, int* replyLength);
// An event's data copied to the caller as _waitForEventDataEx@32 does: 533 (and no data)
// when it does not fit.
int CopyEventData(const Event& event, unsigned char* data, int dataSize, int* dataLength);

}  // namespace kvx
