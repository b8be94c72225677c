// A 64-bit host's folder as a colour application ships it when the maker's library is the
// 32-bit one: a copy of the driver, the surrogate beside it, and the 32-bit
// KVXCommunication.dll, which the driver finds first in its own folder and, by the file's
// machine, runs in the surrogate. Made in the temporary folder, removed with the object.
#pragma once
#include <string>
#include <vector>

class X86LibraryFolder {
public:
    X86LibraryFolder() = default;
    ~X86LibraryFolder();
    X86LibraryFolder(const X86LibraryFolder&) = delete;
    X86LibraryFolder& operator=(const X86LibraryFolder&) = delete;

    // Copies this program's driver and surrogate, and the library of libraryFolder; false
    // with the reason in *error when a file is missing or could not be copied.
    bool Make(const std::string& libraryFolder, std::string* error);
    std::string DriverPath() const;

private:
    std::string folder_;
    std::vector<std::string> files_;
};
