#include "ui/absolute_white_files.h"

#include "core/clock.h"
#include "core/text_copy.h"
#include "core/white/absolute_white_file.h"
#include "instrument/corvane.h"
#include "module/call_context.h"
#include "module/module_records.h"
#include "resources/resource_ids.h"
#include "messages/message_box.h"
#include "messages/live_owner.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char kLoadTag[] = "LoadAbsoluteWhiteFiles";
constexpr DWORD kReadChunk = 4096;

int status = 0;
WhiteSet failedSet = WhiteSet::Excluded;

void NoteFailure(WhiteSet set)
{
    if (status == 0)
        failedSet = set;
    status = IDS_CANT_OPEN_WHITE_FILE;
}

HANDLE OpenForReading(const char* path)
{
    return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// Reads no further than the five lines the file holds for us.
void ReadInto(HANDLE file, AbsoluteWhiteReader& reader)
{
    char chunk[kReadChunk];
    DWORD got = 0;
    while (!reader.Complete() && ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        reader.Feed(chunk, got);
    reader.Finish();
}

// Only a whole certificate is taken: part of one would mix the new tile's values with the
// old tile's, or put 0.0 where the certificate holds no number.
void TakeReading(Corvane& device, const AbsoluteWhiteReader& reader, WhiteSet set)
{
    // The certificate's header names the tile; the control report prints it where the serial
    // number goes. The instrument's own serial number stays: it names the settings file.
    if (reader.HasHeader())
        CopyText(device.szWhiteTileHeader, reader.Header().c_str());
    float* values = set == WhiteSet::Included ? device.fAbsWhiteSI : device.fAbsWhiteSE;
    std::copy(reader.Values(), reader.Values() + kAbsWhiteValues, values);
    device.tLoadWhiteTileTime = NowSeconds();
}

enum class Reading { Taken, CannotOpen, Refused };

Reading ReadCertificate(const char* path)
{
    WhiteSet set = WhiteSetOfPath(path);
    HANDLE file = path ? OpenForReading(path) : INVALID_HANDLE_VALUE;
    if (file == INVALID_HANDLE_VALUE) {
        NoteFailure(set);
        return Reading::CannotOpen;
    }
    AbsoluteWhiteReader reader;
    ReadInto(file, reader);
    CloseHandle(file);
    if (!reader.HoldsAllValues())
        return Reading::Refused;
    TakeReading(*pInstrument, reader, set);
    return Reading::Taken;
}

std::string SystemErrorText(DWORD code)
{
    char* text = nullptr;
    DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<char*>(&text), 0, nullptr);
    std::string description = (length && text) ? std::string(text, length) : "Error " + std::to_string(code);
    if (text)
        LocalFree(text);
    while (!description.empty() && (description.back() == '\n' || description.back() == '\r' ||
                                     description.back() == ' '))
        description.pop_back();
    return description;
}

// The first file is tried once before reading, so that the operator hears why a file
// of the choice cannot be read; the reading goes on either way.
void TryOpening(HWND owner, const std::string& path)
{
    HANDLE file = OpenForReading(path.c_str());
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return;
    }
    std::string message = LoadResString(IDS_CANT_OPEN_WHITE_FILES) + "\n" + SystemErrorText(GetLastError());
    CallContextScope pumping(CallContext::Pump);
    MessageBoxA(LiveOwner(owner), message.c_str(), nullptr, MB_OK);
}

std::string CurrentDirectory()
{
    DWORD size = GetCurrentDirectoryA(0, nullptr);
    std::vector<char> buffer(size + 1, '\0');
    DWORD length = size ? GetCurrentDirectoryA(size + 1, buffer.data()) : 0;
    return length && length <= size ? std::string(buffer.data(), length) : std::string();
}

void RestoreDirectory(const std::string& directory)
{
    if (!directory.empty())
        SetCurrentDirectoryA(directory.c_str());
}

class WaitCursor {
public:
    WaitCursor() : previous_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous_); }

private:
    HCURSOR previous_;
};

void LogChoice(Corvane& device, const WhiteFileChoice& choice)
{
    if (choice.outcome == WhiteFileChoice::Cancelled) {
        device.LogTagged(kLoadTag, "cancelled");
    } else if (choice.outcome == WhiteFileChoice::Failed) {
        char text[64];
        wsprintfA(text, "file dialog error 0x%04lX", choice.dialogError);
        device.LogTagged(kLoadTag, text);
    }
}

} // namespace

int AbsoluteWhiteStatus()
{
    return status;
}

WhiteSet FailedWhiteSet()
{
    return failedSet;
}

void ResetAbsoluteWhiteStatus()
{
    status = 0;
    failedSet = WhiteSet::Excluded;
}

int ReadAbsoluteWhiteFile(const char* path)
{
    if (!pInstrument)
        return 0;
    return ReadCertificate(path) == Reading::Taken ? 1 : 0;
}

int LoadAbsoluteWhiteFiles(HWND owner, int silent, DWORD choiceBufferChars)
{
    if (!pInstrument)
        return 0;
    Corvane& device = *pInstrument;
    device.LogTagged(kLoadTag, "START");
    // The file dialog moves the current directory to the folder of the choice; the host
    // keeps its own.
    std::string directory = CurrentDirectory();
    WhiteFileChoice choice = ChooseAbsoluteWhiteFiles(owner, choiceBufferChars);
    if (choice.outcome != WhiteFileChoice::Chosen) {
        RestoreDirectory(directory);
        LogChoice(device, choice);
        return 0;
    }
    std::vector<std::string> refused;
    {
        WaitCursor wait;
        std::vector<std::string> files = WhiteFilesToRead(choice.paths);
        if (!files.empty())
            TryOpening(owner, files[0]);
        for (const std::string& file : files) {
            device.LogTagged(kLoadTag, file.c_str());
            if (ReadCertificate(file.c_str()) == Reading::Refused)
                refused.push_back(file);
        }
    }
    RestoreDirectory(directory);
    // Named with the message of a certificate that cannot be used, which every language
    // module of the driver holds.
    for (const std::string& file : refused) {
        device.LogTagged(kLoadTag, "not a whole certificate, refused");
        ShowWarningMessage(owner, IDS_CANT_OPEN_WHITE_FILE, file.c_str());
    }
    // New certified values: the calibration made against the old ones no longer holds.
    device.ConditionsChanged();
    if (device.WriteSettingsFile() != 0)
        ShowErrorMessageAbout(owner, IDS_CANT_WRITE_SETTINGS, device.szSettingsFile);
    if (!silent)
        ShowWarningMessage(owner, IDS_CALIBRATE_ANEW);
    device.LogTagged(kLoadTag, "DONE");
    return 1;
}
