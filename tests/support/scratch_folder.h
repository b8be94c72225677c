// A folder of a test's own, and plain-byte file helpers to fill and read it.
#pragma once
#include <map>
#include <string>
#include <vector>

// A new empty folder under TEMP, named after its purpose, this process and a counter, so that
// tests running side by side never meet. It is removed with everything in it at destruction.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* purpose = "corvane-test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }
    // Names of the files directly in the folder.
    std::vector<std::string> Files() const;

    static void RemoveTree(const std::string& folder);

private:
    std::string path_;
};

std::string ReadWholeFile(const std::string& path);
// Every file directly in a folder with its bytes, by name: a whole folder compared before and after.
std::map<std::string, std::string> FolderContents(const std::string& folder);
void WriteWholeFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);

// The lines of a text ended by CR LF; `allCrlf` false when a line ended otherwise.
std::vector<std::string> CrlfLines(const std::string& text, bool& allCrlf);
