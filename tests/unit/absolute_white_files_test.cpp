// The white tile's certificate files read into the driver object, and chosen by the
// operator in the open-file dialog.
#include "unit/absolute_white_fixture.h"

#include "core/text_copy.h"
#include "instrument/comm_library.h"
#include "instrument/instrument_state.h"
#include "ui/print/control_report.h"

#include <cderr.h>

#include <cstring>

namespace {

// The two suites share AbsoluteWhiteFixture's setup: a fresh driver object installed as
// pInstrument, a settings file in the scratch folder, the fixed test clock and the two sample
// certificates se and si.
class ReadAbsoluteWhite : public AbsoluteWhiteFixture {};
class LoadAbsoluteWhite : public AbsoluteWhiteFixture {};

// Gives the system's message for `code` in the form the error box appends it, so the box's text
// can be compared exactly; trailing CR, LF and blanks are cut off before the comparison.
std::string SystemText(DWORD code)
{
    // Zero-filled so that, if FormatMessageA finds no text, the result is an empty string rather
    // than garbage.
    char text[512] = {0};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
    std::string s = text;
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' '))
        s.pop_back();
    return s;
}

} // namespace

// In these cases a name ending in "si.dat", in any letter case, fills fAbsWhiteSI, and any other
// name fills fAbsWhiteSE. Each name is tried with both CR LF and LF-only line ends.
TEST_F(ReadAbsoluteWhite, FillsTheSetItsNameSelects)
{
    struct {
        const char* name;
        bool lfOnly;
        bool included;
    } cases[] = {
        {"whitese.dat", false, false}, {"WHITESE.DAT", true, false}, {"whitesi.dat", true, true},
        {"WhiteSI.Dat", false, true},  {"mywhite.dat", false, false}, {"lot7si.dat", true, true},
    };
    for (const auto& c : cases) {
        // Both sets are refilled each round so that nothing the previous case wrote can satisfy
        // this case's checks.
        FillSets(kUntouched);
        // Cleared so that finding kWhiteTestNow afterwards proves this read set the loading time.
        device->tLoadWhiteTileTime = 0;
        // The si sample is always written under an included name and se under an excluded one, so
        // the filled set always matches the sample's values.
        const SampleCertificate& sample = c.included ? si : se;
        std::string path = folder / c.name;
        WriteWholeFile(path, c.lfOnly ? WithLfOnly(sample.bytes) : sample.bytes);

        EXPECT_EQ(1, ReadAbsoluteWhiteFile(path.c_str())) << c.name;
        const float* filled = c.included ? device->fAbsWhiteSI : device->fAbsWhiteSE;
        const float* other = c.included ? device->fAbsWhiteSE : device->fAbsWhiteSI;
        EXPECT_EQ(sample.values, FirstForty(filled)) << c.name;
        // A certificate fills only the first 40 of the 148 places: 148 - 40 = 108 must still hold
        // kUntouched, and so must all 148 of the other set.
        EXPECT_EQ(108, std::count(filled + 40, filled + 148, kUntouched)) << c.name;
        EXPECT_EQ(148, std::count(other, other + 148, kUntouched)) << c.name;
        EXPECT_STREQ(sample.header.c_str(), device->szWhiteTileHeader) << c.name;
        EXPECT_EQ(kWhiteTestNow, device->tLoadWhiteTileTime) << c.name;
        DeleteFileA(path.c_str());
    }
    // Zero means no failed read was recorded by any of the six successful reads.
    EXPECT_EQ(0, AbsoluteWhiteStatus());
}

TEST_F(ReadAbsoluteWhite, AFileThatCannotBeOpenedChangesNothing)
{
    FillSets(kUntouched);
    // A known header lets the test show that a failed read keeps the previous one.
    CopyText(device->szWhiteTileHeader, "A1234");
    // Nothing named whitesi.dat exists yet in the folder, so this open fails.
    EXPECT_EQ(0, ReadAbsoluteWhiteFile((folder / "whitesi.dat").c_str()));
    EXPECT_EQ(0, ReadAbsoluteWhiteFile(folder.Path().c_str()));   // a folder is no file
    EXPECT_EQ(148, std::count(std::begin(device->fAbsWhiteSI), std::end(device->fAbsWhiteSI), kUntouched));
    EXPECT_EQ(148, std::count(std::begin(device->fAbsWhiteSE), std::end(device->fAbsWhiteSE), kUntouched));
    EXPECT_STREQ("A1234", device->szWhiteTileHeader);
    EXPECT_EQ(0, device->tLoadWhiteTileTime);
    // 23077 is the same code the refusal warning carries in its caption; the failed set recorded
    // is the included one, from the first failure.
    EXPECT_EQ(23077, AbsoluteWhiteStatus());
    EXPECT_EQ(WhiteSet::Included, FailedWhiteSet());

    // a later good file leaves the record of the first failure
    WriteWholeFile(folder / "whitese.dat", se.bytes);
    EXPECT_EQ(1, ReadAbsoluteWhiteFile((folder / "whitese.dat").c_str()));
    EXPECT_EQ(23077, AbsoluteWhiteStatus());
    EXPECT_EQ(WhiteSet::Included, FailedWhiteSet());
}

