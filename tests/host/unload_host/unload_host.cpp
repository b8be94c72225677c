// A host that unloads the driver while an instrument is open, without spClose: it serves its
// messages while the instrument sends an event, loads the driver again, measures, closes, and
// at last ends with a session left open. Each step prints one line; the exit code is 0 when
// every step went through.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "child_host_steps.h"
#include "driver_binding.h"
#include "init_buffers.h"
#include "sim_control.h"

namespace {

constexpr DWORD kEventTimeoutMs = 30000;

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Serves this thread's messages until the file holds the text; woken by changes of its folder.
bool PumpUntilLogged(const std::string& path, const std::string& text)
{
    std::string folder = path.substr(0, path.find_last_of('\\'));
    HANDLE change = FindFirstChangeNotificationA(folder.c_str(), FALSE,
                                                 FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
    if (change == INVALID_HANDLE_VALUE)
        return false;
    DWORD start = GetTickCount();
    bool found = false;
    while (!(found = ReadText(path).find(text) != std::string::npos) && GetTickCount() - start < kEventTimeoutMs) {
        if (MsgWaitForMultipleObjects(1, &change, FALSE, kEventTimeoutMs, QS_ALLINPUT) == WAIT_OBJECT_0)
            FindNextChangeNotification(change);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    FindCloseChangeNotification(change);
    return found;
}

HMODULE LoadDriver(const std::string& path, DriverExports& sp)
{
    HMODULE driver = LoadLibraryA(path.c_str());
    if (driver)
        sp.BindAll(driver);
    return driver;
}

const char* Presence(const std::string& driverPath)
{
    return GetModuleHandleA(driverPath.c_str()) ? "still loaded" : "gone";
}

} // namespace

// unload_host <folder of the communication library> <the driver's log file>
int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc != 3)
        return Fail("usage: unload_host LIBRARY_FOLDER LOG_FILE");
    SetDllDirectoryA(argv[1]);
    const std::string driverPath = ProgramFolder() + "\\Corvane32.dll";
    const std::string logPath = argv[2];

    DriverExports sp;
    InitBuffers session;
    HMODULE driver = LoadDriver(driverPath, sp);
    if (!driver || CallInitialize(sp, session) != 1)
        return Fail("first spInitialize");
    FreeLibrary(driver);
    std::printf("unloaded without spClose; driver %s\n", Presence(driverPath));

    // The event thread returns from the library's wait into the driver's code.
    if (!simctl::SimControl().Ok("event 0x8000019B"))
        return Fail("instrument event");
    if (!PumpUntilLogged(logPath, "Event: Busy"))
        return Fail("the event was not handled");

    driver = LoadDriver(driverPath, sp);
    if (!driver)
        return Fail("second load");
    std::printf("spInitialize again: %d\n", static_cast<int>(CallInitialize(sp, session)));
    simctl::SimControl instrument;
    float spectrum[31] = {0};
    bool measured = instrument.Ok("tile black") && sp.spSilentBlackCalibration() == 1 &&
                    instrument.Ok("tile white") && sp.spSilentWhiteCalibration() != 0 &&
                    sp.spMeasure(nullptr, spectrum) == 1 && spectrum[15] > 0.5f;
    std::printf("measured: %s\n", measured ? "yes" : "no");
    std::printf("spClose: %d\n", static_cast<int>(sp.spClose()));
    std::printf("spInitialize after spClose: %d\n", static_cast<int>(CallInitialize(sp, session)));
    sp.spClose();
    FreeLibrary(driver);
    std::printf("closed and unloaded; driver %s\n", Presence(driverPath));

    // The process ends while a session is open and the host has let the driver go.
    driver = LoadDriver(driverPath, sp);
    if (!driver || CallInitialize(sp, session) != 1)
        return Fail("last spInitialize");
    FreeLibrary(driver);
    std::printf("ending with a session open\n");
    return 0;
}
