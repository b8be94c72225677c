// The host's own top-level window: the driver's target window (status controls) and the
// owner of its messages, as in a colour application.
#pragma once
#include <windows.h>
#include <string>

class HostWindow {
public:
    HostWindow();
    ~HostWindow();
    HWND Handle() const { return window_; }
    // Text of one of the status controls the driver writes.
    std::string Status(int controlId) const;

private:
    HWND window_ = nullptr;
};
