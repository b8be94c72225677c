// A host that shares its process with MinGW's shared runtime, libgcc_s_dw2-1.dll (libgcc_s_seh-1.dll
// in 64-bit Windows), as a host
// built with MinGW and a shared runtime does (a Qt application, say), and lets the driver
// throw and catch an exception inside itself. The order of loading is the argument:
//   RuntimeFirst       the runtime, then the driver
//   DriverFirst        the driver, then the runtime
//   RuntimeLetGoFirst  the runtime, then the driver, then the runtime let go again
//   DriverReloaded     the runtime, then the driver, the driver unloaded and loaded again
// Both come from this program's folder: the toolchain's runtime and a test build of the
// driver with one export whose body throws. Each step prints one line; the exit code is 0
// when every step went through. A host ended by std::terminate prints no further line.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Corvane32.h"
#include "child_host_steps.h"

namespace {

constexpr char kRuntime[] = CORVANE_MINGW_RUNTIME_DLL;
constexpr int kCaughtByTheFrame = -1;
using ThrowInside = int(__cdecl*)();
using GetSpecDescr = CORVANE_FN_spGetSpecDescr;

const char* Presence(const char* module)
{
    return GetModuleHandleA(module) ? "loaded" : "gone";
}

} // namespace

int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc != 2)
        return Fail("usage: mingw_runtime_host RuntimeFirst|DriverFirst|RuntimeLetGoFirst|DriverReloaded");
    const std::string order = argv[1];
    const std::string runtimePath = ProgramFolder() + "\\" + kRuntime;
    const std::string driverPath = ProgramFolder() + "\\Corvane32.dll";

    HMODULE runtime = nullptr;
    HMODULE driver = nullptr;
    if (order == "DriverFirst") {
        driver = LoadLibraryA(driverPath.c_str());
        runtime = LoadLibraryA(runtimePath.c_str());
    } else {
        runtime = LoadLibraryA(runtimePath.c_str());
        driver = LoadLibraryA(driverPath.c_str());
    }
    if (!runtime || !driver)
        return Fail("loading the runtime and the driver");
    if (order == "RuntimeLetGoFirst") {
        FreeLibrary(runtime);
        runtime = nullptr;
    }
    if (order == "DriverReloaded") {
        // The first image's registrations went with it; the second must make its own, and
        // none of the first may be left pointing into memory that is gone.
        FreeLibrary(driver);
        if (GetModuleHandleA("Corvane32.dll"))
            return Fail("unloading the driver");
        driver = LoadLibraryA(driverPath.c_str());
        if (!driver)
            return Fail("loading the driver again");
    }
    std::printf("runtime at the throw: %s\n", Presence(kRuntime));

    auto throwInside = reinterpret_cast<ThrowInside>(reinterpret_cast<void*>(GetProcAddress(driver, "CorvaneTestThrowInside")));
    auto getSpecDescr = reinterpret_cast<GetSpecDescr>(reinterpret_cast<void*>(GetProcAddress(driver, "spGetSpecDescr")));
    if (!throwInside || !getSpecDescr)
        return Fail("binding the exports");
    // Twice: libgcc sorts a registered table at the first search of it.
    bool caught = throwInside() == kCaughtByTheFrame;
    caught = throwInside() == kCaughtByTheFrame && caught;
    std::printf("thrown inside the driver and caught there: %s\n", caught ? "yes" : "no");
    SpecDescr descr{};
    getSpecDescr(&descr);
    std::printf("the driver still answers: %s\n", descr.points == 31 ? "yes" : "no");

    FreeLibrary(driver);
    if (runtime)
        FreeLibrary(runtime);
    std::printf("host ends\n");
    return 0;
}
