// Which tile a calibration prompt of the driver asks the operator for, read from what the
// prompt shows: the host puts that tile under the emulator's port before it answers.
#pragma once
#include <string>
#include <vector>

// "black", "white" or "green" for the driver's tile prompts (reflectance and transmission);
// empty for any other dialog.
std::string TileForPrompt(const std::string& caption, const std::vector<std::string>& texts);
