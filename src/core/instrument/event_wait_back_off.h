// How long the event thread pauses after a library event wait that failed: a wait that
// fails at once (the library not initialised, or broken) must not be asked again in a
// tight loop at full CPU. The pause doubles from the first to the longest and starts over
// after a wait that succeeded.
#pragma once

class EventWaitBackOff {
public:
    static constexpr unsigned kFirstMs = 10;
    static constexpr unsigned kLongestMs = 1000;

    unsigned Next()
    {
        unsigned pause = next_;
        next_ = next_ >= kLongestMs / 2 ? kLongestMs : next_ * 2;
        return pause;
    }
    void Reset() { next_ = kFirstMs; }

private:
    unsigned next_ = kFirstMs;
};
