// A test host: loads Corvane32.dll with LoadLibrary and binds its exports with
// GetProcAddress by name, as a colour application does (every export of Corvane32.h's
// list is a member; a missing one stays null).
#pragma once
#include <windows.h>
#include <string>
#include "driver_binding.h"

class DriverHost : public DriverExports {
public:
    // Loads the DLL from the test program's folder. With withCommLibrary the folder of the
    // communication library is added to the DLL search path; without it the library is
    // nowhere to be found.
    explicit DriverHost(bool withCommLibrary = false);
    // Loads the DLL with this folder added to the DLL search path.
    explicit DriverHost(const char* libraryFolder);
    ~DriverHost();
    DriverHost(const DriverHost&) = delete;
    DriverHost& operator=(const DriverHost&) = delete;

    HMODULE Module() const { return module_; }
    FARPROC Proc(const char* name) const { return GetProcAddress(module_, name); }
    // An export under another name or with another signature than the header gives.
    template <class Fn> Fn Bind(const char* name) const { return reinterpret_cast<Fn>(reinterpret_cast<void*>(Proc(name))); }

private:
    HMODULE module_;
};

// Buffers a host hands to spInitialize.
struct InitBuffers {
    char port[128] = "";
    char serial[128] = "";
    char name[128] = "";
    char firmware[128] = "";
    SpectroParams params{};
    SpecDescr descr{};
};

int32_t CallInitialize(const DriverHost& host, InitBuffers& b);

// Points TEMP at a fresh folder and sets or removes CVNLogging for the test's lifetime.
class LogEnvironment {
public:
    explicit LogEnvironment(const char* level);   // null: CVNLogging removed
    ~LogEnvironment();
    std::string LogPath() const { return folder_ + "\\Corvane32.txt"; }
    bool LogExists() const;
    std::string ReadLog() const;

private:
    std::string folder_, oldTemp_, oldLevel_;
    bool hadTemp_, hadLevel_;
};
