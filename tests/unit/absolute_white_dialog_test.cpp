// Dialog 26015, "Input of absolute white values": its template, what it shows, what Save,
// Cancel and "Default from file" do, and the range of the values.
#include "unit/absolute_white_fixture.h"

#include "core/text_copy.h"
#include "dialog_pictures.h"
#include "resource_ids.h"
#include "ui/absolute_white_dialog.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Every answer meant for this dialog is limited to this caption, so a file dialog or message box
// that comes first cannot take it.
constexpr char kCaption[] = "Input of absolute white values";

// Edit ids step by 10 from 23360, one per wavelength from 360 nm: EditId(4) is 23400 for 400 nm,
// and EditId(39) is 23750 for 750 nm.
int EditId(int index)
{
    return 23360 + 10 * index;
}

std::string ItemText(HWND dialog, int id)
{
    char text[64] = {0};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// The 40 edit texts in wavelength order, as the dialog shows them now.
std::vector<std::string> EditTexts(HWND dialog)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 40; ++i)
        texts.push_back(ItemText(dialog, EditId(i)));
    return texts;
}

// The texts the edits show for values: three decimals, seven characters wide.
std::vector<std::string> Shown(const std::vector<float>& values)
{
    std::vector<std::string> texts;
    for (float value : values) {
        char text[32];
        // Width 7 pads the way the dialog does: 50.0 gives " 50.000", 0 gives "  0.000" and 100.0
        // gives "100.000" with no padding.
        std::snprintf(text, sizeof text, "%7.3f", static_cast<double>(value));
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> Captions(const OperatorRobot& robot)
{
    std::vector<std::string> captions;
    for (const RobotWindow& w : robot.Windows())
        captions.push_back(w.caption);
    return captions;
}

// The operator reads the 40 edits, may type into some, then presses a button.
RobotAnswer AtTheDialog(std::vector<std::string>* seen, std::vector<std::pair<int, std::string>> typed, int press)
{
    // The robot meets the dialog before it shows. The reading, typing and press go to
    // WhenShownHook::Run, and kLeaveOpen keeps the robot from pressing anything itself, so the
    // dialog closes only through the scripted press.
    return RobotAnswer::Run([seen, typed, press](HWND dialog, const RobotWindow&) {
               WhenShownHook::Run(dialog, [dialog, seen, typed, press] {
                   if (seen)
                       *seen = EditTexts(dialog);
                   // SetDlgItemTextA gives no edit the focus, so no edit checks its range when it
                   // loses the focus; only the pressed button's handler can check these texts.
                   for (const auto& t : typed)
                       SetDlgItemTextA(dialog, t.first, t.second.c_str());
                   Press(dialog, press);
               });
               return RobotAnswer::kLeaveOpen;
           }).For(kCaption);
}

// Dialog 26015 from the resources, modeless on the test's own thread, so that the test
// moves the focus and sends commands itself and sees the result at once. A robot that
// watches is told to leave it open.
class ShownWhiteDialog {
public:
    explicit ShownWhiteDialog(OperatorRobot* robot = nullptr)
    {
        // The answer is queued before the dialog is created so that this window takes it; without
        // a robot nothing is queued, as for the pictures.
        if (robot)
            robot->Expect(RobotAnswer::Run([](HWND, const RobotWindow&) { return RobotAnswer::kLeaveOpen; }).For(kCaption));
        // A modeless dialog with no owner: the call returns once the dialog exists, and the test
        // then drives it with SendMessageA on this thread.
        dialog_ = CreateDialogParamA(hResources, MAKEINTRESOURCEA(IDD_ABSOLUTE_WHITE), nullptr, AbsoluteWhiteDialog, 0);
        ShowWindow(dialog_, SW_SHOW);
        SetForegroundWindow(dialog_);
        // SetForegroundWindow can be refused to a process in the background; WM_NCACTIVATE draws
        // the caption as active regardless.
        SendMessageA(dialog_, WM_NCACTIVATE, TRUE, 0);
    }
    ~ShownWhiteDialog() { DestroyWindow(dialog_); }
    HWND get() const { return dialog_; }
    HWND Item(int id) const { return GetDlgItem(dialog_, id); }
    // SendMessageA runs the dialog's command handler before it returns, and the robot's hook
    // answers any message box shown on this thread, so the result can be checked right after
    // Press.
    void Press(int id) { SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id))); }

