// The soak's findings: for each phase, how many calls it made, the faults put in its way, and
// what the process held before and after. Growth that stays behind over thousands of calls
// is a leak; a flat run is the proof there is none.
#pragma once
#include <string>
#include <vector>

#include "process_stats.h"

struct SoakPhase {
    std::string name;
    int count = 0;         // open/close cycles or measurements
    int faults = 0;        // faults and re-attaches the simulator was told to make
    int failedCalls = 0;   // calls that failed (as those faults make them)
    int reopens = 0;       // sessions opened again after the driver lost the instrument
    // Halfway as well: what the heap and the system take once (caches, a first allocation of
    // each size) grows in the first half; a leak grows in the second half just as much.
    ProcessStats before, halfway, after;
};

struct SoakResults {
    std::vector<SoakPhase> phases;
};

// The step of a phase of `count` steps after which the process is looked at halfway: never
// 0, so that a phase of one step has its halfway point too (a missing one would count the
// whole process as second-half growth).
int SoakHalfwayStep(int count);

std::string SoakText(const SoakResults& results);
std::string SoakJson(const SoakResults& results);
