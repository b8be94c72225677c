/*
 * Defines the module-wide instrument state declared in the header, all starting zeroed or null.
 */
#include "instrument/instrument_state.h"

HMODULE hCommLibrary = nullptr;
std::atomic<int> bEmulator{0};
std::atomic<int> bAttached{0};
std::atomic<int> bDetached{0};
std::atomic<int> bAttachUnderway{0};
char szPortName[128] = {0};
unsigned char abEventData[32768] = {0};
