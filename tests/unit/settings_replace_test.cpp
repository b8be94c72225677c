// The settings file is written whole: every key goes into a copy that then replaces the
// file, so that a reader (or a kill) never meets half of the new values, and writers of one
// file take turns.
#include <gtest/gtest.h>

#include "core/text_copy.h"
#include "instrument/corvane.h"
#include "settings/profile_file.h"
#include "settings/settings_file_lock.h"
#include "settings_writer/settings_seed.h"
#include "support/test_paths.h"
#include "support/scratch_folder.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A file as a host or an older driver may have left it: other sections, a comment, keys the
// driver does not know, its own keys in another order, some missing.
const char kExistingFile[] =
    "; kept by the colour application\r\n"
    "[HOST]\r\nLastUser=lab 3\r\n\r\n"
    "[CONFIG]\r\nCustomerKey=keep me\r\nGreenRun=1\r\nApertureSize=0\r\nCalibHours=12\r\n"
    "[LATER]\r\nX=1\r\n";

// The old way: one profile write per key into the file itself.
void WriteKeyByKey(Corvane& device, const std::string& path)
{
    // Each entry goes through WritePrivateProfileStringA, which keeps other sections and unknown
    // keys, replaces a known key's value in place and adds a new key to its section.
    for (const ProfileEntry& entry : device.SettingsEntries())
        WritePrivateProfileStringA("CONFIG", entry.key.c_str(), entry.value.c_str(), path.c_str());
}

// The values a read gives, in short: enough to tell which writer's file it read.
std::string ReadSignature(Corvane& reader)
{
    // A failed read gives a fixed marker that equals no signature, so it counts as a mix.
    if (reader.ReadSettingsFile() != 0)
        return "(read failed)";
    char text[200];
    // Mixes scalars with the ends of two arrays, so a file that takes keys from two writers is
    // likely to produce a signature different from both.
    std::snprintf(text, sizeof text, "%d %d %lld %d %d %.3f %.3f %.3f", reader.nApertureSize, reader.nUVMode,
                  static_cast<long long>(reader.tCalibTime), reader.nCalibHours, reader.nGreenRun,
                  reader.dPortPlateSizeInchesAtCalibrate, reader.fAbsWhiteSE[147], reader.fGreenData[0]);
    return text;
}

// The renderings of the file after each writer's values alone, from kExistingFile.
std::string RenderingOf(Corvane& device, const std::string& folder)
{
    // The temp file is deleted after reading, so the folder listings later in the tests hold only
    // the settings file.
    std::string alone = folder + "\\alone.tmp";
    WriteWholeFile(alone, kExistingFile);
    WriteKeyByKey(device, alone);
    std::string text = ReadWholeFile(alone);
    DeleteFileA(alone.c_str());
    return text;
}

// Busy-waits on the performance counter for delays finer than a sleep can give. Multiplying before
// dividing keeps the sub-tick part; a delay of 0 returns after one reading.
void SpinMicroseconds(int microseconds)
{
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    do
        QueryPerformanceCounter(&now);
    while ((now.QuadPart - start.QuadPart) * 1000000 / frequency.QuadPart < microseconds);
}

} // namespace

TEST(SettingsReplace, TheBytesAreThoseOfWritingKeyByKey)
{
    // The three starting states are an existing file, an empty file and no file. In each, the
    // whole-file write must give the same bytes as the profile API writing key by key.
    for (const char* existing : {kExistingFile, "", static_cast<const char*>(nullptr)}) {
        ScratchFolder folder;
        std::string keyByKey = folder / "old.CAL";
        std::string whole = folder / "new.CAL";
        if (existing) {
            WriteWholeFile(keyByKey, existing);
            WriteWholeFile(whole, existing);
        }
        auto device = DeviceWritingTo(whole, 5);
        WriteKeyByKey(*device, keyByKey);
        ASSERT_EQ(0, device->WriteSettingsFile());
        std::string expected = ReadWholeFile(keyByKey);
        EXPECT_EQ(expected, ReadWholeFile(whole)) << (existing ? existing : "(no file)");
        if (existing == kExistingFile) {
            EXPECT_NE(std::string::npos, expected.find("CustomerKey=keep me")) << "unknown keys stay";
        }
        // Only the two target files remain, so the copy written before the replace has been
        // removed.
        EXPECT_EQ(std::vector<std::string>({"new.CAL", "old.CAL"}), folder.Files()) << "no copy is left";
    }
}

