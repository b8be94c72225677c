#include "instrument/comm_library.h"

CommLibrary Comm;

namespace {
template <class Fn>
bool Bind(HMODULE module, const char* name, Fn* slot, const char** missing)
{
    *slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (!*slot && !*missing)
        *missing = name;
    return *slot != nullptr;
}
} // namespace

const char* BindCommLibrary(HMODULE module)
{
    CommLibrary bound;
    const char* missing = nullptr;
    Bind(module, "_enableTCPIPConnections@0", &bound.enableTCPIPConnections, &missing);
    Bind(module, "_init@8", &bound.init, &missing);
    Bind(module, "_deInit@0", &bound.deInit, &missing);
    Bind(module, "_registerEventMessage@4", &bound.registerEventMessage, &missing);
    Bind(module, "_waitForEventDataEx@32", &bound.waitForEventDataEx, &missing);
    Bind(module, "_cancelWaitForEvent@0", &bound.cancelWaitForEvent, &missing);
    Bind(module, "_initConnection@4", &bound.initConnection, &missing);
    Bind(module, "_setIPAddressRange@4", &bound.setIPAddressRange, &missing);
    Bind(module, "_SendReceive@24", &bound.SendReceive, &missing);
    Bind(module, "_SendReceiveBin@36", &bound.SendReceiveBin, &missing);
    if (missing)
        return missing;
    Comm = bound;
    return nullptr;
}

void UnbindCommLibrary()
{
    Comm = CommLibrary();
}