// In these cases the header keeps at most 127 characters and never its trailing CR. Example: 300
// 'h' become 127, and 127 'h' followed by CR also become 127.
TEST_F(ReadAbsoluteWhite, HeaderStaysInsideItsFieldWithoutItsLineEnd)
{
    struct {
        std::string header;
        std::string kept;
    } cases[] = {
        {"Tile 9\r", "Tile 9"},
        {"", ""},
        {std::string(300, 'h'), std::string(127, 'h')},
        {std::string(127, 'h') + "\r", std::string(127, 'h')},
    };
    for (const auto& c : cases) {
        // Filled with 'x' so that a missing terminator or a leftover character would show up in
        // the string comparison.
        std::memset(device->szWhiteTileHeader, 'x', sizeof device->szWhiteTileHeader);
        // The body starts at the header line's '\n', so se's own CR is dropped and the case's
        // header, with its own CR if it has one, becomes the whole first line.
        std::string body = se.bytes.substr(se.bytes.find('\n'));
        WriteWholeFile(folder / "whitese.dat", c.header + body);
        EXPECT_EQ(1, ReadAbsoluteWhiteFile((folder / "whitese.dat").c_str()));
        EXPECT_EQ(c.kept, std::string(device->szWhiteTileHeader));
        // The values are still read after a 300-character header, which shows the reader moves
        // past the long line however much of it the field keeps.
        EXPECT_EQ(se.values, FirstForty(device->fAbsWhiteSE)) << c.header.size();
    }
}

// The instrument's identity as a re-attach brings it again.
int __stdcall ConnectionOpened(const char*)
{
    // Reports 0 for every connection; the re-attach test's check of bAttached shows this lets the
    // attach go on to ask for the identity.
    return 0;
}

// Copies the identity XML into `reply`, clipped to `replySize`. For example, with a replySize of
// 50, only 50 bytes are copied and *replyLength becomes 50.
int __stdcall IdentityReplied(const char*, const char*, int, char* reply, int replySize, int* replyLength)
{
    const std::string identity = "<?xml version=\"1.0\"?><Reply>"
                                 "<String Name=\"SerialNumber\" Value=\"CV-100234\" />"
                                 "<String Name=\"CatalogNumber\" Value=\"1234\" /></Reply>";
    *replyLength = static_cast<int>(identity.size()) < replySize ? static_cast<int>(identity.size()) : replySize;
    // No terminator is written; the caller learns the length only from *replyLength.
    std::memcpy(reply, identity.data(), *replyLength);
    return 0;
}

// The certificate's header names the tile on the control report, from a field of its own:
// the instrument's serial number stays its own (it names the settings file), and a re-attach,
// which brings the instrument's identity again, leaves the tile's header to the report.
TEST_F(ReadAbsoluteWhite, TheTilesHeaderStaysForTheReportAcrossAReattach)
{
    // The serial number is the same one the identity reply carries, so the field can be checked
    // for being unchanged both before and after the attach.
    CopyText(device->szDeviceSerialNumber, "CV-100234");
    WriteWholeFile(folder / "whitese.dat", se.bytes);
    ASSERT_EQ(1, ReadAbsoluteWhiteFile((folder / "whitese.dat").c_str()));
    EXPECT_STREQ("CV-100234", device->szDeviceSerialNumber);
    EXPECT_EQ(se.header, CurrentControlReportData(nullptr).serialNumber);

    // Both globals are saved and put back before any ASSERT, because an ASSERT returns early and
    // would otherwise leave the substituted Comm functions in place.
    const CommLibrary savedComm = Comm;
    const SpectroParams savedDefault = SpectroParamsDefault;
    Comm.initConnection = ConnectionOpened;
    Comm.SendReceive = IdentityReplied;
    // With these arguments HandleEvents runs the attach path, as the check of bAttached afterwards
    // shows.
    device->HandleEvents(1, "USB0", 0, nullptr, 0);
    bool attached = bAttached != 0;
    Comm = savedComm;
    SpectroParamsDefault = savedDefault;
    // The attach set these globals; they are cleared so the next test starts detached and with no
    // port name.
    bAttached = 0;
    szPortName[0] = '\0';

    ASSERT_TRUE(attached);
    EXPECT_STREQ("CV-100234", device->szDeviceSerialNumber);
    EXPECT_EQ(se.header, CurrentControlReportData(nullptr).serialNumber) << "after a re-attach";
}

