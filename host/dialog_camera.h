// Watches the host's own thread for dialogs and message boxes (window class "#32770"),
// which the driver shows modally while an export runs. Each one is reported on the
// console, optionally photographed into a BMP once it has painted, and optionally answered
// with its default button, so that an unattended run never waits for an operator.
#pragma once
#include <windows.h>

#include <set>
#include <string>
#include <vector>

struct SeenDialog {
    std::string caption;
    std::string text;      // a message box's text
    std::string picture;   // BMP written, empty when none
};

class DialogCamera {
public:
    // pictureFolder empty: no pictures. Only one camera per thread.
    DialogCamera(bool answer, const std::string& pictureFolder);
    ~DialogCamera();
    DialogCamera(const DialogCamera&) = delete;
    DialogCamera& operator=(const DialogCamera&) = delete;

    const std::vector<SeenDialog>& Seen() const { return seen_; }
    void SetPictureFolder(const std::string& folder) { folder_ = folder; }

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK TimerProc(HWND window, UINT, UINT_PTR id, DWORD);
    static void CALLBACK SweepProc(HWND, UINT, UINT_PTR, DWORD);
    static BOOL CALLBACK SweepWindow(HWND window, LPARAM);
    void OnActivate(HWND window);
    void OnPainted(HWND window);

    HHOOK hook_ = nullptr;
    UINT_PTR sweep_ = 0;   // thread timer: finds a box that was never activated
    bool answer_;
    std::string folder_;
    std::vector<SeenDialog> seen_;
    std::set<HWND> handled_;
};

