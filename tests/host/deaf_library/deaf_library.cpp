// A communication library whose instrument never reports and whose event wait does not hear
// the cancel: the driver's event thread stays in the wait, and closing has to terminate it.
#include <windows.h>

namespace {
HANDLE NeverSet()
{
    static HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    return event;
}
} // namespace

extern "C" {
__stdcall int enableTcp() { return 0; }
__stdcall int init(const char*, const char*) { return 0; }
__stdcall int deInit() { return 0; }
__stdcall int registerEvent(unsigned) { return 0; }
__stdcall int waitForEvent(int, int*, char*, int, unsigned*, unsigned char*, int, int*)
{
    WaitForSingleObject(NeverSet(), INFINITE);
    return -1;
}
__stdcall int cancelWait() { return 0; }   // not heard
__stdcall int initConnection(const char*) { return -1; }
__stdcall int setIpRange(const unsigned char*) { return 0; }
__stdcall int sendReceive(const char*, const char*, int, char*, int, int* replyLength)
{
    *replyLength = 0;
    return -1;
}
__stdcall int sendReceiveBin(const char*, const void*, int, void*, int, int* replyLength, int, int, int)
{
    *replyLength = 0;
    return -1;
}
}
