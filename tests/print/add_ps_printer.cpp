// Test setup: a PostScript printer in the Wine prefix, made the default printer, whose port
// spools into a file. Wine lists only CUPS printers by itself; a printer added through the
// spooler API with Wine's PostScript driver and its generic PPD stays in the prefix.
//   usage: add_ps_printer <unix path of the file that LPT1: spools to>
// Also lets Liberation Mono stand in for Courier New (the report's font), as Wine brings no
// Courier New of its own.
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <string>

namespace {

const char kPrinterName[] = "Corvane Report PS";

bool SetUserValue(const char* key, const char* name, const std::string& value)
{
    HKEY k;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &k, nullptr) != ERROR_SUCCESS)
        return false;
    LONG r = RegSetValueExA(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>(value.size() + 1));
    RegCloseKey(k);
    return r == ERROR_SUCCESS;
}

// Wine's PostScript driver carries a generic PPD among the spooler's resources.
std::string WriteGenericPpd()
{
    HMODULE spooler = LoadLibraryA("winspool.drv");
    HRSRC found = spooler ? FindResourceA(spooler, MAKEINTRESOURCEA(1), "PPDFILE") : nullptr;
    if (!found)
        return std::string();
    DWORD size = SizeofResource(spooler, found);
    const void* data = LockResource(LoadResource(spooler, found));
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    std::string path = std::string(folder) + "corvane-generic.ppd";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    DWORD written = 0;
    bool ok = WriteFile(file, data, size, &written, nullptr) && written == size;
    CloseHandle(file);
    return ok ? path : std::string();
}

int Fail(const char* step)
{
    std::printf("add_ps_printer: %s failed (error %lu)\n", step, GetLastError());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::printf("usage: add_ps_printer <unix path of the spool file>\n");
        return 2;
    }
    if (!SetUserValue("Software\\Wine\\Fonts\\Replacements", "Courier New", "Liberation Mono"))
        return Fail("font replacement");
    std::string ppd = WriteGenericPpd();
    if (ppd.empty())
        return Fail("generic PPD");

    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(kPrinterName);
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>(ppd.c_str());
    driver.pDefaultDataType = const_cast<char*>("RAW");
    if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY))
        return Fail("AddPrinterDriverEx");

    PRINTER_INFO_2A info = {};
    info.pPrinterName = const_cast<char*>(kPrinterName);
    info.pPortName = const_cast<char*>("LPT1:");
    info.pDriverName = const_cast<char*>(kPrinterName);
    info.pPrintProcessor = const_cast<char*>("WinPrint");
    info.pDatatype = const_cast<char*>("RAW");
    HANDLE printer = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (printer)
        ClosePrinter(printer);
    else if (GetLastError() != ERROR_PRINTER_ALREADY_EXISTS)
        return Fail("AddPrinter");

    if (!SetDefaultPrinterA(kPrinterName))
        return Fail("SetDefaultPrinter");
    if (!SetUserValue("Software\\Wine\\Printing\\Spooler", "LPT1:", argv[1]))
        return Fail("spooler port");

    char device[256] = {0};
    GetProfileStringA("windows", "device", "", device, sizeof device);
    std::printf("default printer: %s, LPT1: spools to %s\n", device, argv[1]);
    return std::string(device).rfind(kPrinterName, 0) == 0 ? 0 : Fail("default printer entry");
}
