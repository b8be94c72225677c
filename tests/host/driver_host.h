// A test host: loads Corvane32.dll with LoadLibrary and binds its exports with
// GetProcAddress by name, as a colour application does (every export of Corvane32.h's
// list is a member; a missing one stays null).
#pragma once
#include "support/log_reader.h"
#include <windows.h>
#include <string>
#include "driver_binding.h"
#include "init_buffers.h"

// The folder of the communication library a test's host adds to its DLL search path: the
// build's own, or the one CORVANE_TEST_LIBRARY_DIR names (a 64-bit host's tests run once
// more with the 32-bit build's library, which the driver then runs in its surrogate).
std::string CommLibraryFolder();
// The folder of a library that runs in the surrogate: the build's own in a 32-bit build (sent
// there by CVNKvxSurrogate=1), the 32-bit build's in a 64-bit build (sent there by its machine).
const char* SurrogateLibraryFolder();

class DriverHost : public DriverExports {
public:
    // Loads the DLL from the test program's folder. With withCommLibrary the folder of the
    // communication library is added to the DLL search path; without it the library is
    // nowhere to be found.
    explicit DriverHost(bool withCommLibrary = false);
    // Loads the DLL with this folder added to the DLL search path.
    explicit DriverHost(const char* libraryFolder);
    // Loads this copy of the DLL, with libraryFolder (if any) added to the DLL search path.
    DriverHost(const std::string& driverFile, const char* libraryFolder);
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


