// A host that opens the driver, tells the test so through a named event, and then only waits:
// the test ends it from outside, as a user or a crash ends a colour application.
#include <windows.h>

#include <cstdio>
#include <string>

#include "child_host_steps.h"
#include "driver_binding.h"
#include "init_buffers.h"

// held_host <folder of the communication library> <name of the event to set once open>
int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc != 3)
        return Fail("usage: held_host LIBRARY_FOLDER EVENT_NAME");
    SetDllDirectoryA(argv[1]);
    DriverExports sp;
    InitBuffers session;
    HMODULE driver = LoadLibraryA((ProgramFolder() + "\\Corvane32.dll").c_str());
    if (!driver)
        return Fail("load");
    sp.BindAll(driver);
    if (CallInitialize(sp, session) != 1)
        return Fail("spInitialize");
    HANDLE open = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    if (!open || !SetEvent(open))
        return Fail("telling the test");
    std::printf("open\n");
    // Ended from outside; the bound only keeps a forgotten host from running on.
    WaitForSingleObject(GetCurrentProcess(), 120000);
    return 0;
}
