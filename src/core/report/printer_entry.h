// The default printer as the profile names it: "device,driver,port".
#pragma once
#include <cstddef>
#include <string>

// Characters of the profile entry that are read.
const size_t kPrinterEntryMax = 84;

struct PrinterEntry {
    std::string device;
    std::string driver;
    std::string port;
};

// Splits the first kPrinterEntryMax characters of `entry` at its commas (the port ends at a
// further comma); true when device, driver and port are all there and not empty.
bool SplitPrinterEntry(const char* entry, PrinterEntry& out);
