// A picture of a window as it shows on the screen, painted in-process.
#pragma once
#include <windows.h>
#include <string>

// Copies the whole window (frame included) into a 24-bit BMP file; false on failure.
bool SaveWindowBitmap(HWND window, const std::string& path);