TEST_F(ReadAbsoluteWhite, APathShorterThanFiveCharactersFillsTheExcludedSet)
{
    FillSets(kUntouched);
    WriteWholeFile(folder / "i", si.bytes);
    // The relative name "i" is resolved against the current directory; TearDown restores the
    // directory.
    ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str()));
    // "i" holds si's bytes but is shorter than five characters, so it is read into the excluded
    // set.
    EXPECT_EQ(1, ReadAbsoluteWhiteFile("i"));
    EXPECT_EQ(si.values, FirstForty(device->fAbsWhiteSE));
    EXPECT_EQ(148, std::count(std::begin(device->fAbsWhiteSI), std::end(device->fAbsWhiteSI), kUntouched));
}

TEST_F(LoadAbsoluteWhite, OneFileOfThePairLoadsBothAndStoresThem)
{
    for (const char* chosen : {"whitese.dat", "WHITESI.DAT"}) {
        // Set again each round because a successful load zeroes tCalibTime.
        device->tCalibTime = kCalibratedAt;
        // Cleared so that NeedsCalibration being true afterwards proves the load set the mark.
        calibrationValidity.Clear();
        std::string tile = FolderWith(std::string("tile-") + chosen, {{"whitese.dat", se.bytes}, {"whitesi.dat", si.bytes}});
        std::string here = CurrentDirectory();
        std::string fileType;
        OperatorRobot robot;
        robot.Expect(TypeWhitePath(tile + "\\" + chosen, &fileType));

        // With 1 the load is silent: the dialog is the only window, where 0 adds a calibration
        // warning.
        EXPECT_EQ(1, LoadAbsoluteWhiteFiles(nullptr, 1)) << chosen;

        ASSERT_EQ(1u, robot.WindowCount()) << robot.Describe();
        RobotWindow dialog = robot.Window(0);
        EXPECT_EQ(kWhiteFileDialogTitle, dialog.caption);
        EXPECT_EQ("Abs.white Value Files (whites?.dat)", fileType);
        EXPECT_EQ(se.values, FirstForty(device->fAbsWhiteSE)) << chosen;
        EXPECT_EQ(si.values, FirstForty(device->fAbsWhiteSI)) << chosen;
        EXPECT_STREQ(se.header.c_str(), device->szWhiteTileHeader) << "the excluded set's file is read last";
        // Browsing in the dialog must not leave the process's current directory changed after the
        // load.
        EXPECT_EQ(here, CurrentDirectory()) << chosen;
        EXPECT_TRUE(calibrationValidity.NeedsCalibration());
        EXPECT_EQ(0, device->tCalibTime);

        // The stored list holds the certificate's own 40 texts, then "0.000" for the 108 places a
        // new driver object leaves at zero. After FillSets(kUntouched) those places read "7.000"
        // instead.
        EXPECT_EQ(ListAfterLoading(se, "0.000"), StoredList(*device, "AbsWhiteSE")) << chosen;
        EXPECT_EQ(ListAfterLoading(si, "0.000"), StoredList(*device, "AbsWhiteSI")) << chosen;
        EXPECT_EQ(static_cast<int>(kWhiteTestNow),
                  GetPrivateProfileIntA("CONFIG", "LoadWhiteTileTime", -1, device->szSettingsFile));
        // The calibration time is stored as 0, matching tCalibTime.
        EXPECT_EQ(0, GetPrivateProfileIntA("CONFIG", device->CalibTimeKey(), -1, device->szSettingsFile));
    }
}

