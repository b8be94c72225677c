/*
 * Reads a standard Win32 dialog template out of a module's resources and checks it against
 * expected values with gtest. TemplateReader walks the template bytes little-endian and gives zero
 * for reads past the end, so a short resource ends parsing early. ReadDialogResource uses it to
 * read the header, caption, optional font and each item, and maps every item class to one
 * spelling. ExpectDialogTemplate loads a dialog and then runs the frame checks and the item
 * checks.
 */
#include "support/dialog_resource.h"

#include <gtest/gtest.h>

namespace {

class TemplateReader {
public:
    TemplateReader(const BYTE* start, DWORD size) : start_(start), at_(start), end_(start + size) {}

    // True while the given number of bytes remain between the current position and the end.
    bool Fits(size_t bytes) const { return at_ + bytes <= end_; }
    // Assembles a 16-bit value low byte first; past the end it returns 0 but still advances, so
    // later Fits calls keep failing.
    WORD Word()
    {
        WORD w = 0;
        if (Fits(2))
            w = static_cast<WORD>(at_[0] | (at_[1] << 8));
        at_ += 2;
        return w;
    }
    DWORD Dword()
    {
        DWORD low = Word();
        // The low word comes first, e.g. bytes 01 00 02 00 read as 0x00020001.
        return low | (static_cast<DWORD>(Word()) << 16);
    }
    short Short() { return static_cast<short>(Word()); }
    // A zero-terminated UTF-16 text, narrowed (the templates' texts are ASCII).
    std::string Text()
    {
        std::string text;
        // Stops at a zero unit or at the end; each UTF-16 unit is cut down to its low byte.
        for (WORD c; Fits(2) && (c = Word()) != 0;)
            text += static_cast<char>(c);
        return text;
    }
    // A name or an ordinal: 0 none, 0xFFFF followed by an ordinal, else a text.
    std::string NameOrOrdinal(WORD* ordinal)
    {
        *ordinal = 0;
        if (!Fits(2))
            return std::string();
        // Peeks without advancing, so that a text name reaches Text with its first unit still
        // unread.
        WORD first = static_cast<WORD>(at_[0] | (at_[1] << 8));
        if (first == 0) {
            at_ += 2;
            return std::string();
        }
        if (first == 0xFFFF) {
            at_ += 2;
            *ordinal = Word();
            return std::string();
        }
        return Text();
    }
    void AlignToDword()
    {
        size_t offset = static_cast<size_t>(at_ - start_);
        // Pads to the next multiple of four counted from the template start: at offset 22 it skips
        // 2, and at 24 it skips none.
        at_ += (4 - offset % 4) % 4;
    }
    void Skip(size_t bytes) { at_ += bytes; }

private:
    const BYTE* start_;
    const BYTE* at_;
    const BYTE* end_;
};

std::string ClassOfAtom(WORD atom)
{
    switch (atom) {
    case 0x80: return "Button";
    case 0x81: return "Edit";
    case 0x82: return "Static";
    case 0x83: return "ListBox";
    case 0x84: return "ScrollBar";
    case 0x85: return "ComboBox";
    // Other ordinals keep their number, e.g. 0x86 becomes "#134".
    default: return "#" + std::to_string(atom);
    }
}

// A class given by name, in the case the system gives its own classes (resource compilers
// differ in how they write them).
std::string ClassOfName(const std::string& name)
{
    // The comparison ignores case, so "BUTTON" becomes "Button"; unknown names pass through
    // unchanged.
    for (WORD atom = 0x80; atom <= 0x85; ++atom) {
        std::string own = ClassOfAtom(atom);
        if (lstrcmpiA(own.c_str(), name.c_str()) == 0)
            return own;
    }
    return name;
}

RECT ReadUnits(TemplateReader& r)
{
    short x = r.Short(), y = r.Short(), cx = r.Short(), cy = r.Short();
    // The right and bottom fields hold width and height, not a corner.
    return RECT{x, y, cx, cy};
}

} // namespace

