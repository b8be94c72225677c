// Text rules for directories of the settings store ("\" is the only separator here).
#pragma once
#include <cstddef>
#include <string>

// The text without its trailing "\" characters.
std::string StripTrailingSeparators(std::string path);

// The text with one "\" at its end; an empty text stays empty.
std::string WithTrailingSeparator(std::string path);

// "<folder>\Calibration Files\", with the folder's own trailing separators folded into one.
std::string CalibrationFilesFolder(const std::string& hostFolder);

// The text left of the last "\"; false when there is none (no parent to create).
bool ParentFolder(const std::string& path, std::string& parent);

// A registry string value as read into a buffer of `size` bytes: up to its first NUL or
// the end of the bytes, whichever comes first (a stored value need not be terminated).
std::string TextFromValueBytes(const char* bytes, std::size_t size);
