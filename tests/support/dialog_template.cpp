/*
 * Builds a dialog template word by word in words_: the DLGTEMPLATE header, the menu and class
 * words and the caption, then each item's DLGITEMTEMPLATE, class, text and creation-data word. The
 * constructor must run first, since Add raises the header's item count in place. Get points into
 * the vector, so a pointer taken before a later Add may no longer be valid.
 */
#include "support/dialog_template.h"

#include <cstring>

namespace {
const size_t kHeaderWords = sizeof(DLGTEMPLATE) / sizeof(WORD);
const size_t kItemWords = sizeof(DLGITEMTEMPLATE) / sizeof(WORD);
} // namespace

DialogTemplate::DialogTemplate(const char* caption, short cx, short cy, DWORD style)
{
    DLGTEMPLATE header = {};
    header.style = style;
    header.cx = cx;
    header.cy = cy;
    words_.resize(kHeaderWords);
    std::memcpy(words_.data(), &header, sizeof header);
    AddWord(0);   // no menu
    AddWord(0);   // the standard dialog class
    AddText(caption);
}

DialogTemplate& DialogTemplate::Add(const char* className, const char* text, WORD id, short x, short y, short cx,
                                    short cy, DWORD style)
{
    // Each item must start on a DWORD boundary; words_ counts WORDs, so an odd count, say 13, gets
    // one zero word to make 14.
    AlignToDword();
    DLGITEMTEMPLATE item = {};
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = id;
    size_t at = words_.size();
    words_.resize(at + kItemWords);
    std::memcpy(&words_[at], &item, sizeof item);
    AddText(className);
    AddText(text);
    AddWord(0);   // no creation data
    // The header is reached through data() again because the resize above may have moved the
    // vector.
    reinterpret_cast<DLGTEMPLATE*>(words_.data())->cdit++;
    return *this;
}

const DLGTEMPLATE* DialogTemplate::Get() const
{
    return reinterpret_cast<const DLGTEMPLATE*>(words_.data());
}

void DialogTemplate::AlignToDword()
{
    if (words_.size() % 2)
        AddWord(0);
}

void DialogTemplate::AddWord(WORD w)
{
    words_.push_back(w);
}

void DialogTemplate::AddText(const char* text)
{
    // Each byte becomes one UTF-16 unit of the same value; a null text gives just the terminating
    // zero.
    for (const char* p = text ? text : ""; *p; ++p)
        words_.push_back(static_cast<unsigned char>(*p));
    words_.push_back(0);
}
