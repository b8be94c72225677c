// Fonts of the print module: made in points for a printer context, and styled copies that
// live for one print call.
#pragma once
#include <windows.h>

// A font of `points` for `dc` (character height, in the context's logical units) with
// weight 700 for style bit 16 (else 400) and italic, underline and strike-out from style
// bits 32, 64 and 128. Everything else is left to the font mapper.
HFONT CreatePrintFont(HDC dc, const char* face, int points, int style);

// The font of one print call, selected into the context for the life of the object: the
// given font itself, or with style bits a copy of it with those bits applied. A copy is
// deleted, and the font the context had before is selected again, when the call ends, so
// that styled lines cost no GDI object. Without a font nothing changes.
class CallFont {
public:
    CallFont(HDC dc, HFONT font, int style);
    ~CallFont();
    CallFont(const CallFont&) = delete;
    CallFont& operator=(const CallFont&) = delete;

    // Selects the call's font again (a new page selects the job's fonts).
    void Reselect();
    // The context was deleted under the call: nothing is selected back into it.
    void ContextClosed() { previous_ = nullptr; }
    HFONT Handle() const { return selected_; }

private:
    HDC dc_;
    HFONT selected_ = nullptr;
    HFONT copy_ = nullptr;
    HFONT previous_ = nullptr;
};

// `font` with the style bits applied (bits that are not set leave the font's own attributes).
LOGFONTA StyledFont(const LOGFONTA& font, int style);
