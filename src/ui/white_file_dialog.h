// The standard open-file dialog in which the operator picks the white tile's certificate
// files: several at a time, existing ones only.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct WhiteFileChoice {
    enum Outcome { Chosen, Cancelled, Failed };
    Outcome outcome = Cancelled;
    std::vector<std::string> paths;   // full paths, when chosen
    DWORD dialogError = 0;            // CommDlgExtendedError() when the dialog failed
};

// Room for the chosen names (characters): a folder and some hundred names.
constexpr DWORD kWhiteChoiceBufferChars = 32768;

// Shows the dialog titled by string 24097 with the filter of string 24095, starting in the
// root of the first CD-ROM drive (none: the dialog's own choice). `bufferChars` bounds
// the text of the names chosen; more is a failure of the dialog, as the system reports it.
WhiteFileChoice ChooseAbsoluteWhiteFiles(HWND owner, DWORD bufferChars = kWhiteChoiceBufferChars);
