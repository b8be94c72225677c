#pragma once
// KVXCommunication.dll bound by GetProcAddress under its ten exported names, as the driver
// does; for test programs and the benchmark.
#include <windows.h>

#include <string>

#include "kvx_communication.h"

struct KvxApi : KvxFunctions {
    HMODULE module = nullptr;

    // Loads the DLL from the test program's folder; false (with the missing name) on failure.
    bool Load(std::string* missing);
    void Unload();
};

// The credentials the library accepts unless configured otherwise.
constexpr const char* kApplication = kKvxDefaultApplication;
constexpr const char* kPassword = kKvxDefaultPassword;
