#include "ui/white_file_dialog.h"

#include "core/white/white_file_choice.h"
#include "module/call_context.h"
#include "resources/resource_ids.h"
#include "messages/message_box.h"
#include "messages/live_owner.h"

#include <cderr.h>
#include <commdlg.h>

namespace {

// The common dialog library is loaded when the operator first opens the dialog, not with the
// driver: it brings the common controls and the shell along, whose start-up draws while the
// loader lock is held. Under Wine, a host that loaded the driver while another of its threads
// was making the display ready stopped for good; loaded here, the display is ready first.
struct CommonDialogLibrary {
    decltype(&GetOpenFileNameA) getOpenFileName = nullptr;
    decltype(&CommDlgExtendedError) extendedError = nullptr;

    static const CommonDialogLibrary& Get()
    {
        static const CommonDialogLibrary library = Load();
        return library;
    }

private:
    static CommonDialogLibrary Load()
    {
        CommonDialogLibrary library;
        // The display is made ready first, outside the loader lock: the common controls draw
        // while they start, and a display that another thread is still making ready would
        // wait for that lock while they hold it.
        if (HDC screen = GetDC(nullptr))
            ReleaseDC(nullptr, screen);
        // Kept loaded for the rest of the process, as an import would be.
        HMODULE module = LoadLibraryA("comdlg32.dll");
        if (!module)
            return library;
        library.getOpenFileName =
            reinterpret_cast<decltype(&GetOpenFileNameA)>(GetProcAddress(module, "GetOpenFileNameA"));
        library.extendedError =
            reinterpret_cast<decltype(&CommDlgExtendedError)>(GetProcAddress(module, "CommDlgExtendedError"));
        if (!library.getOpenFileName || !library.extendedError)
            library = CommonDialogLibrary();
        return library;
    }
};

bool IsCdRom(char letter)
{
    char root[] = "?:\\";
    root[0] = letter;
    return GetDriveTypeA(root) == DRIVE_CDROM;
}

} // namespace

WhiteFileChoice ChooseAbsoluteWhiteFiles(HWND owner, DWORD bufferChars)
{
    std::string filter = FileDialogFilter(LoadResString(IDS_WHITE_FILES_FILTER));
    std::string title = LoadResString(IDS_LOADING_WHITE_VALUES);
    std::string start = FirstCdRomRoot(IsCdRom);
    // Cleared, so that whatever the dialog leaves ends with an empty item.
    std::vector<char> names(bufferChars + 2, '\0');

    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = LiveOwner(owner);
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = names.data();
    dialog.nMaxFile = bufferChars;
    dialog.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;

    WhiteFileChoice choice;
    const CommonDialogLibrary& library = CommonDialogLibrary::Get();
    if (!library.getOpenFileName) {
        choice.outcome = WhiteFileChoice::Failed;
        choice.dialogError = CDERR_INITIALIZATION;
        return choice;
    }
    BOOL chosen;
    {
        CallContextScope pumping(CallContext::Pump);
        chosen = library.getOpenFileName(&dialog);
    }
    if (chosen) {
        choice.outcome = WhiteFileChoice::Chosen;
        choice.paths = ChosenPaths(names.data(), names.size());
        return choice;
    }
    choice.dialogError = library.extendedError();
    choice.outcome = choice.dialogError ? WhiteFileChoice::Failed : WhiteFileChoice::Cancelled;
    return choice;
}
