/*
 * Creates a uniquely named folder under the temporary path and removes it with its contents on
 * destruction. It also has helpers that read and write whole files in binary, list a folder's
 * files and split CR LF text into lines. The constructor tries new names until CreateDirectoryA
 * succeeds. RemoveTree works depth-first, deleting files before it removes each folder.
 */
#include "support/scratch_folder.h"

#include <windows.h>

#include <atomic>
#include <fstream>
#include <iterator>

ScratchFolder::ScratchFolder(const char* purpose)
{
    // The counter is shared by every ScratchFolder in the process, so folders with one purpose
    // still differ. For example, purpose "corvane-test", process 1234 and the third folder give
    // "corvane-test_1234_3", appended directly to the path from GetTempPathA, which ends with a
    // backslash.
    static std::atomic<unsigned> counter{0};
    char temp[MAX_PATH] = {0};
    GetTempPathA(MAX_PATH, temp);
    for (;;) {
        path_ = std::string(temp) + purpose + "_" + std::to_string(GetCurrentProcessId()) + "_" +
                std::to_string(++counter);
        // Only a name that already exists moves on to the next counter; any other failure also
        // ends the loop, with path_ naming the folder it tried.
        if (CreateDirectoryA(path_.c_str(), nullptr) || GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

std::vector<std::string> ScratchFolder::Files() const
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        // The "." and ".." entries carry the directory attribute, so this test drops them too.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

void ScratchFolder::RemoveTree(const std::string& folder)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string child = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileA(child.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // This runs after the children are gone, because RemoveDirectoryA removes only an empty
    // folder; failures are not reported.
    RemoveDirectoryA(folder.c_str());
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty string; binary mode keeps CR LF pairs as they
    // are.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> FolderContents(const std::string& folder)
{
    std::map<std::string, std::string> files;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files[found.cFileName] = ReadWholeFile(folder + "\\" + found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return files;
}

void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path)
{
    // A folder also counts as existing.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsDirectory(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> CrlfLines(const std::string& text, bool& allCrlf)
{
    std::vector<std::string> lines;
    allCrlf = true;
    std::size_t start = 0;
    // Traced on "a\r\nb\n": the lines are "a" and "b", and allCrlf becomes false because of "b". A
    // final newline adds no empty line, and empty text gives no lines with allCrlf left true.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        else
            allCrlf = false;
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}