private:
    HWND dialog_;
};

class AbsoluteWhiteDialogTest : public AbsoluteWhiteFixture {
protected:
    // Stored values of the driver object: the sample certificates.
    void StoreSamples()
    {
        // Zeroing first leaves every entry beyond the copied values at 0, and then the sample
        // certificates fill the start of each set.
        std::fill(std::begin(device->fAbsWhiteSE), std::end(device->fAbsWhiteSE), 0.0f);
        std::fill(std::begin(device->fAbsWhiteSI), std::end(device->fAbsWhiteSI), 0.0f);
        std::copy(se.values.begin(), se.values.end(), device->fAbsWhiteSE);
        std::copy(si.values.begin(), si.values.end(), device->fAbsWhiteSI);
    }
    // One folder that holds both certificate files, for the file dialog to point into.
    std::string TileFolder() { return FolderWith("tile", {{"whitese.dat", se.bytes}, {"whitesi.dat", si.bytes}}); }
};

} // namespace

TEST_F(AbsoluteWhiteDialogTest, TemplateAsTheOperatorSeesIt)
{
    StoreSamples();
    struct Placed {
        int id;
        RECT units;
        RECT pixels;
    };
    std::vector<Placed> placed;
    int framedEdits = 0;   // the dialog manager may turn an edit's WS_BORDER into a client edge
    std::vector<RECT> layout;   // x, y, width, height in dialog units, by id below
    std::vector<int> ids;
    for (int i = 0; i < 40; ++i) {
        ids.push_back(EditId(i));
        // There are eight edits per column and five columns: edit 9 is in column 1, row 1, at x 39
        // + 68 = 107 and y 49 + 14 = 63.
        layout.push_back({39 + 68 * (i / 8), 49 + 14 * (i % 8), 34, 13});
    }
    // The three push buttons share row 169; 23371 to 23373 are the hidden radio buttons and group
    // box, and 23160 is the white frame.
    for (auto c : {std::make_pair(IDOK, RECT{49, 169, 72, 24}), std::make_pair(IDCANCEL, RECT{231, 169, 72, 24}),
                   std::make_pair(23777, RECT{140, 169, 72, 24}), std::make_pair(23373, RECT{268, 1, 81, 39}),
                   std::make_pair(23371, RECT{272, 14, 72, 10}), std::make_pair(23372, RECT{272, 26, 72, 10}),
                   std::make_pair(23160, RECT{214, 6, 22, 23})}) {
        ids.push_back(c.first);
        layout.push_back(c.second);
    }
    OperatorRobot robot;
    // Without For(), this answer fits whatever window comes first, and here the dialog is the only
    // one.
    robot.Expect(RobotAnswer::Run([&](HWND dialog, const RobotWindow&) {
        for (size_t k = 0; k < ids.size(); ++k) {
            RECT units = layout[k];
            // MapDialogRect scales each field on its own, so the width and height held in right
            // and bottom also become pixel sizes.
            MapDialogRect(dialog, &units);
            RECT r = {};
            GetWindowRect(GetDlgItem(dialog, ids[k]), &r);
            // Converts screen coordinates to the dialog's client area, then turns them into x, y,
            // width and height to match the layout's form.
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
            placed.push_back({ids[k], units, {r.left, r.top, r.right - r.left, r.bottom - r.top}});
        }
        for (int i = 0; i < 40; ++i) {
            HWND edit = GetDlgItem(dialog, EditId(i));
            if ((GetWindowLongA(edit, GWL_STYLE) & WS_BORDER) || (GetWindowLongA(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE))
                ++framedEdits;
        }
        // The robot presses Cancel once the measuring is done.
        return IDCANCEL;
    }));
    // Cancel still gives 1; only the test without a driver object expects 0.
    EXPECT_EQ(1, ShowAbsoluteWhiteDialog(nullptr));

    ASSERT_EQ(1u, robot.WindowCount()) << robot.Describe();
    RobotWindow w = robot.Window(0);
    EXPECT_EQ(kCaption, w.caption);
    EXPECT_EQ((std::vector<std::string>{"Save", "Cancel", "Default from file"}), w.buttons);
    std::vector<std::string> statics;
    // Text statics with no text, such as the white frame, are dropped before the comparison.
    for (const auto& text : w.statics)
        if (!text.empty())
            statics.push_back(text);
    std::vector<std::string> expected = {"1. Wavelength: START", "360 nanometer", "40.Wavelength: END",
                                         "750 nanometer", "Wavelength interval:", "10 nanometer"};
    for (int i = 0; i < 40; ++i)
        expected.push_back(std::to_string(360 + 10 * i) + " nm");
    EXPECT_EQ(expected, statics);

    int edits = 0;
    for (const auto& c : w.controls) {
        // Picks out the 40 edit ids; 23371 to 23373 lie between them but are not multiples of 10.
        if (c.id >= 23360 && c.id <= 23750 && c.id % 10 == 0) {
            ++edits;
            EXPECT_EQ("Edit", c.className) << c.id;
        }
        if (c.id == 23371 || c.id == 23372 || c.id == 23373) {
            EXPECT_FALSE(c.style & WS_VISIBLE) << c.id << " shows";
        }
        if (c.id == 23371 || c.id == 23372) {
            EXPECT_EQ(BS_AUTORADIOBUTTON, c.style & BS_TYPEMASK) << c.id;
        }
        if (c.id == 23373) {
            EXPECT_EQ(BS_GROUPBOX, c.style & BS_TYPEMASK);
        }
        if (c.id == IDOK) {
            EXPECT_EQ(BS_DEFPUSHBUTTON, c.style & BS_TYPEMASK);
        }
        if (c.id == 23160) {
            EXPECT_EQ(SS_WHITEFRAME, c.style & SS_TYPEMASK);
            EXPECT_TRUE(c.style & SS_SUNKEN);
        }
    }
    EXPECT_EQ(40, edits);
    EXPECT_EQ(40, framedEdits);
    ASSERT_EQ(ids.size(), placed.size());
    for (const auto& p : placed) {
        EXPECT_EQ(p.units.left, p.pixels.left) << p.id;
        EXPECT_EQ(p.units.top, p.pixels.top) << p.id;
        EXPECT_EQ(p.units.right, p.pixels.right) << p.id;
        EXPECT_EQ(p.units.bottom, p.pixels.bottom) << p.id;
    }
}

TEST_F(AbsoluteWhiteDialogTest, AppearsTwelvePixelsBelowTheMiddleOfTheScreen)
{
    StoreSamples();
    RECT r = {};
    OperatorRobot robot;
    robot.Expect(RobotAnswer::Run([&r](HWND dialog, const RobotWindow&) {
        GetWindowRect(dialog, &r);
        return IDCANCEL;
    }));
    ShowAbsoluteWhiteDialog(nullptr);
    RECT screen;
    GetWindowRect(GetDesktopWindow(), &screen);
    // Integer halving may be off by one pixel. On a 1920 by 1080 screen, the dialog's centre must
    // lie near x 960 and y 540 + 12 = 552.
    EXPECT_LE(std::abs((r.left + r.right) / 2 - (screen.right - screen.left) / 2), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) / 2 - ((screen.bottom - screen.top) / 2 + 12)), 1);
}

