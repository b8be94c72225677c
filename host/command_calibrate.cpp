// corvane-host calibrate: the calibration as an operator makes it, through the driver's
// calibration dialog (spCalibration). Each tile prompt gets its tile put under the emulator's
// port as it appears; the operator answers (or, with --auto, the dialog camera). With a tile
// certificate, the conditions dialog first opens the absolute white values, whose file dialog
// gets the certificate's path, as a technician loads the tile's own files.
#include "host_context.h"
#include "host_steps.h"
#include "prompt_tiles.h"

#include <windows.h>

#include <cstdio>

namespace {

// The driver's English captions and the conditions dialog's Abs.white... button.
constexpr char kConditionsCaption[] = "Calibration conditions";
constexpr char kWhiteFileDialogCaption[] = "Loading the Absolute White Values:";
constexpr char kWhiteValuesCaption[] = "Input of absolute white values";
constexpr int kAbsoluteWhiteButton = 23778;
constexpr int kDefaultFromFileButton = 23777;

// The file dialog resolves a relative name against its own folder, not the host's.
bool FullPathOfAFile(const std::string& path, std::string* full, std::string* error)
{
    char buffer[MAX_PATH] = "";
    DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, buffer, nullptr);
    DWORD attributes = n > 0 && n < MAX_PATH ? GetFileAttributesA(buffer) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *error = "the tile certificate '" + path + "' is not a file that can be read";
        return false;
    }
    *full = buffer;
    return true;
}

bool LoadCertificateFirst(HostContext& host, std::string* error)
{
    if (host.options.certificate.empty())
        return true;
    std::string path;
    if (!FullPathOfAFile(host.options.certificate, &path, error))
        return false;
    host.camera->CommandsFor(kConditionsCaption, {kAbsoluteWhiteButton});
    host.camera->ChooseFileIn(kWhiteFileDialogCaption, path);
    std::printf("the tile's certificate is loaded first: %s\n", path.c_str());
    return true;
}

// The absolute white values open their file dialog by themselves only while no values are
// stored; over stored values the operator asks for it with Default from file.
void AskForTheFileUnlessItWasShown(HostContext& host, const SeenDialog& seen, bool* fileDialogShown)
{
    if (host.options.certificate.empty())
        return;
    if (seen.caption == kWhiteFileDialogCaption)
        *fileDialogShown = true;
    if (seen.caption == kWhiteValuesCaption && !*fileDialogShown)
        host.camera->CommandsFor(kWhiteValuesCaption, {kDefaultFromFileButton});
    else if (seen.caption == kWhiteValuesCaption)
        host.camera->CommandsFor(kWhiteValuesCaption, {});
}

} // namespace

bool CalibrateInstrument(HostContext& host, const InstrumentSession& session, std::string* error)
{
    if (!LoadCertificateFirst(host, error))
        return false;
    std::string tileError;
    bool fileDialogShown = false;
    host.camera->SetWatcher([&host, &tileError, &fileDialogShown](const SeenDialog& seen) {
        AskForTheFileUnlessItWasShown(host, seen, &fileDialogShown);
        std::string tile = TileForPrompt(seen.caption, seen.statics);
        if (tile.empty())
            return;
        std::string reply;
        if (!host.emulator.Command("tile " + tile, &reply)) {
            if (tileError.empty())
                tileError = reply;
            return;
        }
        std::printf("emulator: %s tile under the port\n", tile.c_str());
        std::fflush(stdout);
    });
    bool calibrated = session.Calibrate();
    host.camera->SetWatcher(nullptr);
    if (!tileError.empty()) {
        *error = "the emulator did not put the tile under the port: " + tileError;
        return false;
    }
    if (!calibrated) {
        *error = "not calibrated: the calibration was cancelled or a step failed (the driver's message says why)";
        return false;
    }
    std::printf("calibrated\n");
    return true;
}

int RunCalibrate(HostContext& host)
{
    std::string error;
    auto session = host.PrepareAndConnect(&error);
    if (!session || !CalibrateInstrument(host, *session, &error))
        return Fail(error);
    return 0;
}
