// Dialog 26010, the control measurement: its template, its buttons and the list it paints.
// (Its Print button prints, so the tests that press it live with the printer tests.)
#include <gtest/gtest.h>

#include "dialog_pictures.h"
#include "instrument/corvane.h"
#include "module/module_records.h"
#include "resource_ids.h"
#include "support/operator_robot.h"
#include "support/white_tile.h"
#include "ui/control_measurement_dialog.h"
#include "window_picture.h"
#include "support/resource_module.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Text metrics and client rectangle of the frame as its own context gives them.
struct FrameLook {
    int h = 0;
    int w = 0;
    RECT client = {};
};

FrameLook LookAtFrame(HWND dialog)
{
    FrameLook look;
    HWND frame = GetDlgItem(dialog, IDC_CONTROL_FRAME);
    HDC dc = GetDC(frame);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    ReleaseDC(frame, dc);
    look.h = tm.tmHeight;
    look.w = tm.tmAveCharWidth;
    GetClientRect(frame, &look.client);
    return look;
}

// Gives the frame a client height of `clientHeight` pixels, keeping its width.
void SetFrameClientHeight(HWND dialog, int clientHeight)
{
    HWND frame = GetDlgItem(dialog, IDC_CONTROL_FRAME);
    RECT outer, inner;
    GetWindowRect(frame, &outer);
    GetClientRect(frame, &inner);
    int border = (outer.bottom - outer.top) - inner.bottom;
    SetWindowPos(frame, nullptr, 0, 0, outer.right - outer.left, clientHeight + border,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Dialog 26010 from the resources, modeless on the test's own thread, so that it paints
// exactly when the test asks (a modal one would paint whenever its loop gets to it).
class ShownControlMeasurement {
public:
    ShownControlMeasurement()
    {
        dialog_ = CreateDialogParamA(hResources, MAKEINTRESOURCEA(IDD_CONTROL_MEASUREMENT), nullptr,
                                     ControlMeasurementDialog, 0);
        ShowWindow(dialog_, SW_SHOW);
        // Drawn as the operator sees it, as the active window, even while another test
        // process holds the foreground of the shared desktop.
        SetForegroundWindow(dialog_);
        SendMessageA(dialog_, WM_NCACTIVATE, TRUE, 0);
    }
    ~ShownControlMeasurement()
    {
        WatchControlListPainting(nullptr);
        DestroyWindow(dialog_);
    }
    HWND get() const { return dialog_; }

    // Paints the whole dialog now and keeps what the list painting drew.
    void Paint()
    {
        look = LookAtFrame(dialog_);
        painted.clear();
        WatchControlListPainting([this](const PaintedText& text) { painted.push_back(text); });
        RedrawWindow(dialog_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        WatchControlListPainting(nullptr);
    }

    std::vector<PaintedText> painted;
    FrameLook look;

private:
    HWND dialog_;
};

class ControlMeasurementDialogTest : public DialogsOnTheWhiteTile {};

std::string Fixed3(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%7.3f", static_cast<double>(value));
    return text;
}

// Checks that the painting shows all 31 points, label then value, in columns of `rows`.
void ExpectColumnsOf(int rows, const ShownControlMeasurement& s)
{
    const FrameLook& f = s.look;
    ASSERT_EQ(62u, s.painted.size());
    std::vector<float> white = WhiteTileReflectance();
    const int half = f.h / 2;
    const int left = f.client.left + 3;   // the inner rectangle, 3 pixels inside the frame
    for (int i = 0; i < 31; ++i) {
        const PaintedText& label = s.painted[2 * i];
        const PaintedText& value = s.painted[2 * i + 1];
        int column = i / rows, row = i % rows;
        EXPECT_EQ(std::to_string(400 + 10 * i) + "nm :", label.text);
        EXPECT_EQ(left + 18 * f.w * column + 3, label.x) << i;
        EXPECT_EQ(f.h * row + half, label.y) << i;
        EXPECT_EQ(Fixed3(100.0f * white[i]), value.text) << i;
        EXPECT_EQ(label.x + 9 * f.w, value.x) << i;
        EXPECT_EQ(label.y, value.y) << i;
        // drawn where the position was set: the text moved it on by its width
        EXPECT_GE(label.endX - label.x, 3 * f.w) << i;
        EXPECT_GE(value.endX - value.x, 3 * f.w) << i;
    }
}

std::map<int, int> LabelsPerColumn(const ShownControlMeasurement& s)
{
    std::map<int, int> columns;
    for (size_t i = 0; i < s.painted.size(); i += 2)
        ++columns[s.painted[i].x];
    return columns;
}

} // namespace

TEST_F(ControlMeasurementDialogTest, OkGivesOneAndCancelZero)
{
    OperatorRobot robot_;
    robot_.Expect(RobotAnswer::Press("OK"));
    EXPECT_EQ(1, RunControlMeasurementDialog(nullptr));
    robot_.Expect(RobotAnswer::Run([](HWND dialog, const RobotWindow&) {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        return RobotAnswer::kLeaveOpen;
    }));
    EXPECT_EQ(0, RunControlMeasurementDialog(nullptr));
    ASSERT_EQ(2u, robot_.WindowCount());
    EXPECT_EQ("", robot_.Window(0).problem);
}

TEST_F(ControlMeasurementDialogTest, TemplateAsTheOperatorSeesIt)
{
    struct Placed {
        int id;
        RECT units;    // x, y, width, height
        RECT pixels;   // x, y, width, height
    };
    std::vector<Placed> placed;
    OperatorRobot robot_;
    robot_.Expect(RobotAnswer::Run([&placed](HWND dialog, const RobotWindow&) {
        // x, y, width and height in dialog units, each turned into pixels on its own as
        // the dialog manager does
        for (auto c : {std::make_pair(IDOK, RECT{34, 228, 51, 21}),
                       std::make_pair(IDC_CONTROL_PRINT, RECT{111, 228, 51, 21}),
                       std::make_pair(IDC_CONTROL_FRAME, RECT{5, 5, 341, 218})}) {
            RECT units = c.second;
            MapDialogRect(dialog, &units);
            RECT r;
            GetWindowRect(GetDlgItem(dialog, c.first), &r);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
            placed.push_back({c.first, units, {r.left, r.top, r.right - r.left, r.bottom - r.top}});
        }
        return IDOK;
    }));
    EXPECT_EQ(1, RunControlMeasurementDialog(nullptr));
    RobotWindow w = robot_.Window(0);
    EXPECT_EQ("CONTROL MEASUREMENT", w.caption);
    EXPECT_EQ((std::vector<std::string>{"OK", "Print"}), w.buttons);
    bool frameFound = false;
    for (const auto& c : w.controls) {
        if (c.id == IDC_CONTROL_FRAME) {
            frameFound = true;
            EXPECT_EQ("Static", c.className);
            EXPECT_EQ(SS_WHITEFRAME, c.style & SS_TYPEMASK);
            EXPECT_TRUE(c.style & SS_SUNKEN);
        }
        if (c.id == IDOK) {
            EXPECT_EQ(BS_DEFPUSHBUTTON, c.style & BS_TYPEMASK);
        }
    }
    EXPECT_TRUE(frameFound);
    ASSERT_EQ(3u, placed.size());
    for (const auto& p : placed) {
        EXPECT_EQ(p.units.left, p.pixels.left) << p.id;
        EXPECT_EQ(p.units.top, p.pixels.top) << p.id;
        EXPECT_EQ(p.units.right, p.pixels.right) << p.id;
        EXPECT_EQ(p.units.bottom, p.pixels.bottom) << p.id;
    }
}

TEST_F(ControlMeasurementDialogTest, AppearsInTheMiddleOfTheScreen)
{
    RECT r = {};
    OperatorRobot robot_;
    robot_.Expect(RobotAnswer::Run([&r](HWND dialog, const RobotWindow&) {
        GetWindowRect(dialog, &r);
        return IDOK;
    }));
    RunControlMeasurementDialog(nullptr);
    RECT screen;
    GetWindowRect(GetDesktopWindow(), &screen);
    EXPECT_LE(std::abs((r.left + r.right) / 2 - (screen.right - screen.left) / 2), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) / 2 - (screen.bottom - screen.top) / 2), 1);
}

