// Watches the host's own thread for dialogs and message boxes (window class "#32770"),
// which the driver shows modally while an export runs. Each one is reported on the
// console and to the host's watcher (which may act on it: put a tile under the port),
// optionally photographed into a BMP once it has painted, and optionally answered with its
// default button or the button the host chose for its caption, so that an unattended run
// never waits for an operator.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct SeenDialog {
    std::string caption;
    std::string text;                   // a message box's text
    std::vector<std::string> statics;   // every text the window shows, in child order
    std::string picture;                // BMP written, empty when none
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
    // Called for every dialog as it appears, before it is photographed or answered.
    using Watcher = std::function<void(const SeenDialog&)>;
    void SetWatcher(Watcher watcher) { watcher_ = std::move(watcher); }
    // When answering: press this control in windows with this caption, not the default.
    void PressFor(const std::string& caption, int controlId) { presses_[caption] = controlId; }
    // In windows with this caption, first give these commands one after the other, each to
    // its end (a command that opens a dialog of its own ends when that dialog has closed),
    // then answer as usual. Given whether or not the camera answers: the operator asked for
    // them on the command line.
    void CommandsFor(const std::string& caption, std::vector<int> commandIds) { commands_[caption] = std::move(commandIds); }
    // In an open-file dialog with this caption, type this full path as the file name and
    // press Open, whether or not the camera answers.
    void ChooseFileIn(const std::string& caption, const std::string& path) { files_[caption] = path; }

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK TimerProc(HWND window, UINT, UINT_PTR id, DWORD);
    static void CALLBACK SweepProc(HWND, UINT, UINT_PTR, DWORD);
    static BOOL CALLBACK SweepWindow(HWND window, LPARAM);
    void OnActivate(HWND window);
    void OnPainted(HWND window);
    bool HasSteps() const;

    HHOOK hook_ = nullptr;
    UINT_PTR sweep_ = 0;   // thread timer: finds a box that was never activated
    bool answer_;
    std::string folder_;
    std::vector<SeenDialog> seen_;
    std::set<HWND> handled_;
    Watcher watcher_;
    std::map<std::string, int> presses_;
    std::map<std::string, std::vector<int>> commands_;
    std::map<std::string, std::string> files_;
};

