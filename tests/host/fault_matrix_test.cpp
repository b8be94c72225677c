// The fault matrix: every fault the simulated instrument can show, against every family of
// exports. One test per fault (row) runs its cells in turn on one connection where the fault
// allows. Each cell checks the result and the boxes shown, that the call returned within a
// generous bound (a hang detector, not a speed target), that the settings files changed only
// when the operation succeeded, and that once the fault is gone the next call recovers or
// fails cleanly. The green tile's cell also asks for the green data the host is handed; a
// white step whose exchange failed leaves the calibration that was valid valid.
#include "instrument_fixture.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

namespace {

enum Column { kInitialize, kMeasure, kGlossMeasure, kWhite, kBlack, kGreenTile, kClose, kColumns };
const char* const kColumnNames[kColumns] = {"spInitialize", "spMeasure", "spGlossMeasure",
                                            "spSilentWhiteCalibration", "spSilentBlackCalibration",
                                            "spGreenTile", "spClose"};

// What comes after the fault is gone: the next call succeeds, fails cleanly, or either
// (after a lost link the driver counts as disconnected unless its event thread happened to
// see the instrument come back first: both are clean).
enum class Next { Recovers, FailsCleanly, Either };

constexpr int kNonZero = 2;   // spSilentWhiteCalibration's success is any non-zero result
struct Cell {
    int result;
    std::vector<std::string> boxes;   // "caption|start of the text"
    Next next;
};

// How the instrument comes back after the fault: not at all (nothing was lost), by itself
// (the library remakes the link), or once the fault is undone (attach, restart).
enum class Comeback { None, ByItself, AfterUndo, BeforeTheCall };

// Waits for the instrument's own fault before the call: none, the event thread's detach, or
// the event thread's attach that the fault left unconfirmed.
enum class Await { Nothing, Detach, UnconfirmedAttach };

struct Row {
    const char* name;
    const char* fault;   // control commands split by ";"; "kill" kills the simulator process
    const char* undo;    // control commands split by ";"; "restart" starts the simulator again
    Comeback comeback;
    Cell cells[kColumns];
    Await await = Await::Nothing;
    DWORD callBoundMs = 60000;
};

// Generous: the longest clean path (connecting to an instrument that never confirms) takes
// under ten seconds here; Row::callBoundMs holds it.
// A failure that needs no waiting for the instrument (a detach takes under two seconds),
// bounded with room for a loaded machine.
constexpr DWORD kPromptFailureMs = 8000;
const char* const kSerial = "S-MX";
const std::string kFlash = "Error: 23075|";
const std::string kNoConnect = "Corvane|Unable to connect to Corvane on 'TCPIP0'.";
std::string Code(int code) { return "Corvane|Error: [" + std::to_string(code) + "]"; }
const std::string kLinkGone = "Corvane|Error: [6";   // 609 or 611: which of the two, timing decides
const std::string kDisconnected = Code(609);

Cell Ok(int result = 1) { return {result, {}, Next::Recovers}; }
Cell Fails(std::vector<std::string> boxes, Next next = Next::Recovers) { return {0, std::move(boxes), next}; }

const Row kRows[] = {
    {"ErrorReplyToTheMeasurement", "fault error 1303 measure", "fault clear", Comeback::None,
     {Ok(), Fails({Code(1303), kFlash}), Fails({Code(1303)}), Fails({Code(1303)}), Fails({Code(1303)}),
      Fails({Code(1303)}), Ok()}},
    {"ErrorReplyToAnXmlCommand", "fault error 1303 xml", "fault clear", Comeback::None,
     // Over the emulator's TCP link a white calibration not reported OK counts as done.
     {Ok(), Ok(), Ok(), Ok(kNonZero), Ok(), Ok(), Ok()}},
    {"SlowBeyondTheTimeOut", "fault slow 1500", "fault clear", Comeback::None,
     {Ok(), Fails({Code(613), kFlash}), Fails({Code(613)}), Fails({Code(613)}), Fails({Code(613)}),
      Fails({Code(613)}), Ok()}},
    {"LostLink", "fault lostlink", "fault clear", Comeback::ByItself,
     {Ok(), Fails({Code(606), kFlash}, Next::Either), Fails({Code(606)}, Next::Either), Fails({Code(606)}),
      Fails({Code(606)}, Next::Either), Fails({Code(606)}, Next::Either), Ok()}},
    {"LostLinkStayingAway", "fault lostlink stay", "fault clear;attach", Comeback::AfterUndo,
     {Fails({kNoConnect}), Fails({Code(606), kFlash}, Next::Either), Fails({Code(606)}, Next::Either),
      Fails({Code(606)}), Fails({Code(606)}, Next::Either), Fails({Code(606)}, Next::Either), Ok()}},
    {"MalformedReply", "fault malformed", "fault clear", Comeback::ByItself,
     {Ok(), Fails({Code(612), kFlash}), Fails({Code(612)}), Fails({Code(612)}), Fails({Code(612)}),
      Fails({Code(612)}), Ok()}},
    {"SimulatorKilled", "kill", "restart", Comeback::AfterUndo,
     {Fails({"Corvane|Unable to connect to Corvane on 'USB0'."}), Fails({kLinkGone, kFlash}),
      Fails({kLinkGone}), Fails({kLinkGone}), Fails({kLinkGone}), Fails({kLinkGone}), Ok()}},
    // Once the driver has heard the detach, every call that needs the instrument fails at
    // once with the box that says it is disconnected.
    {"Detach", "detach", "attach", Comeback::AfterUndo,
     {Fails({kNoConnect}), Fails({kDisconnected, kFlash}), Fails({kDisconnected}), Fails({kDisconnected}),
      Fails({kDisconnected}), Fails({kDisconnected}), Ok()},
     Await::Detach, kPromptFailureMs},
    {"Reattach", "reattach", "fault clear", Comeback::BeforeTheCall,
     {Ok(), Ok(), Ok(), Ok(kNonZero), Ok(), Ok(), Ok()}},
    // The link is lost while the library re-attaches the instrument, and it stays away: every
    // call fails as after a detach, at once and with one exchange box.
    {"LostDuringReattach", "fault lostlink stay;reattach", "fault clear;attach", Comeback::AfterUndo,
     {Fails({kNoConnect}), Fails({kDisconnected, kFlash}), Fails({kDisconnected}), Fails({kDisconnected}),
      Fails({kDisconnected}), Fails({kDisconnected}), Ok()},
     Await::UnconfirmedAttach, kPromptFailureMs},
    {"PeerStopsReading", "fault stopreading", "fault clear", Comeback::None,
     {Fails({kNoConnect}), Fails({Code(613), kFlash}), Fails({Code(613)}), Fails({Code(613)}),
      Fails({Code(613)}), Fails({Code(613)}), Ok()}},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }


class FaultMatrix : public InstrumentTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override
    {
        env_.Set("KVX_REPLY_TIMEOUT_MS", "1000");
        StartSimulator();
        host_ = std::make_unique<DriverHost>(true);
    }

