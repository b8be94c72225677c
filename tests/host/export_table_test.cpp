// The DLL's export table against the host header: every export of Corvane32.h's list is
// there under its plain (cdecl) name, and under no decorated variant.
#include <gtest/gtest.h>
#include "driver_host.h"

#include <string>
#include <vector>

namespace {
std::vector<std::string> ExportsDeclaredInHeader()
{
#define CORVANE_EXPORT_NAME(result, name, parameters) #name,
    return {CORVANE32_EXPORTS(CORVANE_EXPORT_NAME)};
#undef CORVANE_EXPORT_NAME
}
} // namespace

TEST(ExportTable, EveryDeclaredExportUnderItsPlainName)
{
    DriverHost host;
    std::vector<std::string> names = ExportsDeclaredInHeader();
    ASSERT_GE(names.size(), 7u);
    for (const std::string& name : names) {
        EXPECT_NE(nullptr, host.Proc(name.c_str())) << name;
        EXPECT_EQ(nullptr, host.Proc(("_" + name).c_str())) << "_" << name;
    }
    EXPECT_EQ("", host.BindAll(host.Module())) << "the binder finds every export";
}

TEST(ExportTable, LifetimeExportsPresent)
{
    DriverHost host;
    const char* lifetime[] = {"spInitialize", "spClose", "spSetTheTargetWindow", "spSetLanguage",
                              "spGetSpecDescr", "spSetSpectroParams", "spGetSpectroParams"};
    for (const char* name : lifetime)
        EXPECT_NE(nullptr, host.Proc(name)) << name;
}
