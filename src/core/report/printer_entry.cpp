/*
 * Splits a "device,driver,port" profile entry into its three fields.
 */
#include "core/report/printer_entry.h"

#include <cstring>

bool SplitPrinterEntry(const char* entry, PrinterEntry& out)
{
    // Cleared first, so a false return from the null or missing-comma checks leaves every field
    // empty.
    out = PrinterEntry();
    if (!entry)
        return false;
    // strnlen stops at kPrinterEntryMax, so an entry without a terminator within that length is
    // cut there.
    std::string text(entry, strnlen(entry, kPrinterEntryMax));
    size_t first = text.find(',');
    if (first == std::string::npos)
        return false;
    size_t second = text.find(',', first + 1);
    if (second == std::string::npos)
        return false;
    out.device = text.substr(0, first);
    out.driver = text.substr(first + 1, second - first - 1);
    size_t third = text.find(',', second + 1);
    // "Dev,drv,LPT1:,x" gives the port "LPT1:"; without a third comma the port runs to the end.
    out.port = text.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
    return !out.device.empty() && !out.driver.empty() && !out.port.empty();
}
