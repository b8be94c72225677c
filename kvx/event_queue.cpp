/*
 * Holds events for the host's wait in arrival order. Push appends and wakes every waiter, and Wait
 * takes the first event that matches its kinds mask. Cancel and Reset end waits by bumping
 * cancelGeneration_, which each waiter compares with the value it saw on entry.
 */
#include "event_queue.h"

namespace kvx {

void EventQueue::Push(Event event)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // With 256 queued, the 257th push drops the oldest.
        if (events_.size() >= kCapacity)
            events_.pop_front();
        events_.push_back(std::move(event));
    }
    changed_.notify_all();
}

bool EventQueue::TakeMatching(int kinds, Event& out)
{
    for (auto it = events_.begin(); it != events_.end(); ++it) {
        // Example: kinds 3 takes attach or detach and leaves instrument events (4) queued.
        if ((it->kind & kinds) != 0) {
            out = std::move(*it);
            events_.erase(it);
            return true;
        }
    }
    return false;
}

bool EventQueue::Wait(int kinds, Event& out)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (cancelKept_) {
        cancelKept_ = false;
        return false;
    }
    unsigned generation = cancelGeneration_;
    unsigned resetGeneration = resetGeneration_;
    ++waiters_;
    bool got = false;
    // The cancel test comes first, so a cancel ends the wait even while a matching event is
    // queued.
    changed_.wait(lock, [&] { return cancelGeneration_ != generation || (got = TakeMatching(kinds, out)); });
    // A Reset during this wait zeroed waiters_, so this waiter must not count itself off again.
    if (resetGeneration == resetGeneration_)
        --waiters_;
    return got;
}

void EventQueue::Cancel()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++cancelGeneration_;
        if (waiters_ == 0)
            cancelKept_ = true;
    }
    changed_.notify_all();
}

void EventQueue::Reset()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.clear();
        ++cancelGeneration_;
        ++resetGeneration_;
        waiters_ = 0;
        cancelKept_ = false;
    }
    changed_.notify_all();
}

}  // namespace kvx
