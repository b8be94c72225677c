// A text from outside the driver (the instrument's serial number) used as part of a file
// name: whatever it holds, the name stays one name inside its folder.
#pragma once
#include <string>

// The text with every character that a file name may not hold or that changes where a path
// leads replaced by "_": the separators "\" and "/", ":" (drive and alternate stream),
// "*", "?", '"', "<", ">", "|", control characters, and a leading ".". Any other text comes
// back as it is.
std::string SafeFileNamePart(const std::string& text);
