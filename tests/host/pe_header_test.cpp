// The driver's PE header states the Windows version it needs, as the file is shipped, and the
// machine of the hosts it is built for: this test program's own.
#include <gtest/gtest.h>
#include <windows.h>

#include "support/scratch_folder.h"
#include "support/test_paths.h"

#include <cstring>
#include <string>

TEST(PeHeader, TheDriverStatesWindows7AsItsMinimum)
{
    std::string file = ReadWholeFile(ExecutableDirectory() + "\\Corvane32.dll");
    IMAGE_DOS_HEADER dos;
    ASSERT_GE(file.size(), sizeof dos);
    std::memcpy(&dos, file.data(), sizeof dos);
    IMAGE_NT_HEADERS nt;   // the optional header of this program's bitness
    ASSERT_GE(file.size(), static_cast<size_t>(dos.e_lfanew) + sizeof nt);
    std::memcpy(&nt, file.data() + dos.e_lfanew, sizeof nt);
    ASSERT_EQ(static_cast<DWORD>(IMAGE_NT_SIGNATURE), nt.Signature);
#ifdef _WIN64
    EXPECT_EQ(IMAGE_FILE_MACHINE_AMD64, nt.FileHeader.Machine);
#else
    EXPECT_EQ(IMAGE_FILE_MACHINE_I386, nt.FileHeader.Machine);
#endif
    ASSERT_EQ(IMAGE_NT_OPTIONAL_HDR_MAGIC, nt.OptionalHeader.Magic);
    const IMAGE_OPTIONAL_HEADER& o = nt.OptionalHeader;
    struct { const char* field; WORD value; WORD expected; } cases[] = {
        {"MajorOperatingSystemVersion", o.MajorOperatingSystemVersion, 6},
        {"MinorOperatingSystemVersion", o.MinorOperatingSystemVersion, 1},
        {"MajorSubsystemVersion", o.MajorSubsystemVersion, 6},
        {"MinorSubsystemVersion", o.MinorSubsystemVersion, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.value) << c.field;
}
