// Serving window messages while the driver waits, so the host's windows stay alive.
#pragma once
#include <atomic>
#include <cstdint>
#include <windows.h>

constexpr DWORD kPumpStepMs = 10;

// Sleeps one step, then dispatches pending messages of the calling thread (at most 101),
// sleeping one step after each.
void PumpMessages(DWORD sleepMs = kPumpStepMs);

// Waits ms milliseconds with the wait cursor, pumping messages; bWaiting is 1 meanwhile.
// ms == 0 only restores the cursor and clears bWaiting.
void WaitWithMessages(DWORD ms, std::atomic<int32_t>& bWaiting);
