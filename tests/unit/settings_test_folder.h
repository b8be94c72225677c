// A fresh temporary folder per test, removed with everything in it afterwards, and small
// helpers to read and write the files in it as plain bytes.
#pragma once
#include <windows.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

class SettingsTestFolder {
public:
    SettingsTestFolder()
    {
        // One counter is shared by every folder made in this process; together with the process id
        // and the tick count it keeps two folders made in the same millisecond apart.
        static unsigned counter = 0;
        char temp[MAX_PATH] = {};
        // GetTempPathA returns the temp path with a trailing backslash, so the folder name is
        // appended directly.
        GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + "corvane-settings-" + std::to_string(GetCurrentProcessId()) +
                "-" + std::to_string(++counter) + "-" + std::to_string(GetTickCount());
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    // Deletes the folder and everything still in it when the test ends, whatever the test wrote
    // there.
    ~SettingsTestFolder() { RemoveTree(path_); }
    SettingsTestFolder(const SettingsTestFolder&) = delete;
    SettingsTestFolder& operator=(const SettingsTestFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Joins a file name onto the folder, e.g. folder / "a.ini" gives path_ + "\\a.ini".
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

    // Removes depth first: files are deleted and subfolders emptied before RemoveDirectoryA, which
    // removes only an empty folder. A folder that cannot be listed still gets the RemoveDirectoryA
    // attempt.
    static void RemoveTree(const std::string& folder)
    {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                std::string name = found.cFileName;
                // The listing includes "." and ".."; recursing into them would walk into the
                // folder itself or its parent.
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
        RemoveDirectoryA(folder.c_str());
    }

private:
    std::string path_;
};

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps CR bytes as they are. A file that cannot be opened reads as an empty
    // string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    // trunc replaces any earlier contents, so the file holds exactly these bytes afterwards.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The lines of a CRLF text; false in `allCrlf` when a line ended otherwise.
inline std::vector<std::string> CrlfLines(const std::string& text, bool& allCrlf)
{
    std::vector<std::string> lines;
    allCrlf = true;
    std::size_t start = 0;
    // A text ending in '\n' yields no trailing empty line. An empty text yields no lines and
    // leaves allCrlf true.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // "a\r\nb\n" gives "a" and "b" with allCrlf false, since "b" lacks its '\r'; an empty line
        // also clears it. A last line "b\r" with no '\n' still counts as CRLF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        else
            allCrlf = false;
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

inline bool FileExists(const std::string& path)
{
    // Also true for a folder, since only the attributes are asked for.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
