#pragma once
// One call of the bridge's channel made on the bound library: the arguments rebuilt as the
// library would see them in the driver's process (the same integers, texts and whole
// buffers, null where the driver passed null), and the outputs taken back.
#include "channel_codec.h"
#include "kvx_communication.h"

// False when the arguments do not fit the function (a broken channel).
bool CallLibrary(const KvxFunctions& library, const bridge::Call& call, bridge::Return& result);
