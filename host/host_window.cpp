/*
 * Creates the host's visible top-level window and fills it with empty static controls whose IDs
 * are the ones the driver's getters write into. Status reads one control's text back. The window
 * is destroyed together with the object.
 */
#include "host_window.h"

namespace {
constexpr char kClass[] = "CorvaneHostWindow";
// Status controls the driver's getters write into.
constexpr int kStatusControls[] = {22088, 22089, 22095, 22100, 22101, 22103, 22104,
                                   22117, 22119, 22120, 22121, 22126};

void RegisterHostClass()
{
    // registered stays false when RegisterClassA fails, so the next HostWindow tries to register
    // again.
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClass;
    registered = RegisterClassA(&wc) != 0;
}
} // namespace

HostWindow::HostWindow()
{
    RegisterHostClass();
    window_ = CreateWindowA(kClass, "corvane-host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 420, 220,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    int y = 8;
    for (int id : kStatusControls) {
        // Controls stack 16 pixels apart from y 8, and the column is y / 160. The first ten (y
        // 8..152) sit at x 8; the last two (y 168 and 184) wrap to x 208 at y 8 and 24.
        CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 8 + (y / 160) * 200, y % 160, 190, 14, window_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
        y += 16;
    }
}

HostWindow::~HostWindow()
{
    if (window_)
        DestroyWindow(window_);
}

std::string HostWindow::Status(int controlId) const
{
    char text[128] = {0};
    GetDlgItemTextA(window_, controlId, text, sizeof text);
    return text;
}
