// corvane-host info: who the instrument is, where its settings live, how long its
// calibration lasts.
#include "host_context.h"
#include "host_steps.h"

#include <cstdio>

void PrintInfo(const InstrumentSession& session)
{
    Identity id = session.ReadIdentity();
    CalibrationState cal = session.ReadCalibration();
    std::string version = session.DriverVersion();
    if (version.empty())
        version = "unknown (Corvane32.dll has no version resource)";
    std::printf("driver version %s\n", version.c_str());
    std::printf("maker          %s\n", id.maker.c_str());
    std::printf("model          %s\n", id.model.c_str());
    std::printf("serial number  %s\n", id.serial.c_str());
    std::printf("firmware       %s\n", id.firmware.c_str());
    std::printf("geometry       %s\n", id.geometry.c_str());
    std::printf("port           %s\n", id.port.c_str());
    std::printf("settings file  %s\n", session.SettingsFilePath(id.serial).c_str());
    std::printf("calibrated     %s\n", cal.calibrated ? "yes" : "no");
    std::printf("time left      %d h %02d min %02d s (interval %d h)\n", cal.hours, cal.minutes, cal.seconds,
                cal.intervalHours);
}

int RunInfo(HostContext& host)
{
    std::string error;
    auto session = host.PrepareAndConnect(&error);
    if (!session)
        return Fail(error);
    PrintInfo(*session);
    return 0;
}
