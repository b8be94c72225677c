// Steps a test takes inside a dialog's own message loop, as the operator's actions arrive
// there: later than the robot sees the dialog, and only once the dialog is ready for them.
#pragma once
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Runs `step` from the calling thread's message loop after every message posted before
// it, through a message-only window that goes with it.
inline void RunLater(std::function<void()> step)
{
    struct Later {
        static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
        {
            if (message != WM_APP)
                return DefWindowProcA(window, message, wParam, lParam);
            auto* step = reinterpret_cast<std::function<void()>*>(lParam);
            DestroyWindow(window);
            (*step)();
            delete step;
            return 0;
        }
    };
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Later::Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CorvaneTestLaterStep";
    RegisterClassA(&wc);
    HWND window = CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    PostMessageA(window, WM_APP, 0, reinterpret_cast<LPARAM>(new std::function<void()>(std::move(step))));
}

// Runs `step` once `dialog` has shown and its initialisation is over. A dialog can be
// activated before it shows: the open-file dialog while it initialises, and a dialog that
// opens another one while it initialises when that one closes. The robot answers it then,
// so the answer waits for the dialog's WM_SHOWWINDOW and runs from its message loop.
class WhenShownHook {
public:
    static void Run(HWND dialog, std::function<void()> step)
    {
        if (IsWindowVisible(dialog)) {
            RunLater(std::move(step));
            return;
        }
        Waiting().push_back({dialog, std::move(step),
                             reinterpret_cast<WNDPROC>(SetWindowLongPtrA(dialog, GWLP_WNDPROC,
                                                                         reinterpret_cast<LONG_PTR>(Proc)))});
    }

private:
    struct Entry {
        HWND dialog;
        std::function<void()> step;
        WNDPROC previous;
    };
    static std::vector<Entry>& Waiting()
    {
        static std::vector<Entry> waiting;
        return waiting;
    }
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto& waiting = Waiting();
        auto it = std::find_if(waiting.begin(), waiting.end(), [window](const Entry& e) { return e.dialog == window; });
        if (it == waiting.end())
            return DefWindowProcA(window, message, wParam, lParam);
        WNDPROC previous = it->previous;
        if ((message == WM_SHOWWINDOW && wParam) || message == WM_NCDESTROY) {
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
            std::function<void()> step = std::move(it->step);
            waiting.erase(it);
            if (message == WM_SHOWWINDOW)
                RunLater(std::move(step));
        }
        return CallWindowProcA(previous, window, message, wParam, lParam);
    }
};

// Presses a button of a dialog as a click does.
inline void Press(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}


// Chooses a file in an open-file dialog as the operator does: its full path typed into the
// name field, then Open.
inline void ChooseFile(HWND dialog, const std::string& path)
{
    constexpr int kFileNameCombo = 1148;   // the Explorer-style dialog's file name box
    constexpr int kFileNameEdit = 1152;    // the same in the older template
    HWND box = GetDlgItem(dialog, kFileNameCombo);
    SetWindowTextA(box ? box : GetDlgItem(dialog, kFileNameEdit), path.c_str());
    Press(dialog, IDOK);
}
