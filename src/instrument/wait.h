// Serving window messages while the driver waits, so the host's windows stay alive.
#pragma once
#include <atomic>
#include <cstdint>
#include <windows.h>

// Sleeps 10 ms, then dispatches pending messages of the calling thread (at most 101),
// sleeping 10 ms after each.
void PumpMessages();

// Waits ms milliseconds with the wait cursor, pumping messages; bWaiting is 1 meanwhile.
// ms == 0 only restores the cursor and clears bWaiting.
void WaitWithMessages(DWORD ms, std::atomic<int32_t>& bWaiting);