    void StartSimulator() { StartEmulator(std::string("--tile white --catalog 6834 --serial ") + kSerial); }

    void Apply(const std::string& commands)
    {
        size_t end = commands.find(';');
        std::string command = commands.substr(0, end);
        if (command == "kill")
            simulator_.Kill();
        else if (command == "restart")
            StartSimulator();
        else
            ASSERT_TRUE(Control().Ok(command)) << command;
        if (end != std::string::npos)
            Apply(commands.substr(end + 1));
    }

    // Calibrated, with the green tile check on: every export of the matrix has work to do.
    void MakeReady()
    {
        ASSERT_NE(0, host_->spSilentWhiteCalibration());
        host_->spSetGreenOption(1);
    }

    void Reopen()
    {
        host_->spClose();
        ASSERT_EQ(1, CallInitialize(*host_, init_));
        ExpectTheInstrumentsIdentity();
        MakeReady();
    }

    // A session that opened knows the instrument: its serial number and its d/8 geometry.
    void ExpectTheInstrumentsIdentity()
    {
        EXPECT_STREQ(kSerial, init_.serial);
        EXPECT_EQ(-9008, init_.params.geometryCode);
    }

    int Call(Column column)
    {
        float spectrum[148], gloss[148];
        switch (column) {
        case kInitialize: return CallInitialize(*host_, init_);
        case kMeasure: return host_->spMeasure(nullptr, spectrum);
        case kGlossMeasure: return host_->spGlossMeasure(nullptr, spectrum, gloss);
        case kWhite: return host_->spSilentWhiteCalibration();
        case kBlack: return host_->spSilentBlackCalibration();
        case kGreenTile: return host_->spGreenTile(nullptr);
        default: return host_->spClose();
        }
    }

