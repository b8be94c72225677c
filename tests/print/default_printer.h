// The default printer entry ("device" of the profile section "windows") changed for the
// length of a test and put back afterwards.
#pragma once
#include <string>

class DefaultPrinterEntry {
public:
    // nullptr: no default printer at all.
    explicit DefaultPrinterEntry(const char* entry);
    ~DefaultPrinterEntry();
    DefaultPrinterEntry(const DefaultPrinterEntry&) = delete;
    DefaultPrinterEntry& operator=(const DefaultPrinterEntry&) = delete;

private:
    std::string saved_;
};

std::string CurrentDefaultPrinterEntry();
