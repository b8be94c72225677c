// Where the path service finds the folder for a name (see docs/pathservice.md).
#pragma once
#include <string>

// The folder configured for `name`, with environment strings expanded; false when the
// name has no folder.
bool ConfiguredFolder(const std::wstring& name, std::wstring& folder);
