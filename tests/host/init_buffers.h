// The buffers a host hands to spInitialize, and the call with them: shared by the host tests
// and by the child hosts they start, which bind the exports themselves.
#pragma once
#include "driver_binding.h"

struct InitBuffers {
    char port[128] = "";
    char serial[128] = "";
    char name[128] = "";
    char firmware[128] = "";
    SpectroParams params{};
    SpecDescr descr{};
};

inline int32_t CallInitialize(const DriverExports& driver, InitBuffers& b)
{
    return driver.spInitialize(b.port, b.serial, b.name, b.firmware, &b.params, &b.descr);
}
