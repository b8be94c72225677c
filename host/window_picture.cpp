// A window as it shows on the screen, copied from its own device context (the only way
// that also works with Wine's null display driver).
#include "window_picture.h"

#include <cstdio>
#include <vector>

namespace {

// Writes the 14-byte file header, the 40-byte info header and the pixel rows, so the pixels start
// at byte 54. The result of fclose is checked too, because a write can still fail when the file is
// flushed.
bool WriteBmp(const std::string& path, const BITMAPINFOHEADER& info, const std::vector<BYTE>& bits)
{
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;   // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + bits.size());
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    bool ok = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(&info, sizeof info, 1, out) == 1 &&
              std::fwrite(bits.data(), 1, bits.size(), out) == bits.size();
    return std::fclose(out) == 0 && ok;
}

} // namespace

bool SaveWindowPicture(HWND window, const std::string& path)
{
    RECT r;
    // The rectangle is in screen coordinates and includes the frame, matching the window device
    // context copied below.
    if (!GetWindowRect(window, &r))
        return false;
    int width = r.right - r.left, height = r.bottom - r.top;
    // An empty window, or one larger than 8192 pixels on a side, is refused before any buffer is
    // allocated.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return false;
    HDC source = GetWindowDC(window);
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BOOL copied = BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // The bitmap is deselected before GetDIBits, which requires that the bitmap not be selected
    // into a device context.
    SelectObject(memory, old);

    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    // A positive height asks for rows bottom-up, the order in which a BMP file stores them.
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    // Each row is rounded up to a multiple of 4 bytes, as BMP rows require: width 101 gives 303
    // bytes, stored as 304.
    size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
    std::vector<BYTE> bits(stride * static_cast<size_t>(height));
    int lines = GetDIBits(memory, bitmap, 0, height, bits.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
    // The GDI objects are released before the result is checked, so a failed copy or a short line
    // count leaks nothing.
    return copied && lines == height && WriteBmp(path, info, bits);
}
