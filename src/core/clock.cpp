/*
 * Holds the active clock in an atomic function pointer, so a test can swap it while other threads
 * read it.
 */
#include "core/clock.h"

#include <atomic>
#include <ctime>

namespace {
int64_t RealClock()
{
    return static_cast<int64_t>(std::time(nullptr));
}
std::atomic<ClockFunction> currentClock{&RealClock};
} // namespace

int64_t NowSeconds()
{
    return currentClock.load()();
}

void SetClockForTesting(ClockFunction clock)
{
    currentClock = clock ? clock : &RealClock;
}
