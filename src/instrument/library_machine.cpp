#include "instrument/library_machine.h"

namespace {

// Reads exactly size bytes at offset; false at the file's end or on an error.
bool ReadAt(HANDLE file, LONG offset, void* into, DWORD size)
{
    if (SetFilePointer(file, offset, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        return false;
    DWORD read = 0;
    return ReadFile(file, into, size, &read, nullptr) && read == size;
}

// A PE header further in than this is no library's: the DOS stub before it is a few hundred
// bytes. The bound keeps a hostile offset from sending the read anywhere.
constexpr LONG kLatestPeHeader = 64 * 1024;

} // namespace

WORD LibraryFileMachine(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return IMAGE_FILE_MACHINE_UNKNOWN;
    WORD machine = IMAGE_FILE_MACHINE_UNKNOWN;
    IMAGE_DOS_HEADER dos{};
    DWORD signature = 0;
    IMAGE_FILE_HEADER header{};
    if (ReadAt(file, 0, &dos, sizeof dos) && dos.e_magic == IMAGE_DOS_SIGNATURE && dos.e_lfanew > 0 &&
        dos.e_lfanew <= kLatestPeHeader && ReadAt(file, dos.e_lfanew, &signature, sizeof signature) &&
        signature == IMAGE_NT_SIGNATURE &&
        ReadAt(file, dos.e_lfanew + static_cast<LONG>(sizeof signature), &header, sizeof header))
        machine = header.Machine;
    CloseHandle(file);
    return machine;
}

const char* MachineBitness(WORD machine)
{
    switch (machine) {
    case IMAGE_FILE_MACHINE_I386:
        return "32-bit";
    case IMAGE_FILE_MACHINE_AMD64:
        return "64-bit";
    default:
        return "unknown";
    }
}
