#include "kvx_api.h"

#include "sim_process.h"

template <typename T>
static bool Bind(HMODULE m, const char* name, T& out, std::string* missing)
{
    out = reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(m, name)));
    if (out == nullptr && missing != nullptr)
        *missing = name;
    return out != nullptr;
}

bool KvxApi::Load(std::string* missing)
{
    std::string path = simctl::ProgramFolder() + "\\KVXCommunication.dll";
    module = LoadLibraryA(path.c_str());
    if (module == nullptr) {
        if (missing) *missing = path;
        return false;
    }
    return Bind(module, "_enableTCPIPConnections@0", enableTCPIPConnections, missing) &&
           Bind(module, "_init@8", init, missing) && Bind(module, "_deInit@0", deInit, missing) &&
           Bind(module, "_registerEventMessage@4", registerEventMessage, missing) &&
           Bind(module, "_waitForEventDataEx@32", waitForEventDataEx, missing) &&
           Bind(module, "_cancelWaitForEvent@0", cancelWaitForEvent, missing) &&
           Bind(module, "_initConnection@4", initConnection, missing) &&
           Bind(module, "_setIPAddressRange@4", setIPAddressRange, missing) &&
           Bind(module, "_SendReceive@24", SendReceive, missing) &&
           Bind(module, "_SendReceiveBin@36", SendReceiveBin, missing);
}

void KvxApi::Unload()
{
    if (module != nullptr)
        FreeLibrary(module);
    module = nullptr;
}