TEST_F(AbsoluteWhiteDialogTest, StoredValuesAreShownWithoutAskingForFiles)
{
    // A set counts as holding values when its 560 nm value is not 0.
    struct {
        float se560;
        float si560;
    } cases[] = {{85.0f, 0.0f}, {0.0f, 85.0f}, {85.0f, 85.0f}};
    // Index 20 is 560 nm, since (560 - 360) / 10 = 20; each case leaves one set, or both, non-zero
    // there.
    for (const auto& c : cases) {
        StoreSamples();
        device->fAbsWhiteSE[20] = c.se560;
        device->fAbsWhiteSI[20] = c.si560;
        std::vector<std::string> seen;
        // Each round gets a new robot, destroyed at the end of the loop body, because only one
        // robot may exist at a time.
        OperatorRobot robot;
        robot.Expect(AtTheDialog(&seen, {}, IDCANCEL));
        EXPECT_EQ(1, ShowAbsoluteWhiteDialog(nullptr));
        ASSERT_EQ(1u, robot.WindowCount()) << robot.Describe();
        // The edits show the SE set as stored, including a 0 at 560 nm when only the SI set is
        // non-zero there.
        EXPECT_EQ(Shown(FirstForty(device->fAbsWhiteSE)), seen);
    }
}

TEST_F(AbsoluteWhiteDialogTest, EmptySetsAreFirstLoadedFromTheChosenFiles)
{
    // There is no StoreSamples here, so the sets start as the fixture leaves them.
    std::string tile = TileFolder();
    std::vector<std::string> seen;
    OperatorRobot robot;
    // The answers are queued in the order the windows appear: the file dialog first gets the typed
    // path, and the For(kCaption) answer waits for the dialog.
    robot.Expect(TypeWhitePath(tile + "\\whitesi.dat"));
    robot.Expect(AtTheDialog(&seen, {}, IDOK));

    EXPECT_EQ(1, ShowAbsoluteWhiteDialog(nullptr));

    EXPECT_EQ((std::vector<std::string>{kWhiteFileDialogTitle, kCaption}), Captions(robot))
        << "no warning on a Save without change\n" << robot.Describe();
    EXPECT_EQ(Shown(se.values), seen);
    // Only whitesi.dat was chosen, yet both sets come from its folder.
    EXPECT_EQ(se.values, FirstForty(device->fAbsWhiteSE));
    EXPECT_EQ(si.values, FirstForty(device->fAbsWhiteSI));
    EXPECT_EQ(1, device->nUserEnteredAbsWhiteValue);
    EXPECT_EQ(ListAfterLoading(se, "0.000"), StoredList(*device, "AbsWhiteSE"));
    EXPECT_EQ(1, GetPrivateProfileIntA("CONFIG", "UserEnteredAbsWhiteValue", -1, device->szSettingsFile));
    EXPECT_TRUE(calibrationValidity.NeedsCalibration()) << "new values from the files";
}

