// corvane-host info: who the instrument is, where its settings live, how long its
// calibration lasts.
#include "host_context.h"
#include "host_steps.h"

int RunInfo(HostContext& host)
{
    std::string error;
    auto session = host.PrepareAndConnect(&error);
    if (!session)
        return Fail(error);
    PrintInfo(*session);
    return 0;
}
