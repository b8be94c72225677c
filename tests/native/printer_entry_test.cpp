// The default printer's profile entry.
#include <gtest/gtest.h>

#include "core/report/printer_entry.h"

#include <string>

TEST(SplitPrinterEntry, DeviceDriverAndPort)
{
    // The entry is read as device, driver and port separated by commas, and fields after the port
    // are ignored. Results differ when a field is missing or empty: a two-field entry fails and
    // leaves all three empty. An empty device or an empty port also fails, yet still fills the
    // fields that were read.
    struct { const char* entry; bool ok; const char* device; const char* driver; const char* port; } cases[] = {
        {"Report PS,wineps.drv,LPT1:", true, "Report PS", "wineps.drv", "LPT1:"},
        {"HP LaserJet,winspool,Ne00:,15,45", true, "HP LaserJet", "winspool", "Ne00:"},
        {"Report PS,wineps.drv", false, "", "", ""},
        {"Report PS,wineps.drv,", false, "Report PS", "wineps.drv", ""},
        {",wineps.drv,LPT1:", false, "", "wineps.drv", "LPT1:"},
        {"", false, "", "", ""},
        {"no commas at all", false, "", "", ""},
    };
    for (const auto& c : cases) {
        PrinterEntry e;
        EXPECT_EQ(c.ok, SplitPrinterEntry(c.entry, e)) << c.entry;
        EXPECT_EQ(c.device, e.device) << c.entry;
        EXPECT_EQ(c.driver, e.driver) << c.entry;
        EXPECT_EQ(c.port, e.port) << c.entry;
    }
    PrinterEntry e;
    // A null entry fails instead of being read.
    EXPECT_FALSE(SplitPrinterEntry(nullptr, e));
}

TEST(SplitPrinterEntry, ReadsNoMoreThanTheEntryLimit)
{
    // A device name that takes the whole limit leaves no room for driver and port.
    std::string longName(kPrinterEntryMax - 10, 'n');
    PrinterEntry e;
    // The name plus ",drv,LPT1:" is exactly kPrinterEntryMax characters long, so the whole entry
    // is read.
    EXPECT_TRUE(SplitPrinterEntry((longName + ",drv,LPT1:").c_str(), e));
    EXPECT_EQ("LPT1:", e.port);
    // The "XYZ" lies past the limit and is never read, so the port is still "LPT1:".
    EXPECT_TRUE(SplitPrinterEntry((longName + ",drv,LPT1:XYZ").c_str(), e));
    EXPECT_EQ("LPT1:", e.port);   // cut after the 84th character
    // Here the device name alone fills the limit, so no comma is ever seen and the split fails.
    EXPECT_FALSE(SplitPrinterEntry((std::string(kPrinterEntryMax, 'n') + ",drv,LPT1:").c_str(), e));
}