// Cancel also shows that a dialog that ends does not check the edit that loses the focus:
// "0.000" is out of range.
TEST_F(AbsoluteWhiteDialogTest, OtherSpecularCodesOpenWithoutAskingForFiles)
{
    // Unlike the 'I' of the next test, 'X' brings no file dialog, so the dialog is the only
    // window.
    SpectroParamsCurrent.specularCode = 'X';
    std::vector<std::string> seen;
    OperatorRobot robot;
    robot.Expect(AtTheDialog(&seen, {}, IDCANCEL));
    EXPECT_EQ(1, ShowAbsoluteWhiteDialog(nullptr));
    ASSERT_EQ(1u, robot.WindowCount()) << robot.Describe();
    EXPECT_EQ(kCaption, robot.Window(0).caption);
    // Every edit shows 0 formatted at width 7.
    EXPECT_EQ(std::vector<std::string>(40, "  0.000"), seen);
}

TEST_F(AbsoluteWhiteDialogTest, CancelledFileDialogClosesTheDialogAtOnce)
{
    // With 'I' and empty sets, a file dialog comes first, and here the robot cancels it.
    SpectroParamsCurrent.specularCode = 'I';
    bool shown = false;
    OperatorRobot robot;
    robot.Expect(CancelWhiteFileDialog());
    robot.Expect(RobotAnswer::Run([&shown](HWND dialog, const RobotWindow&) {
                     WhenShownHook::Run(dialog, [&shown] { shown = true; });
                     return RobotAnswer::kLeaveOpen;
                 }).For(kCaption));
    EXPECT_EQ(1, ShowAbsoluteWhiteDialog(nullptr));
    // activated, still hidden, when the file dialog closed; never shown
    EXPECT_EQ((std::vector<std::string>{kWhiteFileDialogTitle, kCaption}), Captions(robot)) << robot.Describe();
    // The work handed to WhenShownHook never ran, because the dialog never showed.
    EXPECT_FALSE(shown);
    EXPECT_FALSE(SettingsWritten());
    EXPECT_FALSE(calibrationValidity.NeedsCalibration());
}

