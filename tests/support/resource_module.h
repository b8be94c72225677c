// The driver's resources (dialogs, strings, icons) taken from the test program itself, which
// links the same resource script, for the length of a test; the module in use is put back
// afterwards. For the test programs that link the driver's static library.
#pragma once
#include <windows.h>

#include "module/module_records.h"

class TestProgramResources {
public:
    TestProgramResources() : saved_(hResources) { hResources = GetModuleHandleA(nullptr); }
    ~TestProgramResources() { hResources = saved_; }
    TestProgramResources(const TestProgramResources&) = delete;
    TestProgramResources& operator=(const TestProgramResources&) = delete;

private:
    HMODULE saved_;
};