TEST_F(LoadAbsoluteWhite, SeveralFilesChosenAreReadByTheirOwnNames)
{
    // The se file has LF-only line ends, so a multiple choice also accepts either line end.
    std::string lot = FolderWith("lot", {{"lot7si.dat", si.bytes}, {"lot7se.dat", WithLfOnly(se.bytes)}});
    OperatorRobot robot;
    // The robot first opens the folder, then chooses both names quoted in one Open.
    robot.Expect(ChooseWhiteFilesIn(lot, {"lot7si.dat", "lot7se.dat"}));
    EXPECT_EQ(1, LoadAbsoluteWhiteFiles(nullptr, 1));
    ASSERT_EQ(1u, robot.WindowCount()) << robot.Describe();
    EXPECT_EQ(se.values, FirstForty(device->fAbsWhiteSE));
    EXPECT_EQ(si.values, FirstForty(device->fAbsWhiteSI));
}

TEST_F(LoadAbsoluteWhite, AnyOtherSingleFileIsReadAlone)
{
    FillSets(kUntouched);
    // whitese.dat lies beside mywhite.dat; SE holding si's values afterwards shows it was not read
    // as a partner.
    std::string tile = FolderWith("other", {{"mywhite.dat", si.bytes}, {"whitese.dat", se.bytes}});
    OperatorRobot robot;
    robot.Expect(TypeWhitePath(tile + "\\mywhite.dat"));
    EXPECT_EQ(1, LoadAbsoluteWhiteFiles(nullptr, 1));
    EXPECT_EQ(si.values, FirstForty(device->fAbsWhiteSE)) << "mywhite.dat fills the excluded set";
    EXPECT_EQ(148, std::count(std::begin(device->fAbsWhiteSI), std::end(device->fAbsWhiteSI), kUntouched));
    EXPECT_EQ(ListAfterLoading(si, "7.000"), StoredList(*device, "AbsWhiteSE"));
}

TEST_F(LoadAbsoluteWhite, UnlessSilentTheOperatorHearsThatACalibrationIsNeeded)
{
    std::string tile = FolderWith("tile", {{"whitese.dat", se.bytes}, {"whitesi.dat", si.bytes}});
    OperatorRobot robot;
    robot.Expect(TypeWhitePath(tile + "\\whitese.dat"));
    // With 0 (not silent) a second window follows the dialog, with a warning.
    EXPECT_EQ(1, LoadAbsoluteWhiteFiles(nullptr, 0));
    ASSERT_EQ(2u, robot.WindowCount()) << robot.Describe();
    EXPECT_EQ("Warning: 23045", robot.Window(1).caption);
    EXPECT_EQ("Instrument needs to be calibrated anew", robot.Window(1).text);
}

TEST_F(LoadAbsoluteWhite, AMissingPartnerIsReportedAndTheOtherSetLoaded)
{
    FillSets(kUntouched);
    // Only the excluded file exists, so looking for its partner whitesi.dat fails with
    // ERROR_FILE_NOT_FOUND.
    std::string tile = FolderWith("half", {{"whitese.dat", se.bytes}});
    OperatorRobot robot;
    robot.Expect(TypeWhitePath(tile + "\\whitese.dat"));
    // The load still returns 1 because the excluded set was read.
    EXPECT_EQ(1, LoadAbsoluteWhiteFiles(nullptr, 1));

    ASSERT_EQ(2u, robot.WindowCount()) << robot.Describe();
    RobotWindow box = robot.Window(1);
    EXPECT_EQ("Error", box.caption);
    EXPECT_EQ("Can't open the absolute white values  files !\n" + SystemText(ERROR_FILE_NOT_FOUND), box.text);
    EXPECT_EQ(std::vector<std::string>{"OK"}, box.buttons);
    EXPECT_EQ(se.values, FirstForty(device->fAbsWhiteSE));
    EXPECT_EQ(148, std::count(std::begin(device->fAbsWhiteSI), std::end(device->fAbsWhiteSI), kUntouched));
    EXPECT_EQ(23077, AbsoluteWhiteStatus());
    EXPECT_EQ(WhiteSet::Included, FailedWhiteSet());
}

TEST_F(LoadAbsoluteWhite, CancelReadsNothingAndKeepsTheCalibrationMark)
{
    std::string tile = FolderWith("tile", {{"whitese.dat", se.bytes}, {"whitesi.dat", si.bytes}});
    for (bool markedBefore : {false, true}) {
        FillSets(kUntouched);
        // Both starting states are tried, so a cancel is shown to neither set nor clear the mark.
        markedBefore ? calibrationValidity.MarkNeeded() : calibrationValidity.Clear();
        // The current directory is set to the tile folder so the last check shows that a cancel
        // keeps it.
        ASSERT_TRUE(SetCurrentDirectoryA(tile.c_str()));
        OperatorRobot robot;
        robot.Expect(CancelWhiteFileDialog());

        EXPECT_EQ(0, LoadAbsoluteWhiteFiles(nullptr, 0));

        ASSERT_EQ(1u, robot.WindowCount()) << "no message after a cancel\n" << robot.Describe();
        EXPECT_EQ(markedBefore, calibrationValidity.NeedsCalibration());
        EXPECT_EQ(kCalibratedAt, device->tCalibTime);
        EXPECT_EQ(148, std::count(std::begin(device->fAbsWhiteSE), std::end(device->fAbsWhiteSE), kUntouched));
        // No settings file is created when nothing was loaded.
        EXPECT_FALSE(SettingsWritten());
        EXPECT_EQ(tile, CurrentDirectory());
    }
}