TEST_F(AbsoluteWhiteDialogTest, AMissingFileIsNamedAndSaveKeepsTheValuesLoaded)
{
    // Only whitese.dat is present, so reading whitesi.dat from the same folder fails.
    std::string half = FolderWith("half", {{"whitese.dat", se.bytes}});
    std::vector<std::string> seen;
    OperatorRobot robot;
    robot.Expect(TypeWhitePath(half + "\\whitese.dat"));
    robot.Expect(AtTheDialog(&seen, {}, IDOK));

    EXPECT_EQ(1, ShowAbsoluteWhiteDialog(nullptr));

    // The dialog is activated, still hidden, when the file dialog closes; the first file,
    // whitesi.dat, fails to open; no edit is checked while the dialog initialises.
    ASSERT_EQ((std::vector<std::string>{kWhiteFileDialogTitle, kCaption, "Error", "Warning: 23077"}),
              Captions(robot))
        << robot.Describe();
    RobotWindow warning = robot.Window(3);
    EXPECT_EQ("Can't open absolut white file 'WHITESI.DAT'", warning.text);
    // The warning box shows the information icon despite its caption.
    EXPECT_EQ(RobotIcon::Information, warning.icon) << RobotIconName(warning.icon);
    EXPECT_EQ(Shown(se.values), seen);
    EXPECT_EQ(se.values, FirstForty(device->fAbsWhiteSE)) << "Save stores what the edits show";
    EXPECT_EQ(ListAfterLoading(se, "0.000"), StoredList(*device, "AbsWhiteSE"));
    EXPECT_EQ(0, AbsoluteWhiteStatus());
}

TEST_F(AbsoluteWhiteDialogTest, SavedChangesMarkTheCalibrationAcrossARestart)
{
    StoreSamples();
    OperatorRobot robot;
    // Edit 4 is 400 nm; saving a changed value brings the warning 23045.
    robot.Expect(AtTheDialog(nullptr, {{EditId(4), "95.5"}}, IDOK));

    EXPECT_EQ(1, ShowAbsoluteWhiteDialog(nullptr));

    ASSERT_EQ(2u, robot.WindowCount()) << robot.Describe();
    EXPECT_EQ("Warning: 23045", robot.Window(1).caption);
    EXPECT_EQ("Instrument needs to be calibrated anew", robot.Window(1).text);
    std::vector<float> expected = se.values;
    expected[4] = 95.5f;
    EXPECT_EQ(expected, FirstForty(device->fAbsWhiteSE));
    EXPECT_EQ(si.values, FirstForty(device->fAbsWhiteSI));
    EXPECT_EQ(1, device->nUserEnteredAbsWhiteValue);
    EXPECT_TRUE(calibrationValidity.NeedsCalibration());
    EXPECT_EQ(0, device->tCalibTime);

    std::vector<std::string> list = StoredList(*device, "AbsWhiteSE");
    // The stored list has 148 entries. Entry 4 holds the typed value with three decimals, and
    // entry 5 keeps the certificate's own text.
    ASSERT_EQ(148u, list.size());
    EXPECT_EQ("95.500", list[4]);
    EXPECT_EQ(se.columns[5], list[5]);
    // The settings file, not only the driver object, gets 0 under the calibration-time key.
    EXPECT_EQ(0, GetPrivateProfileIntA("CONFIG", device->CalibTimeKey(), -1, device->szSettingsFile));
    EXPECT_EQ(1, GetPrivateProfileIntA("CONFIG", "UserEnteredAbsWhiteValue", -1, device->szSettingsFile));
}

