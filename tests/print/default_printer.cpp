/*
 * Replaces the profile's default printer entry for as long as an object lives, and writes the
 * saved value back when it is destroyed.
 */
#include "default_printer.h"

#include <windows.h>

std::string CurrentDefaultPrinterEntry()
{
    char entry[512] = {0};
    GetProfileStringA("windows", "device", "", entry, sizeof entry);
    return entry;
}

DefaultPrinterEntry::DefaultPrinterEntry(const char* entry) : saved_(CurrentDefaultPrinterEntry())
{
    WriteProfileStringA("windows", "device", entry);
}

DefaultPrinterEntry::~DefaultPrinterEntry()
{
    // An empty saved entry is deleted rather than written back empty.
    WriteProfileStringA("windows", "device", saved_.empty() ? nullptr : saved_.c_str());
}
