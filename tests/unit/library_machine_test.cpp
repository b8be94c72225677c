// The machine of a library file, read before it is loaded: from headers written for the test,
// and from the libraries of this build.
#include <gtest/gtest.h>

#include "instrument/library_machine.h"
#include "support/scratch_folder.h"
#include "support/test_paths.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace {

// A DOS header whose e_lfanew points at a PE signature and a file header of that machine.
std::string PeFile(WORD machine, LONG peOffset = 0x80, const char* signature = "PE\0\0")
{
    // The buffer ends right after the file header: an offset of 0x80 gives 128 + 4 + 20 = 152
    // bytes, all zero until filled.
    std::string bytes(static_cast<size_t>(peOffset) + 4 + sizeof(IMAGE_FILE_HEADER), '\0');
    IMAGE_DOS_HEADER dos{};
    dos.e_magic = IMAGE_DOS_SIGNATURE;
    dos.e_lfanew = peOffset;
    // The DOS header is 64 bytes long, so the default offset of 0x80 leaves a gap of zero bytes
    // before the signature.
    std::memcpy(&bytes[0], &dos, sizeof dos);
    // Exactly four bytes are copied, the letters and two zero bytes of the literal, but not its
    // terminator.
    std::memcpy(&bytes[static_cast<size_t>(peOffset)], signature, 4);
    IMAGE_FILE_HEADER header{};
    header.Machine = machine;
    std::memcpy(&bytes[static_cast<size_t>(peOffset) + 4], &header, sizeof header);
    return bytes;
}

// The same file with another e_lfanew.
std::string WithPeOffset(std::string bytes, LONG peOffset)
{
    // Only the four bytes of e_lfanew change, so the signature and file header stay where they
    // were and the new offset points elsewhere.
    std::memcpy(&bytes[offsetof(IMAGE_DOS_HEADER, e_lfanew)], &peOffset, sizeof peOffset);
    return bytes;
}

} // namespace

TEST(LibraryMachine, ReadFromThePeHeaderOrUnknown)
{
    ScratchFolder folder;
    std::string i386 = PeFile(IMAGE_FILE_MACHINE_I386);
    // A valid AMD64 header placed 8 bytes past 64 KB, so only the limit on the header's offset
    // makes it unknown.
    std::string farHeader = PeFile(IMAGE_FILE_MACHINE_AMD64, 64 * 1024 + 8);
    // Every malformed case has to yield IMAGE_FILE_MACHINE_UNKNOWN; cutting i386 by one byte ends
    // the file inside the file header.
    struct {
        const char* what;
        std::string bytes;
        WORD machine;
    } cases[] = {
        {"32-bit", i386, IMAGE_FILE_MACHINE_I386},
        {"64-bit", PeFile(IMAGE_FILE_MACHINE_AMD64), IMAGE_FILE_MACHINE_AMD64},
        {"ARM64", PeFile(IMAGE_FILE_MACHINE_ARM64), IMAGE_FILE_MACHINE_ARM64},
        {"cut in the file header", i386.substr(0, i386.size() - 1), IMAGE_FILE_MACHINE_UNKNOWN},
        {"cut in the DOS header", i386.substr(0, 20), IMAGE_FILE_MACHINE_UNKNOWN},
        {"empty", "", IMAGE_FILE_MACHINE_UNKNOWN},
        {"no MZ", "ZM" + i386.substr(2), IMAGE_FILE_MACHINE_UNKNOWN},
        {"no PE signature", PeFile(IMAGE_FILE_MACHINE_I386, 0x80, "NE\0\0"), IMAGE_FILE_MACHINE_UNKNOWN},
        {"PE header offset negative", WithPeOffset(i386, -0x80), IMAGE_FILE_MACHINE_UNKNOWN},
        {"PE header beyond 64 KB", farHeader, IMAGE_FILE_MACHINE_UNKNOWN},
        {"text", "not a library at all, only some text", IMAGE_FILE_MACHINE_UNKNOWN},
    };
    for (const auto& c : cases) {
        // Every case overwrites the same file name, so each check reads only that case's bytes.
        std::string path = folder / "KVXCommunication.dll";
        WriteWholeFile(path, c.bytes);
        EXPECT_EQ(c.machine, LibraryFileMachine(path)) << c.what;
    }
    // A file that does not exist and a path that names a folder are also unknown.
    EXPECT_EQ(IMAGE_FILE_MACHINE_UNKNOWN, LibraryFileMachine(folder / "missing.dll"));
    EXPECT_EQ(IMAGE_FILE_MACHINE_UNKNOWN, LibraryFileMachine(folder.Path())) << "a folder";
}

// Both built libraries must match kDriverMachine, and MachineBitness names only I386 and AMD64;
// ARM64 yields "unknown".
TEST(LibraryMachine, TheLibrariesOfThisBuildAreOfTheDriversMachine)
{
    for (const char* file : {"KVXCommunication.dll", "Corvane32.dll"})
        EXPECT_EQ(kDriverMachine, LibraryFileMachine(ExecutableDirectory() + "\\" + file)) << file;
    EXPECT_STREQ("32-bit", MachineBitness(IMAGE_FILE_MACHINE_I386));
    EXPECT_STREQ("64-bit", MachineBitness(IMAGE_FILE_MACHINE_AMD64));
    EXPECT_STREQ("unknown", MachineBitness(IMAGE_FILE_MACHINE_ARM64));
}