DialogResource ReadDialogResource(HMODULE module, int id)
{
    DialogResource dialog;
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_DIALOG));
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const BYTE* bytes = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    // A missing resource returns with found false and no other field filled.
    if (!bytes)
        return dialog;
    TemplateReader r(bytes, SizeofResource(module, found));
    dialog.found = true;
    dialog.style = r.Dword();
    r.Dword();   // extended style
    // The item count comes before position and size, as in the template's order.
    WORD count = r.Word();
    dialog.units = ReadUnits(r);
    WORD ordinal = 0;
    // Menu and class are read only to move past them; their values are discarded.
    r.NameOrOrdinal(&ordinal);   // menu
    r.NameOrOrdinal(&ordinal);   // class
    dialog.caption = r.Text();
    // DS_SETFONT means a point size and a typeface name follow the caption.
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = r.Word();
        dialog.font = r.Text();
    }
    // 18 bytes is an item's fixed part: style, extended style, four coordinates and id; a
    // truncated template stops the loop even if count claims more items.
    for (WORD i = 0; i < count && r.Fits(18); ++i) {
        r.AlignToDword();
        DialogResourceItem item;
        item.style = r.Dword();
        r.Dword();   // extended style
        item.units = ReadUnits(r);
        item.id = r.Word();
        std::string className = r.NameOrOrdinal(&ordinal);
        // An ordinal class is mapped by its atom, and a named class is mapped to the system
        // spelling.
        item.className = ordinal ? ClassOfAtom(ordinal) : ClassOfName(className);
        // Item text given as an ordinal comes back empty.
        item.text = r.NameOrOrdinal(&ordinal);
        WORD creationBytes = r.Word();   // counting its own size word
        if (creationBytes > 2)
            r.Skip(creationBytes - 2u);
        dialog.items.push_back(item);
    }
    return dialog;
}

// Buttons are told apart by their BS_TYPEMASK bits and edits by alignment; every other class, list
// and combo boxes included, is read with SS_TYPEMASK.
DWORD DialogItemType(const DialogResourceItem& item)
{
    if (item.className == "Button")
        return item.style & BS_TYPEMASK;
    if (item.className == "Edit")
        return item.style & (ES_CENTER | ES_RIGHT);
    return item.style & SS_TYPEMASK;
}

void ExpectDialogFrame(int dialogId, const DialogResource& d, const ExpectedDialogFrame& expected)
{
    // Every bit in styleSet must be set and none in styleClear; other bits are not checked.
    EXPECT_EQ(expected.styleSet, d.style & expected.styleSet) << dialogId << " style";
    EXPECT_EQ(0u, d.style & expected.styleClear) << dialogId << " style";
    EXPECT_EQ(expected.caption, d.caption) << dialogId << " caption";
    EXPECT_EQ(expected.pointSize, d.pointSize) << dialogId << " point size";
    EXPECT_EQ(expected.font, d.font) << dialogId << " font";
}

void ExpectDialogItems(int dialogId, const DialogResource& d, const std::vector<ExpectedDialogItem>& expected)
{
    // When the counts differ, ASSERT returns from this helper only, not from the calling test.
    ASSERT_EQ(expected.size(), d.items.size()) << dialogId;
    for (size_t i = 0; i < expected.size(); ++i) {
        const ExpectedDialogItem& e = expected[i];
        const DialogResourceItem& got = d.items[i];
        std::string where = std::to_string(dialogId) + " item " + std::to_string(i) + " (" + e.text + ")";
        EXPECT_EQ(e.className, got.className) << where;
        EXPECT_EQ(e.id, got.id) << where;
        EXPECT_EQ(e.text, got.text) << where;
        // The right and bottom fields carry width and height, as ReadUnits stores them.
        EXPECT_EQ(e.units.left, got.units.left) << where << " x";
        EXPECT_EQ(e.units.top, got.units.top) << where << " y";
        EXPECT_EQ(e.units.right, got.units.right) << where << " width";
        EXPECT_EQ(e.units.bottom, got.units.bottom) << where << " height";
        EXPECT_EQ(e.type, DialogItemType(got)) << where;
        EXPECT_EQ(e.visible, (got.style & WS_VISIBLE) != 0) << where << " visible";
        EXPECT_EQ(e.styleSet, got.style & e.styleSet) << where << " style";
    }
}

void ExpectDialogTemplate(HMODULE module, int dialogId, const ExpectedDialogFrame& frame,
                          const std::vector<ExpectedDialogItem>& items)
{
    DialogResource d = ReadDialogResource(module, dialogId);
    // A missing dialog stops before the frame and item checks.
    ASSERT_TRUE(d.found) << dialogId;
    ExpectDialogFrame(dialogId, d, frame);
    ExpectDialogItems(dialogId, d, items);
}
