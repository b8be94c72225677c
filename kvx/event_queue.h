#pragma once
// Events waiting for the host's event wait: attach, detach and instrument events.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace kvx {

struct Event {
    int kind = 0;
    std::string port;
    uint32_t code = 0;
    std::vector<uint8_t> data;
};

class EventQueue {
public:
    static constexpr size_t kCapacity = 256;

    // A full queue drops its oldest event: a host that never waits must not grow memory.
    void Push(Event event);
    // Blocks until an event whose kind is in the mask arrives (true) or a cancel (false).
    // A cancel with nobody waiting is kept for the next wait, so a cancel that races a
    // thread about to wait still ends that wait.
    bool Wait(int kinds, Event& out);
    void Cancel();
    // Empties the queue, ends every wait and forgets a kept cancel.
    void Reset();

private:
    bool TakeMatching(int kinds, Event& out);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Event> events_;
    unsigned cancelGeneration_ = 0;
    bool cancelKept_ = false;
    int waiters_ = 0;
    // A host may terminate a thread blocked in Wait; a reset forgets such waiters so the
    // count cannot stay wrong for the next initialisation.
    unsigned resetGeneration_ = 0;
};

}  // namespace kvx
