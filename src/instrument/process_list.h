#pragma once

// True when a process whose main module has this base name (compared without regard to
// case) runs on this machine.
bool IsProcessRunning(const char* executableName);
