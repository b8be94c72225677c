#include "driver_binding.h"

namespace {
std::string ProgramFolder()
{
    char path[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    size_t slash = s.find_last_of("\\/");
    return slash == std::string::npos ? "." : s.substr(0, slash);
}

template <class Fn>
void Bind(HMODULE module, const char* name, Fn* slot, std::string* missing)
{
    *slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (!*slot && missing->empty())
        *missing = name;
}
} // namespace

bool DriverBinding::Load(std::string* error)
{
    std::string path = ProgramFolder() + "\\Corvane32.dll";
    module = LoadLibraryA(path.c_str());
    if (!module) {
        *error = "Corvane32.dll was not found beside corvane-host.exe (" + path +
                 "). Build the project (scripts/test or cmake --build build) and run the host from build/bin.";
        return false;
    }
    std::string missing;
    Bind(module, "spInitialize", &spInitialize, &missing);
    Bind(module, "spClose", &spClose, &missing);
    Bind(module, "spSetTheTargetWindow", &spSetTheTargetWindow, &missing);
    Bind(module, "spGetSpecDescr", &spGetSpecDescr, &missing);
    Bind(module, "spGetSpectroParams", &spGetSpectroParams, &missing);
    Bind(module, "spGetManufacture", &spGetManufacture, &missing);
    Bind(module, "spGetModel", &spGetModel, &missing);
    Bind(module, "spGetSerialNumber", &spGetSerialNumber, &missing);
    Bind(module, "spGetFirmwareVersion", &spGetFirmwareVersion, &missing);
    Bind(module, "spGetGeometry", &spGetGeometry, &missing);
    Bind(module, "spGetMeasurementMode", &spGetMeasurementMode, &missing);
    Bind(module, "spMeasure", &spMeasure, &missing);
    Bind(module, "spGlossMeasure", &spGlossMeasure, &missing);
    Bind(module, "spSilentBlackCalibration", &spSilentBlackCalibration, &missing);
    Bind(module, "spSilentWhiteCalibration", &spSilentWhiteCalibration, &missing);
    Bind(module, "spIsCalibrated", &spIsCalibrated, &missing);
    Bind(module, "spGetCalibrationInterval", &spGetCalibrationInterval, &missing);
    Bind(module, "spSetCalibrationIntervalInFile", &spSetCalibrationIntervalInFile, &missing);
    Bind(module, "spGetCalibrationTimeLeft", &spGetCalibrationTimeLeft, &missing);
    if (!missing.empty()) {
        *error = "Corvane32.dll has no export '" + missing + "': it is older than this host; rebuild both.";
        Unload();
        return false;
    }
    return true;
}

void DriverBinding::Unload()
{
    if (module)
        FreeLibrary(module);
    module = nullptr;
}