TEST_F(AbsoluteWhiteDialogTest, SaveWithoutChangeKeepsTheCalibration)
{
    StoreSamples();
    // In the second round the dialog opens on what the first round saved, and Save must again
    // bring no warning and leave the calibration time alone.
    for (int round = 0; round < 2; ++round) {
        OperatorRobot robot;
        robot.Expect(AtTheDialog(nullptr, {}, IDOK));
        EXPECT_EQ(1, ShowAbsoluteWhiteDialog(nullptr));
        ASSERT_EQ(1u, robot.WindowCount()) << "no warning\n" << robot.Describe();
        EXPECT_EQ(1, device->nUserEnteredAbsWhiteValue);
        EXPECT_FALSE(calibrationValidity.NeedsCalibration());
        EXPECT_EQ(kCalibratedAt, device->tCalibTime);
        EXPECT_EQ(static_cast<int>(kCalibratedAt),
                  GetPrivateProfileIntA("CONFIG", device->CalibTimeKey(), -1, device->szSettingsFile));
        EXPECT_EQ(se.values, FirstForty(device->fAbsWhiteSE));
    }
}

TEST_F(AbsoluteWhiteDialogTest, CancelStoresNothing)
{
    StoreSamples();
    OperatorRobot robot;
    // The first and last edits, 360 and 750 nm, are changed and then cancelled.
    robot.Expect(AtTheDialog(nullptr, {{EditId(0), "99.0"}, {EditId(39), "98.0"}}, IDCANCEL));
    EXPECT_EQ(1, ShowAbsoluteWhiteDialog(nullptr));
    ASSERT_EQ(1u, robot.WindowCount()) << robot.Describe();
    EXPECT_EQ(se.values, FirstForty(device->fAbsWhiteSE));
    EXPECT_EQ(0, device->nUserEnteredAbsWhiteValue);
    EXPECT_FALSE(SettingsWritten());
    EXPECT_FALSE(calibrationValidity.NeedsCalibration());
}

TEST_F(AbsoluteWhiteDialogTest, DefaultFromFileLoadsAgainAndShowsTheValues)
{
    // With 50 at every entry, 560 nm is non-zero, so the dialog opens without a file dialog.
    std::fill(std::begin(device->fAbsWhiteSE), std::end(device->fAbsWhiteSE), 50.0f);
    std::fill(std::begin(device->fAbsWhiteSI), std::end(device->fAbsWhiteSI), 50.0f);
    std::string tile = TileFolder();
    OperatorRobot robot;
    ShownWhiteDialog dialog(&robot);
    ASSERT_EQ(1u, robot.WindowCount()) << "stored values: no file dialog";
    EXPECT_EQ(std::vector<std::string>(40, " 50.000"), EditTexts(dialog.get()));
    // This text is typed before Default from file to show that loading overwrites it.
    SetDlgItemTextA(dialog.get(), EditId(3), "77.7");

    robot.Expect(TypeWhitePath(tile + "\\whitese.dat"));
    // The handler opens the file dialog on this thread; the robot answers it, and Press returns
    // after the loading.
    dialog.Press(IDC_ABSWHITE_DEFAULT);

    ASSERT_EQ(2u, robot.WindowCount()) << robot.Describe();
    EXPECT_EQ(Shown(se.values), EditTexts(dialog.get()));
    EXPECT_EQ(se.values, FirstForty(device->fAbsWhiteSE));
    EXPECT_EQ(si.values, FirstForty(device->fAbsWhiteSI));
    EXPECT_EQ(ListAfterLoading(se, "50.000"), StoredList(*device, "AbsWhiteSE"));
    EXPECT_TRUE(calibrationValidity.NeedsCalibration());

    // cancelled: the edits show the stored values again
    SetDlgItemTextA(dialog.get(), EditId(3), "77.7");
    // Cancelling fills the edits from the stored sets, which the first load replaced with the
    // sample values.
    robot.Expect(CancelWhiteFileDialog());
    dialog.Press(IDC_ABSWHITE_DEFAULT);
    ASSERT_EQ(3u, robot.WindowCount()) << robot.Describe();
    EXPECT_EQ(Shown(se.values), EditTexts(dialog.get()));
}

