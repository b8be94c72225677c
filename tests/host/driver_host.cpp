/*
 * Loads Corvane32.dll after SetDllDirectoryA has put the chosen library folder on the DLL search
 * path, then binds its exports. The destructor frees the DLL and restores the default search
 * order.
 */
#include "driver_host.h"
#include "support/test_paths.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::string CommLibraryFolder()
{
    char folder[MAX_PATH] = "";
    DWORD n = GetEnvironmentVariableA("CORVANE_TEST_LIBRARY_DIR", folder, sizeof folder);
    // An unset variable, or one too long for the buffer, falls back to CORVANE_BIN_DIR.
    return n > 0 && n < sizeof folder ? std::string(folder, n) : std::string(CORVANE_BIN_DIR);
}

const char* SurrogateLibraryFolder()
{
#ifdef _WIN64
    return CORVANE_X86_BIN_DIR;
#else
    return CORVANE_BIN_DIR;
#endif
}

DriverHost::DriverHost(bool withCommLibrary)
    : DriverHost(withCommLibrary ? CommLibraryFolder().c_str() : nullptr)
{
}

DriverHost::DriverHost(const char* libraryFolder) : DriverHost(ExecutableDirectory() + "\\Corvane32.dll", libraryFolder) {}

DriverHost::DriverHost(const std::string& driverFile, const char* libraryFolder)
{
    SetDllDirectoryA(libraryFolder);
    module_ = LoadLibraryA(driverFile.c_str());
    if (!module_)
        throw std::runtime_error("Corvane32.dll did not load");
    BindAll(module_);
}

DriverHost::~DriverHost()
{
    FreeLibrary(module_);
    SetDllDirectoryA(nullptr);
}
