// corvane-host set: one optical setting through the driver's setter, or the setting's option
// dialog, then the settings and the calibration state as the driver reports them.
#include "host_context.h"
#include "host_steps.h"

#include <cstdio>
#include <string>

namespace {

struct SetterResult {
    std::string call;   // "spSetUVExcluded = 1"
    bool done;
};

SetterResult Done(const char* name, int32_t result)
{
    return {std::string(name) + " = " + std::to_string(result), result == 1};
}

// The dialog setters report the setting after the dialog (the cut-off setter the one before);
// closing the dialog is never a failure.
SetterResult Dialog(const char* name, int result)
{
    return {std::string(name) + " = " + std::to_string(result), true};
}

SetterResult CallSetter(const DriverBinding& sp, HWND window, SetAction action)
{
    switch (action) {
    case SetAction::SpecularExcluded: return Done("spSetSpecularExcluded", sp.spSetSpecularExcluded());
    case SetAction::SpecularIncluded: return Done("spSetSpecularIncluded", sp.spSetSpecularIncluded());
    case SetAction::SpecularDialog: return Dialog("spSetSpecular", sp.spSetSpecular(window));
    case SetAction::UvExcluded: return Done("spSetUVExcluded", sp.spSetUVExcluded());
    case SetAction::UvIncluded: return Done("spSetUVIncluded", sp.spSetUVIncluded());
    case SetAction::UvDialog: return Dialog("spSetUVFilter", sp.spSetUVFilter(window));
    case SetAction::CutOffFL40: return Done("spSetCutOffFilterFL40", sp.spSetCutOffFilterFL40());
    case SetAction::CutOffFL42: return Done("spSetCutOffFilterFL42", sp.spSetCutOffFilterFL42());
    case SetAction::CutOffFL46: return Done("spSetCutOffFilterFL46", sp.spSetCutOffFilterFL46());
    case SetAction::CutOffDialog: return Dialog("spSetCutOff", sp.spSetCutOff(window));
    case SetAction::Reflectance: return Done("spSetReflectanceMode", sp.spSetReflectanceMode());
    case SetAction::Transmittance: return Done("spSetTransmittanceMode", sp.spSetTransmittanceMode());
    case SetAction::SpotDialog: {
        int16_t code = sp.spSetSpot(window);
        return {std::string("spSetSpot = ") + static_cast<char>(code), code != 0};
    }
    case SetAction::None: break;
    }
    return {"no setter", false};
}

} // namespace

int RunSet(HostContext& host)
{
    std::string error;
    auto session = host.PrepareAndConnect(&error);
    if (!session)
        return Fail(error);
    SetterResult result = CallSetter(host.driver, host.window->Handle(), host.options.set);
    std::printf("%s\n", result.call.c_str());
    PrintSettings(*session);
    if (!result.done)
        return Fail(result.call + ": the driver did not take the setting (not available on this instrument, or "
                                  "its settings file could not be written)");
    return 0;
}
