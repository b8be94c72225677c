// The host process's own footprint: memory, handles and threads, for watching growth.
#pragma once
#include <cstdint>

struct ProcessStats {
    uint64_t workingSetKb = 0;
    uint64_t privateKb = 0;
    unsigned long handles = 0;
    unsigned long threads = 0;
};

ProcessStats CurrentProcessStats();
