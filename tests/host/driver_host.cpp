#include "driver_host.h"
#include "support/test_paths.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

DriverHost::DriverHost(bool withCommLibrary) : DriverHost(withCommLibrary ? CORVANE_BIN_DIR : nullptr) {}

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