    // The call, timed, and the boxes it showed.
    int TimedCall(Column column, std::vector<RobotWindow>& boxes)
    {
        size_t before = robot_.WindowCount();
        DWORD start = GetTickCount();
        int result = Call(column);
        DWORD bound = column == kInitialize ? Row{}.callBoundMs : GetParam().callBoundMs;
        EXPECT_LT(GetTickCount() - start, bound) << kColumnNames[column] << " returned only after this long";
        std::vector<RobotWindow> all = robot_.Windows();
        boxes.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        return result;
    }

    void ExpectBoxes(const std::vector<std::string>& expected, const std::vector<RobotWindow>& shown)
    {
        ASSERT_EQ(expected.size(), shown.size()) << Describe(shown);
        for (size_t i = 0; i < expected.size(); ++i) {
            size_t bar = expected[i].find('|');
            EXPECT_EQ(expected[i].substr(0, bar), shown[i].caption) << Describe(shown);
            EXPECT_EQ(0u, shown[i].text.find(expected[i].substr(bar + 1))) << Describe(shown);
        }
    }

    static std::string LastLines(const std::string& text, size_t count)
    {
        std::vector<std::string> lines = LogLines(text);
        std::string last;
        for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
            last += lines[i] + "\n";
        return last;
    }

    static std::string Describe(const std::vector<RobotWindow>& shown)
    {
        std::string text = "boxes shown:";
        for (const RobotWindow& w : shown)
            text += "\n  [" + w.caption + "] " + w.text;
        return text;
    }

    // The driver has confirmed the instrument's attach once more than `before` times.
    void WaitForComeback(size_t before)
    {
        ASSERT_TRUE(log_.WaitForText("Geometry: d/8", before + 1))
            << "the instrument was not seen again; the log ends with:\n" << LastLines(log_.ReadLog(), 60);
    }

    // The green data the instrument's settings file keeps.
    std::string StoredGreenData()
    {
        std::string file = CalibrationFolder() + "\\Corvane32_" + kSerial + ".CAL";
        std::vector<char> value(10240, '\0');
        GetPrivateProfileStringA("CONFIG", "GreenData", "", value.data(), static_cast<DWORD>(value.size()),
                                 file.c_str());
        return value.data();
    }

    // A good green tile measurement, written: the values a failed one must leave in place.
    std::string MeasureTheGreenTile()
    {
        EXPECT_EQ(1, host_->spGreenTile(nullptr));
        host_->spSetGreenOption(1);
        std::string stored = StoredGreenData();
        EXPECT_NE(std::string::npos, stored.find_first_of("123456789")) << "the tile gave no values";
        return stored;
    }

    // The host asks for the green tile's data after the cell's green measurement: delivered
    // only when it succeeded; after a failure, the next settings write keeps the last good
    // values.
    void ExpectTheGreenDataOf(int greenResult, const std::string& lastGood)
    {
        float green[148];
        std::fill(std::begin(green), std::end(green), -1.0f);
        int failed = host_->spGetGreenReflectance(0, green);
        if (greenResult == 1) {
            EXPECT_EQ(0, failed);
            EXPECT_LT(0.0f, green[0]) << "the tile's data delivered";
            return;
        }
        EXPECT_NE(0, failed) << "a failed green measurement reported as delivered";
        EXPECT_EQ(-1.0f, green[0]) << "nothing delivered";
        host_->spSetGreenOption(1);
        EXPECT_EQ(lastGood, StoredGreenData()) << "the failed measurement replaced the stored green data";
    }

