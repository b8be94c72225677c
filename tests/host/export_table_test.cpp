// The DLL's export table against the host header: every export the header declares is
// there under its plain (cdecl) name, and under no decorated variant.
#include <gtest/gtest.h>
#include "driver_host.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace {
std::vector<std::string> ExportsDeclaredInHeader()
{
    std::ifstream in(CORVANE_HEADER_PATH);
    std::stringstream text;
    text << in.rdbuf();
    std::string header = text.str();
    std::regex declaration(R"(CORVANE_API\s+[A-Za-z0-9_]+\s+CORVANE_CALL\s+([A-Za-z0-9_]+)\s*\()");
    std::vector<std::string> names;
    for (std::sregex_iterator it(header.begin(), header.end(), declaration), end; it != end; ++it)
        names.push_back((*it)[1]);
    return names;
}
} // namespace

TEST(ExportTable, EveryDeclaredExportUnderItsPlainName)
{
    DriverHost host;
    std::vector<std::string> names = ExportsDeclaredInHeader();
    ASSERT_GE(names.size(), 7u) << "header not found or not parsed: " << CORVANE_HEADER_PATH;
    for (const std::string& name : names) {
        EXPECT_NE(nullptr, host.Proc(name.c_str())) << name;
        EXPECT_EQ(nullptr, host.Proc(("_" + name).c_str())) << "_" << name;
    }
}

TEST(ExportTable, LifetimeExportsPresent)
{
    DriverHost host;
    const char* lifetime[] = {"spInitialize", "spClose", "spSetTheTargetWindow", "spSetLanguage",
                              "spGetSpecDescr", "spSetSpectroParams", "spGetSpectroParams"};
    for (const char* name : lifetime)
        EXPECT_NE(nullptr, host.Proc(name)) << name;
}