TEST_F(ControlMeasurementDialogTest, ThirtyOnePointsInColumnsOfTwelve)
{
    ShownControlMeasurement s;
    FrameLook f = LookAtFrame(s.get());
    // Twelve lines between half a line at the top and at the bottom of the inner area.
    SetFrameClientHeight(s.get(), 12 * f.h + 2 * (f.h / 2) + 6);
    s.Paint();
    std::map<int, int> columns = LabelsPerColumn(s);
    ASSERT_EQ(3u, columns.size());
    std::vector<int> counts;
    for (const auto& c : columns)
        counts.push_back(c.second);
    EXPECT_EQ((std::vector<int>{12, 12, 7}), counts);
    ExpectColumnsOf(12, s);
}

TEST_F(ControlMeasurementDialogTest, RowsFillTheFrameAsItIs)
{
    ShownControlMeasurement s;
    s.Paint();
    const FrameLook& f = s.look;
    int areaHeight = f.client.bottom - f.client.top - 6;
    int rows = (areaHeight - 2 * (f.h / 2)) / f.h;
    ASSERT_GT(rows, 1);
    ExpectColumnsOf(rows, s);
    for (const auto& p : s.painted)
        EXPECT_LE(p.y + f.h, f.client.bottom - 3) << p.text;   // every row fits the frame
}

TEST_F(ControlMeasurementDialogTest, AFrameTooSmallForALineStillPaintsOneRow)
{
    ShownControlMeasurement s;
    SetFrameClientHeight(s.get(), LookAtFrame(s.get()).h / 2 + 6);
    s.Paint();
    ExpectColumnsOf(1, s);
}

TEST_F(ControlMeasurementDialogTest, NoDriverObjectPaintsNothing)
{
    pInstrument = nullptr;
    ShownControlMeasurement s;
    s.Paint();
    EXPECT_TRUE(s.painted.empty());
}

TEST_F(DialogPictures, ControlMeasurement)
{
    ShownControlMeasurement s;
    s.Paint();
    EXPECT_EQ(62u, s.painted.size());
    SavePicture(s.get(), "control-measurement");
}