TEST_F(LoadAbsoluteWhite, AFailedFileDialogIsNoSuccess)
{
    FillSets(kUntouched);
    std::string tile = FolderWith("tile", {{"whitese.dat", se.bytes}, {"whitesi.dat", si.bytes}});
    std::string path = tile + "\\whitese.dat";

    // too small a buffer for the path chosen
    WhiteFileChoice choice;
    {
        // The robot is scoped so that it is gone before the second robot is made.
        OperatorRobot robot;
        robot.Expect(TypeWhitePath(path));
        // 16 is the path buffer size; the typed path is longer, so the dialog fails with
        // FNERR_BUFFERTOOSMALL.
        choice = ChooseAbsoluteWhiteFiles(nullptr, 16);
    }
    EXPECT_EQ(WhiteFileChoice::Failed, choice.outcome);
    EXPECT_EQ(static_cast<DWORD>(FNERR_BUFFERTOOSMALL), choice.dialogError);

    OperatorRobot robot;
    robot.Expect(TypeWhitePath(path));
    // The same buffer size passed to the load makes it return 0, leaving the calibration mark,
    // tCalibTime, both sets and the settings file untouched.
    EXPECT_EQ(0, LoadAbsoluteWhiteFiles(nullptr, 1, 16));
    EXPECT_FALSE(calibrationValidity.NeedsCalibration());
    EXPECT_EQ(kCalibratedAt, device->tCalibTime);
    EXPECT_EQ(148, std::count(std::begin(device->fAbsWhiteSE), std::end(device->fAbsWhiteSE), kUntouched));
    EXPECT_FALSE(SettingsWritten());
}

