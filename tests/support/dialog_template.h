// Dialog templates built in memory, for tests that need a real dialog without a resource.
#pragma once
#include <windows.h>
#include <vector>

class DialogTemplate {
public:
    // A modal-frame popup dialog with a caption; sizes in dialog units.
    DialogTemplate(const char* caption, short cx, short cy,
                   DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    // A child control of a system class ("BUTTON", "EDIT", "STATIC", ...).
    DialogTemplate& Add(const char* className, const char* text, WORD id, short x, short y, short cx, short cy,
                        DWORD style);
    const DLGTEMPLATE* Get() const;

private:
    void AlignToDword();
    void AddWord(WORD w);
    void AddText(const char* text);

    std::vector<WORD> words_;
};