TEST_F(AbsoluteWhiteDialogTest, LeavingAnEditChecksItsRange)
{
    // Texts that are out of range or not numbers are replaced by "100.000" with an error. Here
    // 0.23 and 120.0 pass while 0.2 and 130 do not, and accepted text stays exactly as typed.
    struct {
        const char* typed;
        bool rejected;
        const char* after;
    } cases[] = {
        {"0.1", true, "100.000"}, {"130", true, "100.000"}, {"0.2", true, "100.000"}, {"abc", true, "100.000"},
        {"0.23", false, "0.23"},  {"120.0", false, "120.0"}, {"89.5", false, "89.5"},
    };
    StoreSamples();
    OperatorRobot robot;
    ShownWhiteDialog dialog(&robot);
    // The dialog itself is the first recorded window; each rejection adds one error box, which the
    // robot answers with its default button.
    size_t windows = 1;
    for (const auto& c : cases) {
        HWND edit = dialog.Item(EditId(7));
        SetFocus(edit);
        SetWindowTextA(edit, c.typed);
        // Moving the focus to the next edit is what makes edit 7, at 430 nm, check its text.
        SetFocus(dialog.Item(EditId(8)));

        EXPECT_EQ(c.after, ItemText(dialog.get(), EditId(7))) << c.typed;
        if (c.rejected) {
            ASSERT_EQ(++windows, robot.WindowCount()) << c.typed << "\n" << robot.Describe();
            RobotWindow error = robot.Window(windows - 1);
            EXPECT_EQ("Error: 23006", error.caption);
            EXPECT_EQ("Number out of range", error.text);
            EXPECT_EQ(RobotIcon::Exclamation, error.icon) << RobotIconName(error.icon);
            EXPECT_EQ(edit, GetFocus()) << c.typed << ": the edit gets the focus back";
        } else {
            EXPECT_EQ(windows, robot.WindowCount()) << c.typed;
            EXPECT_EQ(dialog.Item(EditId(8)), GetFocus()) << c.typed;
        }
    }
    EXPECT_EQ(se.values, FirstForty(device->fAbsWhiteSE)) << "leaving an edit stores nothing";
}

TEST_F(AbsoluteWhiteDialogTest, SaveChecksEveryEditFirst)
{
    StoreSamples();
    OperatorRobot robot;
    ShownWhiteDialog dialog(&robot);
    // typed without ever holding the focus, as Enter would save them
    SetDlgItemTextA(dialog.get(), EditId(17), "130");
    SetDlgItemTextA(dialog.get(), EditId(30), "0.1");
    // Save finds 530 nm, index 17, first and stops there, so each press brings one error.
    dialog.Press(IDOK);

    ASSERT_EQ(2u, robot.WindowCount()) << robot.Describe();
    EXPECT_EQ("Error: 23006", robot.Window(1).caption);
    // The rejected value is replaced by 100.000, and the focus goes to that edit.
    EXPECT_EQ("100.000", ItemText(dialog.get(), EditId(17)));
    EXPECT_EQ(dialog.Item(EditId(17)), GetFocus());
    EXPECT_TRUE(IsWindowVisible(dialog.get())) << "the dialog stays open";
    EXPECT_EQ(se.values, FirstForty(device->fAbsWhiteSE));
    EXPECT_EQ(0, device->nUserEnteredAbsWhiteValue);
    EXPECT_FALSE(SettingsWritten());

    dialog.Press(IDOK);   // 0.1 at 660 nm next
    ASSERT_EQ(3u, robot.WindowCount()) << robot.Describe();
    EXPECT_EQ("100.000", ItemText(dialog.get(), EditId(30)));
    EXPECT_FALSE(SettingsWritten());

    dialog.Press(IDOK);   // all in range now: stored, with the warning of the change
    ASSERT_EQ(4u, robot.WindowCount()) << robot.Describe();
    EXPECT_EQ("Warning: 23045", robot.Window(3).caption);
    // The replacement values are the ones that get stored.
    EXPECT_EQ(100.0f, device->fAbsWhiteSE[17]);
    EXPECT_EQ(100.0f, device->fAbsWhiteSE[30]);
    EXPECT_TRUE(SettingsWritten());
}

