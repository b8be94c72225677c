#pragma once

// True when a process whose image file has this name (compared without regard to case) runs
// on this machine, whether it is a 32-bit or a 64-bit process.
bool IsProcessRunning(const char* executableName);
