// Which certificate files the operator's choice in the file dialog reads, and into which
// of the two sets each goes. The file dialog itself lives at the Win32 edge.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The two sets of absolute white values: specular component excluded / included.
enum class WhiteSet { Excluded, Included };

// The set a file fills, decided by its path alone: 'I' or 'i' as the fifth character from
// the end (the letter before ".dat" in "whitesi.dat") means the included set; anything
// else, and a path shorter than five characters, the excluded set.
WhiteSet WhiteSetOfPath(const char* path);

// The set's file as the messages name it: "WHITESE.DAT" or "WHITESI.DAT".
const char* WhiteFileNameOf(WhiteSet set);

// Whether the file name, in any case, contains "whites", one character and ".dat": one
// such file stands for the pair of its folder.
bool NamesWhiteFilePair(const std::string& fileName);

// The files to read, in order, for the paths chosen: the first two of several; for one
// file of the pair's name, its folder's "whitesi.dat" and "whitese.dat"; else the one file.
std::vector<std::string> WhiteFilesToRead(const std::vector<std::string>& chosen);

// The paths a multi-select file dialog left in its buffer: one full path, or a folder
// followed by the names chosen in it, each ended by a NUL, the list by an empty item.
// Nothing beyond `size` bytes is read, even without the final NUL.
std::vector<std::string> ChosenPaths(const char* buffer, std::size_t size);

// A file dialog's filter from its string-table text, where '|' stands for the NULs that
// separate the display texts from the patterns. It always ends with two NULs of its own,
// so that a text without its final "||" cannot send the dialog reading beyond it.
std::string FileDialogFilter(const std::string& text);

// "X:\" for the first drive letter from A to Z that isCdRom accepts; empty when none does.
std::string FirstCdRomRoot(const std::function<bool(char letter)>& isCdRom);
