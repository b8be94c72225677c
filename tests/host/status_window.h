// A host's status window: a top-level window with a static control for each id the driver
// writes a status text into (the optical getters, through spSetTheTargetWindow).
#pragma once
#include <windows.h>

#include <initializer_list>
#include <string>

class StatusWindow {
public:
    explicit StatusWindow(std::initializer_list<int> controlIds)
        : window_(CreateWindowA("STATIC", "status", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr, nullptr,
                                nullptr, nullptr))
    {
        for (int id : controlIds)
            CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 50, 10, window_,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    ~StatusWindow() { DestroyWindow(window_); }
    StatusWindow(const StatusWindow&) = delete;
    StatusWindow& operator=(const StatusWindow&) = delete;

    HWND Handle() const { return window_; }
    std::string Text(int id) const
    {
        char text[128] = {0};
        GetDlgItemTextA(window_, id, text, sizeof text);
        return text;
    }

private:
    HWND window_;
};
