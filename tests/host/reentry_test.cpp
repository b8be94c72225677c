// A host whose own window procedure calls the driver while an export waits: the driver
// serves the thread's messages during its waits, so a message posted to the host's window
// is handled inside the running export.
#include "instrument_fixture.h"
#include "status_window.h"

#include <functional>
#include <string>

namespace {

// A window of the host whose procedure runs `call` when it gets kCallMessage.
class HostWindow {
public:
    static constexpr UINT kCallMessage = WM_APP + 15;

    explicit HostWindow(std::function<void()> call) : call_(std::move(call))
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Procedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "CorvaneReentryHost";
        RegisterClassA(&wc);
        window_ = CreateWindowA(wc.lpszClassName, "host", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                wc.hInstance, nullptr);
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~HostWindow() { DestroyWindow(window_); }

    HWND Handle() const { return window_; }
    // The call runs at the next message the thread serves: inside the export called next.
    void PostCall() { PostMessageA(window_, kCallMessage, 0, 0); }
    bool Called() const { return called_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == kCallMessage && self) {
            self->called_ = true;
            self->call_();
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    std::function<void()> call_;
    HWND window_ = nullptr;
    bool called_ = false;
};

bool Before(const std::string& text, const std::string& first, const std::string& second)
{
    size_t a = text.find(first), b = text.find(second);
    return a != std::string::npos && b != std::string::npos && a < b;
}

} // namespace

using Reentry = InstrumentTest;

TEST_F(Reentry, CloseWhileMeasureWaitsClosesAfterTheMeasurement)
{
    LogEnvironment log("1");
    StartEmulator("--tile white");
    ASSERT_EQ(1, Open());
    ASSERT_NE(0, host_->spSilentWhiteCalibration());
    int32_t closed = -1;
    HostWindow window([&] { closed = host_->spClose(); });
    window.PostCall();
    float spectrum[31] = {};
    EXPECT_EQ(1, host_->spMeasure(window.Handle(), spectrum));
    ASSERT_TRUE(window.Called());
    EXPECT_EQ(1, closed);
    EXPECT_GT(spectrum[15], 0.5f) << "the measurement ran on a live driver object";
    std::string text = log.ReadLog();
    EXPECT_NE(std::string::npos, text.find("spClose: called while spMeasure runs; closing when it returns"));
    EXPECT_TRUE(Before(text, "spClose: closing now, after spMeasure", "Corvane::~Corvane - Start"));
    EXPECT_EQ(1, CallInitialize(*host_, init_)) << "closed once spMeasure returned";
    EXPECT_EQ(0u, robot_.WindowCount());
}

TEST_F(Reentry, CloseWhileInitializeWaitsLeavesNoSecondDriverObject)
{
    LogEnvironment log("1");
    StartEmulator("--tile white");
    host_ = std::make_unique<DriverHost>(true);
    int32_t closed = -1;
    HostWindow window([&] { closed = host_->spClose(); });
    window.PostCall();
    EXPECT_EQ(1, CallInitialize(*host_, init_));
    ASSERT_TRUE(window.Called());
    EXPECT_EQ(1, closed);
    EXPECT_EQ(1, CallInitialize(*host_, init_)) << "the first object is gone";
    EXPECT_EQ(1, host_->spClose());
    EXPECT_EQ(2u, log.CountOf("Corvane::Corvane - Using Emulator"));
    EXPECT_EQ(2u, log.CountOf("Corvane::~Corvane - Finish")) << "every driver object and its thread ended";
    EXPECT_EQ(2u, log.CountOf("CheckEventsThread - Finish"));
}

// A call that would work on the instrument or its settings is refused with its failure value,
// which never says "done".
TEST_F(Reentry, MeasureAndSettersWhileGlossMeasureWaitsAreRefused)
{
    LogEnvironment log("1");
    StartEmulator("--tile white");
    ASSERT_EQ(1, Open());
    ASSERT_NE(0, host_->spSilentWhiteCalibration());
    int32_t nested = -1, transmittance = -1;
    float nestedSpectrum[31] = {};
    HostWindow window([&] {
        nested = host_->spMeasure(nullptr, nestedSpectrum);
        transmittance = host_->spSetTransmittanceMode();
    });
    window.PostCall();
    float spectrum[148] = {}, gloss[148] = {};
    EXPECT_EQ(1, host_->spGlossMeasure(window.Handle(), spectrum, gloss));
    ASSERT_TRUE(window.Called());
    EXPECT_EQ(0, nested);
    EXPECT_EQ(0, transmittance);
    EXPECT_EQ(0.0f, nestedSpectrum[0]) << "the refused call wrote nothing";
    EXPECT_EQ(1u, log.CountOf("spMeasure: refused, called while spGlossMeasure runs"));
    EXPECT_EQ(1u, log.CountOf("spSetTransmittanceMode: refused, called while spGlossMeasure runs"));
    EXPECT_EQ(0u, robot_.WindowCount()) << "a refused call shows nothing";
    EXPECT_EQ(1, host_->spMeasure(nullptr, spectrum)) << "afterwards the host measures as before";
}

// Plain getters answer, and so do the setters that only store a handle, and those that take
// the host's value or verdict (the interval, the green tile option, a failed green tile): the
// target window then receives the status texts, in the language module's words, a null window
// afterwards keeps it; the failed green tile ends the calibration, the new interval holds and
// the option is in the settings file.
TEST_F(Reentry, GettersAndHostSettersAnswerWhileAnExportWaits)
{
    StartEmulator("--tile white --serial S-RE --catalog 6834");
    ASSERT_EQ(1, Open());
    ASSERT_NE(0, host_->spSilentWhiteCalibration());
    HMODULE language = LoadLibraryA(CORVANE_BIN_DIR "/Corvane32_lang_test.dll");
    ASSERT_NE(nullptr, language);
    StatusWindow status({22100, 22117});
    char serial[26] = "", geometry[23] = "";
    int32_t hours = 0, targetSet = -1, languageSet = -1, intervalSet = -1;
    HostWindow window([&] {
        host_->spGetSerialNumber(serial);
        host_->spGetGeometry(geometry);
        host_->spGetCalibrationInterval(&hours);
        targetSet = host_->spSetTheTargetWindow(status.Handle());
        languageSet = host_->spSetLanguage(language);
        int32_t twelve = 12;
        intervalSet = host_->spSetCalibrationInterval(&twelve);
        host_->spSetGreenOption(1);
        host_->spGreenTileFail(1);
    });
    window.PostCall();
    float spectrum[31] = {};
    EXPECT_EQ(1, host_->spMeasure(nullptr, spectrum));
    ASSERT_TRUE(window.Called());
    EXPECT_STREQ("S-RE", serial);
    EXPECT_STREQ("d/8", geometry);
    EXPECT_EQ(8, hours);
    EXPECT_EQ(1, targetSet);
    EXPECT_EQ(1, languageSet);
    EXPECT_EQ(1, intervalSet);
    EXPECT_EQ(0, host_->spIsCalibrated()) << "the host's verdict on the green tile";
    host_->spGetCalibrationInterval(&hours);
    EXPECT_EQ(12, hours);
    std::string file = CalibrationFolder() + "\\Corvane32_S-RE.CAL";
    EXPECT_EQ(1, GetPrivateProfileIntA("CONFIG", "GreenRun", -1, file.c_str()));
    EXPECT_EQ(0u, robot_.WindowCount());

    EXPECT_EQ('E', host_->spGetSpecular());
    EXPECT_EQ("[T] EXCL.", status.Text(22100)) << "the window and the language stored";
    EXPECT_EQ(1, host_->spSetTheTargetWindow(nullptr));
    EXPECT_EQ(100, host_->spGetUVFilter());
    EXPECT_EQ("INC", status.Text(22117)) << "a null window keeps the earlier one";

    host_->spSetLanguage(host_->Module());
    FreeLibrary(language);
}

// A host that runs the calibration dialog itself, with the exported procedure: the dialog
// waits for the instrument's status as it opens, and a close the host asks for meanwhile is
// kept until that message has been handled; the driver object is not pulled from under the
// procedure. The dialog then carries on without a driver object, and Cancel ends it.
TEST_F(Reentry, CloseWhileTheHostsOwnCalibrationDialogWaitsIsKept)
{
    LogEnvironment log("1");
    StartEmulator("--tile white");
    ASSERT_EQ(1, Open());
    int32_t closed = -1;
    HostWindow window([&] { closed = host_->spClose(); });
    window.PostCall();
    robot_.Expect(RobotAnswer::PressId(IDCANCEL));
    INT_PTR result = DialogBoxParamA(host_->Module(), MAKEINTRESOURCEA(26016), window.Handle(),
                                     reinterpret_cast<DLGPROC>(host_->Calibration), 0);
    EXPECT_EQ(0, result);
    ASSERT_TRUE(window.Called());
    EXPECT_EQ(1, closed);
    std::string text = log.ReadLog();
    EXPECT_NE(std::string::npos, text.find("spClose: called while Calibration runs; closing when it returns"));
    EXPECT_TRUE(Before(text, "spClose: closing now, after Calibration", "Corvane::~Corvane - Start"));
    ASSERT_EQ(1u, robot_.WindowCount());
    EXPECT_EQ(IDCANCEL, robot_.Window(0).pressedId);
    EXPECT_EQ(1, CallInitialize(*host_, init_)) << "the driver opens again";
}
