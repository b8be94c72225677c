// The white tile's certificate files, read into the driver object's two sets of absolute
// white values (fAbsWhiteSE, fAbsWhiteSI) and chosen by the operator in the open-file
// dialog.
#pragma once
#include <windows.h>

#include "core/white/white_file_choice.h"
#include "ui/white_file_dialog.h"

// What the readings since the last reset came to: 0, or 23077 once a file could not be
// opened; then also the set of the first file that could not be.
int AbsoluteWhiteStatus();
WhiteSet FailedWhiteSet();
void ResetAbsoluteWhiteStatus();

// Reads one certificate file into the set its path selects, its header into the tile's header
// text (szWhiteTileHeader), and stamps tLoadWhiteTileTime: 1. A file that cannot be opened changes
// nothing and records 23077: 0. A file that does not hold all 40 values changes nothing: 0.
// Without a driver object nothing is read: 0.
int ReadAbsoluteWhiteFile(const char* path);

// Lets the operator choose certificate files (ChooseAbsoluteWhiteFiles) and reads them:
// the first two of several, or for one "whites?.dat" both files of its folder. Afterwards
// the calibration is marked as needed, the calibration time cleared and the settings file
// written; unless silent, warning 23045 says so. A certificate that does not hold all its
// values is refused by name (warning 23077) and a settings write that fails is shown (error
// 23042), silent or not. Returns 1. A cancelled or failed dialog
// reads and changes nothing and returns 0. The current directory is kept either way.
int LoadAbsoluteWhiteFiles(HWND owner, int silent, DWORD choiceBufferChars = kWhiteChoiceBufferChars);
