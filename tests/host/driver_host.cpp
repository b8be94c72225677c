#include "driver_host.h"
#include "support/test_paths.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

DriverHost::DriverHost(bool withCommLibrary) : DriverHost(withCommLibrary ? CORVANE_BIN_DIR : nullptr) {}

DriverHost::DriverHost(const char* libraryFolder)
{
    SetDllDirectoryA(libraryFolder);
    module_ = LoadLibraryA((ExecutableDirectory() + "\\Corvane32.dll").c_str());
    if (!module_)
        throw std::runtime_error("Corvane32.dll did not load");
    BindAll(module_);
}

DriverHost::~DriverHost()
{
    FreeLibrary(module_);
    SetDllDirectoryA(nullptr);
}

int32_t CallInitialize(const DriverHost& host, InitBuffers& b)
{
    return host.spInitialize(b.port, b.serial, b.name, b.firmware, &b.params, &b.descr);
}

namespace {
bool GetEnv(const char* name, std::string* value)
{
    char buffer[4096];
    DWORD n = GetEnvironmentVariableA(name, buffer, sizeof buffer);
    if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
        return false;
    value->assign(buffer, n < sizeof buffer ? n : 0);
    return true;
}

std::string FreshFolder()
{
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    char name[MAX_PATH];
    GetTempFileNameA(base, "cvl", 0, name);   // creates a unique file; use its name as a folder
    DeleteFileA(name);
    CreateDirectoryA(name, nullptr);
    return name;
}
} // namespace

LogEnvironment::LogEnvironment(const char* level)
    : folder_(FreshFolder())
{
    hadTemp_ = GetEnv("TEMP", &oldTemp_);
    hadLevel_ = GetEnv("CVNLogging", &oldLevel_);
    SetEnvironmentVariableA("TEMP", folder_.c_str());
    SetEnvironmentVariableA("CVNLogging", level);
}

LogEnvironment::~LogEnvironment()
{
    SetEnvironmentVariableA("TEMP", hadTemp_ ? oldTemp_.c_str() : nullptr);
    SetEnvironmentVariableA("CVNLogging", hadLevel_ ? oldLevel_.c_str() : nullptr);
    DeleteFileA(LogPath().c_str());
    RemoveDirectoryA(folder_.c_str());
}

bool LogEnvironment::LogExists() const
{
    return GetFileAttributesA(LogPath().c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string LogEnvironment::ReadLog() const
{
    std::ifstream in(LogPath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
