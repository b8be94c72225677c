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

// The frame a template should have: the style bits it must have and those it must not, its
// caption and its font.
struct ExpectedDialogFrame {
    DWORD styleSet;
    DWORD styleClear;
    const char* caption;
    int pointSize;
    const char* font;
};

// One item a template should hold: class, id, text, place in dialog units, the type bits of
// its style (BS_*, SS_*, or the Edit's alignment), whether the template shows it, and any
// further style bits it must have (a border, a sunken edge).
struct ExpectedDialogItem {
    const char* className;
    int id;
    const char* text;
    RECT units;
    DWORD type;
    bool visible = true;
    DWORD styleSet = 0;
};

// The item's type bits as ExpectedDialogItem::type gives them.
DWORD DialogItemType(const DialogResourceItem& item);

// One check per fact of the frame; failures name the dialog.
void ExpectDialogFrame(int dialogId, const DialogResource& d, const ExpectedDialogFrame& expected);

// One check per fact of every item, in the template's order; failures name the dialog and item.
void ExpectDialogItems(int dialogId, const DialogResource& d, const std::vector<ExpectedDialogItem>& expected);

// The template `dialogId` of `module`, checked fact by fact: that it is there, its frame and
// every item.
void ExpectDialogTemplate(HMODULE module, int dialogId, const ExpectedDialogFrame& frame,
                          const std::vector<ExpectedDialogItem>& items);