// A certificate is taken only whole: one that ends early, has a short line or a column
// without a number is refused by its name and leaves its set, its header and the loading
// time as they were, while its partner is loaded. What real certificates hold (line ends of
// either kind, a last line without its line feed, blanks or more after the tenth column)
// is taken.
TEST_F(LoadAbsoluteWhite, ACertificateWithoutAllItsValuesIsRefusedByName)
{
    std::vector<std::string> lines;   // the excluded certificate's five lines, without line ends
    // Splits on CR LF. When no CR LF follows, `end` is npos, so substr takes the rest and `at`
    // jumps to the end. A file ending in CR LF therefore gives exactly its five lines and no empty
    // sixth.
    for (size_t at = 0; at < se.bytes.size();) {
        size_t end = se.bytes.find("\r\n", at);
        lines.push_back(se.bytes.substr(at, end - at));
        at = end == std::string::npos ? se.bytes.size() : end + 2;
    }
    ASSERT_EQ(5u, lines.size());
    // Puts `end` after every line, the last one included.
    auto joined = [](std::vector<std::string> l, const char* end) {
        std::string text;
        for (const std::string& line : l)
            text += line + end;
        return text;
    };
    auto with = [&](size_t line, std::string text) {
        std::vector<std::string> l = lines;
        l[line] = std::move(text);
        return joined(l, "\r\n");
    };
    // Data lines hold ten 7-character columns. substr(0, 63) keeps 9 × 7 characters, one column
    // short. The "n/a" case replaces characters 35 to 41, the sixth column, and the blank case
    // replaces characters 7 to 13, the second column. "   1e99" is 7 characters and replaces the
    // first column.
    struct Case {
        const char* what;
        std::string bytes;
        bool refused;
    } cases[] = {
        {"ends after its third line", joined({lines[0], lines[1], lines[2]}, "\r\n"), true},
        {"only its header", lines[0] + "\r\n", true},
        {"empty", "", true},
        {"a line one column short", with(3, lines[3].substr(0, 63)), true},
        {"a column that is no number", with(2, lines[2].substr(0, 35) + "  n/a  " + lines[2].substr(42)), true},
        {"a blank column", with(4, lines[4].substr(0, 7) + "       " + lines[4].substr(14)), true},
        {"a value beyond any float", with(1, "   1e99" + lines[1].substr(7)), true},
        {"as the tile's files hold it", se.bytes, false},
        {"line feeds only", WithLfOnly(se.bytes), false},
        {"the last line without its line feed", se.bytes.substr(0, se.bytes.size() - 2), false},
        {"blanks and a remark after the tenth column", with(2, lines[2] + "   % rem"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillSets(kUntouched);
        device->tLoadWhiteTileTime = 0;
        // Cleared so that each case's warning and status come from that case alone.
        ResetAbsoluteWhiteStatus();
        // Each case reuses the same folder; its two files are deleted at the end of the round.
        std::string tile = FolderWith("certificate", {{"whitese.dat", c.bytes}, {"whitesi.dat", si.bytes}});
        OperatorRobot robot;
        // Choosing whitesi.dat loads se as its partner, so the case's bytes are read through the
        // partner path.
        robot.Expect(TypeWhitePath(tile + "\\whitesi.dat"));

        EXPECT_EQ(1, LoadAbsoluteWhiteFiles(nullptr, 1));

        EXPECT_EQ(si.values, FirstForty(device->fAbsWhiteSI)) << "the partner is loaded";
        // The loading time is set even when se is refused, because si was loaded.
        EXPECT_EQ(kWhiteTestNow, device->tLoadWhiteTileTime);
        if (c.refused) {
            ASSERT_EQ(2u, robot.WindowCount()) << robot.Describe();
            EXPECT_EQ("Warning: 23077", robot.Window(1).caption);
            EXPECT_EQ("Can't open absolut white file '" + tile + "\\whitese.dat'", robot.Window(1).text);
            EXPECT_EQ(148, std::count(std::begin(device->fAbsWhiteSE), std::end(device->fAbsWhiteSE), kUntouched));
            // The refused set is still stored, from its unchanged values, so all 148 items read
            // "7.000".
            EXPECT_EQ(std::vector<std::string>(148, "7.000"), StoredList(*device, "AbsWhiteSE"));
            EXPECT_STREQ(si.header.c_str(), device->szWhiteTileHeader) << "the refused file's header is not taken";
        } else {
            ASSERT_EQ(1u, robot.WindowCount()) << robot.Describe();
            EXPECT_EQ(se.values, FirstForty(device->fAbsWhiteSE));
            EXPECT_EQ(ListAfterLoading(se, "7.000"), StoredList(*device, "AbsWhiteSE"));
            EXPECT_STREQ(se.header.c_str(), device->szWhiteTileHeader);
        }
        for (const char* name : {"whitese.dat", "whitesi.dat"})
            DeleteFileA((tile + "\\" + name).c_str());
    }
}

// Certificates loaded but not stored: the operator hears that the settings file cannot be
// written and where it is, silent or not.
TEST_F(LoadAbsoluteWhite, ASettingsWriteThatFailsIsShown)
{
    std::string tile = FolderWith("tile", {{"whitese.dat", se.bytes}, {"whitesi.dat", si.bytes}});
    // A file with the name of the settings folder makes any path through it impossible to create.
    WriteWholeFile(folder / "blocked", "x");   // a file where the settings folder should be
    UseSettingsFile(folder / "blocked\\Corvane32_T.CAL");
    OperatorRobot robot;
    robot.Expect(TypeWhitePath(tile + "\\whitese.dat"));
    // The load still reports success and, though silent, shows the write error as a second window.
    EXPECT_EQ(1, LoadAbsoluteWhiteFiles(nullptr, 1));
    ASSERT_EQ(2u, robot.WindowCount()) << robot.Describe();
    EXPECT_EQ("Error: 23042", robot.Window(1).caption);
    EXPECT_EQ("Unable to write calibration file.\n" + folder / "blocked\\Corvane32_T.CAL", robot.Window(1).text);
}

TEST_F(LoadAbsoluteWhite, WithoutDriverObjectNothingIsAsked)
{
    // The fixture's unique_ptr still owns the driver object, so this only hides it from the
    // functions under test.
    pInstrument = nullptr;
    OperatorRobot robot;
    EXPECT_EQ(0, LoadAbsoluteWhiteFiles(nullptr, 0));
    EXPECT_EQ(0, ReadAbsoluteWhiteFile(TestDataPath("whitese.dat").c_str()));
    // Neither call opens the dialog or a message box.
    EXPECT_EQ(0u, robot.WindowCount());
}
