// The DLL's export table against the host header: every export of Corvane32.h's list is
// there under its plain (cdecl) name and under no decorated variant; spSetReflectanceMode only
// under its decorated name; the option dialogs' procedures (stdcall) under their plain names
// only; and nothing else.
#include <gtest/gtest.h>
#include "driver_host.h"
#include "support/test_paths.h"
#include "support/operator_robot.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {
std::vector<std::string> ExportsDeclaredInHeader()
{
#define CORVANE_EXPORT_NAME(result, name, parameters) #name,
    return {CORVANE32_EXPORTS(CORVANE_EXPORT_NAME)};
#undef CORVANE_EXPORT_NAME
}

std::vector<std::string> DialogProceduresDeclaredInHeader()
{
#define CORVANE_DIALOG_NAME(name) #name,
    return {CORVANE32_DIALOG_PROCEDURES(CORVANE_DIALOG_NAME)};
#undef CORVANE_DIALOG_NAME
}

// Every name in the module's export directory, read from its PE headers.
std::vector<std::string> ExportedNames(HMODULE module)
{
    auto base = reinterpret_cast<const BYTE*>(module);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    auto exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    auto names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    std::vector<std::string> result;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        result.emplace_back(reinterpret_cast<const char*>(base + names[i]));
    return result;
}

// The libraries an image imports, in lower case, from its import directory.
std::vector<std::string> ImportsOf(const BYTE* base, const IMAGE_DATA_DIRECTORY& directory)
{
    std::vector<std::string> result;
    for (auto d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); d->Name; ++d) {
        std::string name = reinterpret_cast<const char*>(base + d->Name);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        result.push_back(name);
    }
    return result;
}

// The libraries the loaded module imports.
std::vector<std::string> ImportedLibraries(HMODULE module)
{
    auto base = reinterpret_cast<const BYTE*>(module);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return ImportsOf(base, nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT]);
}
// The libraries a 32-bit program imports, in lower case, from its image mapped without being
// started (a 64-bit test reads the surrogate's this way too).
std::vector<std::string> ProgramImports(const std::string& path)
{
    HMODULE mapped = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!mapped)
        return {};
    // The handle of an image mapped as a resource carries a flag in its low bits.
    auto base = reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(mapped) & ~static_cast<ULONG_PTR>(3));
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    std::vector<std::string> result = ImportsOf(base, nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT]);
    FreeLibrary(mapped);
    std::sort(result.begin(), result.end());
    return result;
}
} // namespace

// spInitialize waits for the surrogate's start, and every library a new process imports is
// loaded before its first instruction runs (under Wine the security and RPC libraries added
// milliseconds to each start): the surrogate imports only what it uses.
TEST(ImportTable, TheSurrogateImportsOnlyKernel32AndTheCRuntime)
{
    std::string program = ExecutableDirectory() + "\\CorvaneKvxBridge32.exe";
    EXPECT_EQ((std::vector<std::string>{"kernel32.dll", "msvcrt.dll"}), ProgramImports(program)) << program;
}

// The common dialogs bring the common controls and the shell along, which draw while they
// start, with the host's loader lock held: under Wine a host whose other thread starts at
// that moment stopped for good. The driver loads them when a dialog needs them.
TEST(ImportTable, NoLibraryThatDrawsWhileStartingComesWithTheDriver)
{
    DriverHost host;
    std::vector<std::string> imports = ImportedLibraries(host.Module());
    EXPECT_NE(imports.end(), std::find(imports.begin(), imports.end(), "user32.dll"));
    for (const char* late : {"comdlg32.dll", "comctl32.dll", "shell32.dll", "winspool.drv"})
        EXPECT_EQ(imports.end(), std::find(imports.begin(), imports.end(), late)) << late;
}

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

TEST(ExportTable, SetReflectanceModeOnlyUnderItsDecoratedName)
{
    DriverHost host;
    EXPECT_STREQ("?spSetReflectanceMode@@YAHXZ", CORVANE_SET_REFLECTANCE_MODE_EXPORT);
    EXPECT_NE(nullptr, host.Proc("?spSetReflectanceMode@@YAHXZ"));
    for (const char* other : {"spSetReflectanceMode", "_spSetReflectanceMode", "_Z20spSetReflectanceModev"})
        EXPECT_EQ(nullptr, host.Proc(other)) << other;
    EXPECT_EQ(reinterpret_cast<void*>(host.Proc("?spSetReflectanceMode@@YAHXZ")),
              reinterpret_cast<void*>(host.spSetReflectanceMode));
    // Without a driver object there is nothing to set.
    EXPECT_EQ(0, host.spSetReflectanceMode());
}

TEST(ExportTable, DialogProceduresUnderTheirPlainNamesOnly)
{
    DriverHost host;
    std::vector<std::string> procedures = DialogProceduresDeclaredInHeader();
    EXPECT_EQ((std::vector<std::string>{"DerezUv", "DerezSpot", "DerezGloss", "DerezCutoff", "Calibration",
                                        "HowToKeepAnIdiotBusy"}),
              procedures);
    for (const std::string& name : procedures) {
        EXPECT_NE(nullptr, host.Proc(name.c_str())) << name;
        for (const std::string& twin : {name + "@16", "_" + name + "@16", "_" + name})
            EXPECT_EQ(nullptr, host.Proc(twin.c_str())) << twin;
    }
}

TEST(ExportTable, NothingExportedBeyondTheHeader)
{
    DriverHost host;
    std::vector<std::string> declared = ExportsDeclaredInHeader();
    for (const std::string& name : DialogProceduresDeclaredInHeader())
        declared.push_back(name);
    declared.push_back(CORVANE_SET_REFLECTANCE_MODE_EXPORT);
    std::vector<std::string> exported = ExportedNames(host.Module());
    std::sort(declared.begin(), declared.end());
    std::sort(exported.begin(), exported.end());
    EXPECT_EQ(declared, exported);
}

// The system calls a dialog procedure as stdcall with every message of its dialog: a host
// that runs the driver's dialogs with the bound procedures gets working dialogs.
TEST(ExportTable, DialogProceduresRunTheDriversDialogs)
{
    DriverHost host;
    struct { CORVANE_FN_DialogProcedure procedure; int dialog; int radio; } dialogs[] = {
        {host.DerezUv, 26024, 23381},
        {host.DerezSpot, 26029, 23149},
        {host.DerezGloss, 26009, 23711},
        {host.DerezCutoff, 26008, 23382},
        {host.Calibration, 26016, 23164},   // the interval field
        {host.HowToKeepAnIdiotBusy, 26006, IDOK},
    };
    constexpr size_t kDialogs = sizeof dialogs / sizeof dialogs[0];
    OperatorRobot robot;
    for (const auto& d : dialogs) {
        robot.Expect(RobotAnswer::PressId(IDCANCEL));
        INT_PTR result = DialogBoxParamA(host.Module(), MAKEINTRESOURCEA(d.dialog), nullptr,
                                         reinterpret_cast<DLGPROC>(d.procedure), 0);
        EXPECT_EQ(0, result) << d.dialog;
    }
    ASSERT_EQ(kDialogs, robot.WindowCount());
    for (size_t i = 0; i < kDialogs; ++i) {
        RobotWindow w = robot.Window(i);
        EXPECT_EQ(IDCANCEL, w.pressedId) << dialogs[i].dialog;
        bool radioFound = std::any_of(w.controls.begin(), w.controls.end(),
                                      [&](const RobotControl& c) { return c.id == dialogs[i].radio; });
        EXPECT_TRUE(radioFound) << dialogs[i].dialog;
    }
}
