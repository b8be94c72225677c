// A dialog template read back from a module's resources, as the resource compiler wrote it:
// for tests that check a template item by item, in dialog units.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct DialogResourceItem {
    std::string className;   // "Button", "Edit", "Static", ... (by atom or name), or the name given
    int id = 0;              // as the template holds it: -1 reads as 0xFFFF
    std::string text;
    RECT units = {};         // x, y, width, height
    DWORD style = 0;
};

struct DialogResource {
    bool found = false;
    DWORD style = 0;
    RECT units = {};
    std::string caption;
    int pointSize = 0;       // with DS_SETFONT
    std::string font;
    std::vector<DialogResourceItem> items;
};

// The DIALOG (not DIALOGEX) template `id` of `module`; found is false when there is none.
DialogResource ReadDialogResource(HMODULE module, int id);

// One item a template should hold: class, id, text, place in dialog units, the type bits of
// its style (BS_*, SS_*, or the Edit's alignment) and whether the template shows it.
struct ExpectedDialogItem {
    const char* className;
    int id;
    const char* text;
    RECT units;
    DWORD type;
    bool visible = true;
};

// The item's type bits as ExpectedDialogItem::type gives them.
DWORD DialogItemType(const DialogResourceItem& item);

// One check per fact of every item, in the template's order; failures name the dialog and item.
void ExpectDialogItems(int dialogId, const DialogResource& d, const std::vector<ExpectedDialogItem>& expected);
