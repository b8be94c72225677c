// Folders made level by level, as the settings store needs them.
#include <gtest/gtest.h>

#include "settings/calibration_directory.h"
#include "support/scratch_folder.h"

// A trailing separator is accepted, and each of the four missing levels a, a\b, a\b\c and a\b\c\d
// is created; success is 0.
TEST(DirectoryTree, CreatesMissingLevelsAndAcceptsExistingFolders)
{
    ScratchFolder folder;
    std::string deep = folder / "a\\b\\c\\d";
    EXPECT_EQ(0, CreateDirectoryTree(deep + "\\", nullptr));
    for (const char* level : {"a", "a\\b", "a\\b\\c", "a\\b\\c\\d"})
        EXPECT_TRUE(IsDirectory(folder / level)) << level;
    // Calls on folders that already exist, with or without the trailing separator and down to the
    // scratch folder itself, still give 0.
    EXPECT_EQ(0, CreateDirectoryTree(deep, nullptr));
    EXPECT_EQ(0, CreateDirectoryTree(folder.Path(), nullptr));
}

TEST(DirectoryTree, FailuresGiveTheSystemCode)
{
    ScratchFolder folder;
    WriteWholeFile(folder / "file", "x");
    // A code of -1 marks a case where only a nonzero result is checked, since the system's code
    // for a path below a file is left open.
    struct { std::string path; int code; } cases[] = {
        {folder / "file", ERROR_ALREADY_EXISTS},
        {folder / "file\\below", -1},   // any failure
        {"", ERROR_PATH_NOT_FOUND},
        {"\\\\\\", ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        int code = CreateDirectoryTree(c.path, nullptr);
        if (c.code < 0)
            EXPECT_NE(0, code) << c.path;
        else
            EXPECT_EQ(c.code, code) << c.path;
    }
}
