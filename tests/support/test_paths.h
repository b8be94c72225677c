#pragma once
#include <string>

// Folder of the running test program (Windows path).
std::string ExecutableDirectory();
