// Where the driver keeps its settings file, as this host knows it: a colour application
// configures the folder itself, through its path service or its "CommonDir" value.
#pragma once
#include <string>

// "<folder>Corvane32_<serial>.CAL" ("Corvane32.CAL" without a serial number) in the folder
// the driver uses: "<path service folder>\Calibration Files\", else the "CommonDir" folder,
// else the current directory.
std::string DriverSettingsFile(const std::string& serial);
