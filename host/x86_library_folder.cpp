/*
 * Builds, under the temporary folder, a folder for this process holding copies of this program's
 * driver and surrogate plus the library from a caller-given folder, and removes it when the object
 * is destroyed. Make records the folder and each file it copies, so the destructor deletes only
 * what was made. DriverPath names the driver copy inside that folder.
 */
#include "x86_library_folder.h"

#include <windows.h>

#include "sim_process.h"

namespace {

constexpr const char* kDriverFile = "Corvane32.dll";
constexpr const char* kSurrogateFile = "CorvaneKvxBridge32.exe";
constexpr const char* kLibraryFile = "KVXCommunication.dll";

} // namespace

X86LibraryFolder::~X86LibraryFolder()
{
    // Files go first because RemoveDirectoryA removes only an empty folder.
    for (const std::string& file : files_)
        DeleteFileA(file.c_str());
    if (!folder_.empty())
        RemoveDirectoryA(folder_.c_str());
}

bool X86LibraryFolder::Make(const std::string& libraryFolder, std::string* error)
{
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps concurrent hosts in separate folders; a folder left by an earlier
    // process with the same id is reused.
    std::string folder = std::string(temp) + "corvane-host-bench-x86-library-" + std::to_string(GetCurrentProcessId());
    if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        *error = "cannot create the folder " + folder;
        return false;
    }
    // Recorded before copying, so a Make that fails partway still leaves the destructor the files
    // already copied and the folder to remove.
    folder_ = folder;
    const std::string program = simctl::ProgramFolder();
    const std::pair<std::string, const char*> copies[] = {{program, kDriverFile},
                                                          {program, kSurrogateFile},
                                                          {libraryFolder, kLibraryFile}};
    for (const auto& copy : copies) {
        std::string from = copy.first + "\\" + copy.second, to = folder_ + "\\" + copy.second;
        // FALSE lets the copy overwrite a file of the same name left in a reused folder.
        if (!CopyFileA(from.c_str(), to.c_str(), FALSE)) {
            *error = "cannot copy " + from + " to " + folder_ + " (error " + std::to_string(GetLastError()) + ")";
            return false;
        }
        files_.push_back(to);
    }
    return true;
}

std::string X86LibraryFolder::DriverPath() const { return folder_ + "\\" + kDriverFile; }