TEST(SettingsReplace, AReaderMeetsOneWritersValuesNeverAMix)
{
    ScratchFolder folder;
    std::string path = folder / "Corvane32_S1.CAL";
    WriteWholeFile(path, kExistingFile);
    auto first = DeviceWritingTo(path, 3);
    auto second = DeviceWritingTo(path, 11);
    auto reader = DeviceWritingTo(path, 0);
    std::string signatures[2];
    // Each writer's values are first written alone into a separate file and read to get their
    // signature. Then the reader is pointed back at the shared path.
    for (int i = 0; i < 2; ++i) {
        auto alone = DeviceWritingTo(folder / "alone.tmp", i == 0 ? 3 : 11);
        WriteWholeFile(folder / "alone.tmp", kExistingFile);
        ASSERT_EQ(0, alone->WriteSettingsFile());
        CopyText(reader->szSettingsFile, (folder / "alone.tmp").c_str());
        signatures[i] = ReadSignature(*reader);
        DeleteFileA((folder / "alone.tmp").c_str());
    }
    CopyText(reader->szSettingsFile, path.c_str());
    std::string before = ReadSignature(*reader);
    // If the two signatures were equal, a mix could not be told from either writer.
    ASSERT_NE(signatures[0], signatures[1]);

    constexpr int kWrites = 40;
    std::atomic<int> writersLeft{2};
    std::atomic<int> failedWrites{0};
    auto writer = [&](Corvane* device) {
        for (int i = 0; i < kWrites; ++i)
            if (device->WriteSettingsFile() != 0)
                ++failedWrites;
        --writersLeft;
    };
    std::thread a(writer, first.get());
    std::thread b(writer, second.get());
    int reads = 0;
    std::vector<std::string> mixed;
    // The reader polls until both writers finish. Any signature that is neither the starting file
    // nor one writer's is a mix, and only three are kept to bound the failure message.
    while (writersLeft > 0) {
        std::string seen = ReadSignature(*reader);
        ++reads;
        if (seen != before && seen != signatures[0] && seen != signatures[1] && mixed.size() < 3)
            mixed.push_back(seen);
    }
    a.join();
    b.join();
    EXPECT_EQ(0, failedWrites.load());
    EXPECT_LT(0, reads);
    EXPECT_TRUE(mixed.empty()) << "read " << mixed.size() << " mixes, e.g. " << (mixed.empty() ? "" : mixed[0])
                               << "\nwriters: " << signatures[0] << " / " << signatures[1];
    EXPECT_EQ(std::vector<std::string>{"Corvane32_S1.CAL"}, folder.Files()) << "no copy is left";
}

TEST(SettingsReplace, AWriterKilledWhileWritingLeavesAWholeFile)
{
    // One write of every key takes a few milliseconds here; the rounds spread the kill over it.
    constexpr int kRounds = 24;
    constexpr int kKillStepUs = 200;
    ScratchFolder folder;
    std::string path = folder / "Corvane32_S1.CAL";
    std::string renderings[2] = {RenderingOf(*DeviceWritingTo(path, 3), folder.Path()),
                                 RenderingOf(*DeviceWritingTo(path, 11), folder.Path())};
    // The process id in the event name keeps concurrent test runs from signalling each other.
    std::string eventName = "corvane-settings-written-" + std::to_string(GetCurrentProcessId());
    HANDLE written = CreateEventA(nullptr, FALSE, FALSE, eventName.c_str());
    ASSERT_NE(nullptr, written);
    for (int round = 0; round < kRounds; ++round) {
        WriteWholeFile(path, kExistingFile);
        ResetEvent(written);   // the last writer may have written again before it died
        // The child writes to path with the two seeds used for the renderings, and it signals the
        // event after a whole write.
        std::string line = "\"" + ExecutableDirectory() + "\\settings_writer.exe\" \"" + path + "\" " + eventName + " 3 11";
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        HANDLE waits[2] = {written, pi.hProcess};
        // The wait ends on the first write or on the child's exit. Its result is checked only
        // after the kill and the handle cleanup, so a failing round still ends the child.
        DWORD which = WaitForMultipleObjects(2, waits, FALSE, 60000);
        // The delay grows by 200 µs a round, from 0 to 4.6 ms, moving the kill across the next
        // write.
        SpinMicroseconds(round * kKillStepUs);   // each round kills at another point of the next write
        TerminateProcess(pi.hProcess, 9);
        // Waiting for the child to exit ensures nothing is still writing when the file is read.
        WaitForSingleObject(pi.hProcess, 30000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        ASSERT_EQ(WAIT_OBJECT_0, which) << "the writer wrote once";
        std::string left = ReadWholeFile(path);
        EXPECT_TRUE(left == renderings[0] || left == renderings[1]) << "round " << round << ":\n" << left.substr(0, 400);
    }
    CloseHandle(written);
}

TEST(SettingsReplace, WritersOfOneFileTakeTurns)
{
    ScratchFolder folder;
    std::string path = folder / "Corvane32_S1.CAL";
    SettingsFileLock held(path.c_str());
    ASSERT_TRUE(held.Held());
    // Each flag starts at the opposite of its expected value, so a check that never ran fails.
    bool sameFile = true, sameFileOtherSpelling = true, otherFile = false;
    std::thread other([&] {
        // A timeout of 0 tries once. The lock held by this thread must block the same path, and
        // also the path in upper case, while a different file's lock is free.
        sameFile = SettingsFileLock(path.c_str(), 0).Held();
        std::string upper = path;
        for (char& c : upper)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        sameFileOtherSpelling = SettingsFileLock(upper.c_str(), 0).Held();
        otherFile = SettingsFileLock((folder / "Corvane32_S2.CAL").c_str(), 0).Held();
    });
    other.join();
    EXPECT_FALSE(sameFile);
    EXPECT_FALSE(sameFileOtherSpelling);
    EXPECT_TRUE(otherFile);
}

TEST(SettingsReplace, AWriteThatFailsLeavesTheFileAsItWas)
{
    ScratchFolder folder;
    std::string path = folder / "Corvane32_S1.CAL";
    WriteWholeFile(path, kExistingFile);
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    auto device = DeviceWritingTo(path, 7);
    EXPECT_EQ(-1, device->WriteSettingsFile());
    // The read-only flag is cleared before the checks, because a read-only file cannot be deleted
    // when the folder is cleaned up.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(kExistingFile, ReadWholeFile(path));
    EXPECT_EQ(std::vector<std::string>{"Corvane32_S1.CAL"}, folder.Files());
}
