// A window as it shows on the screen, saved as a picture (used by the demo's dialog camera
// and by the tests' operator robot).
#pragma once
#include <windows.h>
#include <string>

// The whole window, frame included, as a 24-bit BMP file; false on failure.
bool SaveWindowPicture(HWND window, const std::string& path);
