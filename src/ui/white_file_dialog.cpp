#include "ui/white_file_dialog.h"

#include "core/white/white_file_choice.h"
#include "module/call_context.h"
#include "resources/resource_ids.h"
#include "ui/message_box.h"

#include <commdlg.h>

namespace {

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
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = names.data();
    dialog.nMaxFile = bufferChars;
    dialog.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;

    WhiteFileChoice choice;
    BOOL chosen;
    {
        CallContextScope pumping(CallContext::Pump);
        chosen = GetOpenFileNameA(&dialog);
    }
    if (chosen) {
        choice.outcome = WhiteFileChoice::Chosen;
        choice.paths = ChosenPaths(names.data(), names.size());
        return choice;
    }
    choice.dialogError = CommDlgExtendedError();
    choice.outcome = choice.dialogError ? WhiteFileChoice::Failed : WhiteFileChoice::Cancelled;
    return choice;
}
