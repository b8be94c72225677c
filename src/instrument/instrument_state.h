// Module-wide state of the instrument subsystem, shared by the host thread and the
// event thread. Flags written by one thread and polled by the other are atomic.
#pragma once
#include <windows.h>
#include <atomic>

extern HMODULE hCommLibrary;            // KVXCommunication.dll, null when not loaded
extern std::atomic<int> bEmulator;      // 1 when the maker's emulator runs
extern std::atomic<int> bAttached;      // set by the attach event
extern std::atomic<int> bDetached;      // set by the detach event
extern std::atomic<int> bAttachUnderway; // 1 while the event thread confirms an attach
extern char szPortName[128];            // port text of the current link, e.g. "USB0"
extern unsigned char abEventData[32768];
