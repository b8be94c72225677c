// The name of the lock that makes writers of one settings file take turns, across processes.
#pragma once
#include <string>

// One name per file: the same for every spelling Windows takes for the same path (letter
// case, "/" or "\"), different for other files, and without "\" (kernel object names may
// hold none outside their namespace prefix).
std::string SettingsLockName(const std::string& fullPath);