// Save that cannot write the settings file says so and where the file is, keeps the dialog
// open with what the operator typed, and stores nothing: the driver object keeps the values
// the file holds. Once the file can be written, Save stores them.
TEST_F(AbsoluteWhiteDialogTest, SaveThatCannotWriteKeepsTheDialogOpen)
{
    StoreSamples();
    std::string settings = device->szSettingsFile;
    // A file named "blocked" in the test folder makes the settings path beneath it impossible to
    // write.
    WriteWholeFile(folder / "blocked", "x");   // a file where the settings folder should be
    UseSettingsFile(folder / "blocked\\Corvane32_T.CAL");
    OperatorRobot robot;
    ShownWhiteDialog dialog(&robot);
    SetDlgItemTextA(dialog.get(), EditId(4), "95.5");
    dialog.Press(IDOK);

    ASSERT_EQ(2u, robot.WindowCount()) << robot.Describe();
    EXPECT_EQ("Error: 23042", robot.Window(1).caption);
    EXPECT_EQ("Unable to write calibration file.\n" + folder / "blocked\\Corvane32_T.CAL", robot.Window(1).text);
    // The error box is owned by the dialog.
    EXPECT_EQ(dialog.get(), robot.Window(1).owner);
    EXPECT_TRUE(IsWindowVisible(dialog.get())) << "the dialog stays open";
    EXPECT_EQ("95.5", ItemText(dialog.get(), EditId(4))) << "what the operator typed stays";
    EXPECT_EQ(se.values, FirstForty(device->fAbsWhiteSE));
    EXPECT_EQ(0, device->nUserEnteredAbsWhiteValue);

    // Once the settings file can be written again, the same Save stores the typed value.
    UseSettingsFile(settings);
    dialog.Press(IDOK);
    ASSERT_EQ(3u, robot.WindowCount()) << robot.Describe();
    EXPECT_EQ("Warning: 23045", robot.Window(2).caption);
    EXPECT_EQ(95.5f, device->fAbsWhiteSE[4]);
    EXPECT_EQ("95.500", StoredList(*device, "AbsWhiteSE")[4]);
}

TEST_F(AbsoluteWhiteDialogTest, WithoutDriverObjectNothingIsShown)
{
    // With no driver object, nothing is shown and the result is 0.
    pInstrument = nullptr;
    OperatorRobot robot;
    EXPECT_EQ(0, ShowAbsoluteWhiteDialog(nullptr));
    EXPECT_EQ(0u, robot.WindowCount());
}

TEST_F(DialogPictures, AbsoluteWhite)
{
    SampleCertificate se = LoadSample("whitese.dat");
    SampleCertificate si = LoadSample("whitesi.dat");
    std::copy(se.values.begin(), se.values.end(), Device().fAbsWhiteSE);
    std::copy(si.values.begin(), si.values.end(), Device().fAbsWhiteSI);
    // The driver icon is swapped in for the picture and put back only after the inner block has
    // destroyed the dialog.
    HICON savedIcon = hDriverIcon;
    hDriverIcon = LoadIconA(hResources, IDI_CORVANE2);
    ASSERT_NE(nullptr, hDriverIcon);
    {
        // No robot exists; the dialog is modeless, and with stored values no file dialog or
        // message box comes.
        ShownWhiteDialog dialog;
        // Paints the frame and every child at once, so the picture holds the whole dialog.
        RedrawWindow(dialog.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_EQ(Shown(se.values), EditTexts(dialog.get()));
        EXPECT_FALSE(IsWindowVisible(dialog.Item(IDC_ABSWHITE_SPECULAR_GROUP)));
        SavePicture(dialog.get(), "absolute-white");
    }
    hDriverIcon = savedIcon;
}