    static constexpr const char* kUnconfirmedAttach = "the attach is not confirmed";
    static constexpr const char* kDetached = "is detached.";

    void RunCell(Column column);
    void CheckNextCall(Column column, const Cell& cell, size_t identities);

    LogEnvironment log_{"1"};
};

void FaultMatrix::RunCell(Column column)
{
    const Row& row = GetParam();
    const Cell& cell = row.cells[column];
    SCOPED_TRACE(std::string(row.name) + " x " + kColumnNames[column]);
    size_t identities = log_.CountOf("Geometry: d/8");
    std::string lastGoodGreen = column == kGreenTile ? MeasureTheGreenTile() : std::string();
    auto filesBefore = FolderContents(CalibrationFolder());

    size_t unconfirmed = log_.CountOf(kUnconfirmedAttach);
    size_t detaches = log_.CountOf(kDetached);
    ASSERT_NO_FATAL_FAILURE(Apply(row.fault));
    if (row.comeback == Comeback::BeforeTheCall && column != kInitialize && column != kClose) {
        ASSERT_NO_FATAL_FAILURE(WaitForComeback(identities));
    }
    if (row.await == Await::UnconfirmedAttach && column != kInitialize) {
        ASSERT_TRUE(log_.WaitForText(kUnconfirmedAttach, unconfirmed + 1)) << "the attach was not refused";
    }
    if (row.await == Await::Detach && column != kInitialize) {
        ASSERT_TRUE(log_.WaitForText(kDetached, detaches + 1)) << "the detach was not heard";
    }
    std::vector<RobotWindow> boxes;
    int result = TimedCall(column, boxes);
    if (cell.result == kNonZero) {
        EXPECT_NE(0, result);
    } else {
        EXPECT_EQ(cell.result, result);
    }
    ExpectBoxes(cell.boxes, boxes);
    if (column == kInitialize && result == 1)
        ExpectTheInstrumentsIdentity();
    if (result == 0) {
        // A failed white step included: only the instrument's answer that its white
        // calibration is not OK ends a calibration, and none of these faults is that answer.
        EXPECT_TRUE(FolderContents(CalibrationFolder()) == filesBefore) << "a failed operation changed the settings";
    }
    if (result == 0 && column == kWhite) {
        EXPECT_EQ(1, host_->spIsCalibrated()) << "the valid calibration was thrown away";
    }
    if (column == kGreenTile)
        ExpectTheGreenDataOf(result, lastGoodGreen);

    ASSERT_NO_FATAL_FAILURE(Apply(row.undo));
    ASSERT_NO_FATAL_FAILURE(CheckNextCall(column, cell, identities));
}

void FaultMatrix::CheckNextCall(Column column, const Cell& cell, size_t identities)
{
    const Row& row = GetParam();
    if (column == kInitialize || column == kClose) {
        // The next session: it opens as if nothing had happened.
        ASSERT_NO_FATAL_FAILURE(Reopen());
        return;
    }
    bool comesBack = row.comeback == Comeback::ByItself || row.comeback == Comeback::AfterUndo;
    if (comesBack && cell.next == Next::Recovers) {
        ASSERT_NO_FATAL_FAILURE(WaitForComeback(identities));
    }
    std::vector<RobotWindow> boxes;
    int result = TimedCall(column, boxes);
    if (cell.next == Next::Recovers) {
        EXPECT_NE(0, result) << "the next call did not recover; " << Describe(boxes);
    }
    if (cell.next == Next::FailsCleanly) {
        EXPECT_EQ(0, result);
    }
    if (result == 0) {
        ASSERT_NO_FATAL_FAILURE(Reopen());
    } else if (column == kWhite) {
        host_->spSetGreenOption(1);
    }
}

} // namespace

TEST_P(FaultMatrix, EveryExportFamily)
{
    for (int column = kInitialize; column < kColumns; ++column)
        ASSERT_NO_FATAL_FAILURE(RunCell(static_cast<Column>(column)));
    EXPECT_EQ(0u, log_.CountOf("EXCEPTION"));
    EXPECT_EQ(0u, log_.CountOf("terminating it"));
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrix, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });
