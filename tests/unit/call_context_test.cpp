// Who is calling while an export waits: the host (its window procedures, served by the
// driver's wait) or the driver itself (a dialog procedure of the driver, which marks itself).
#include <gtest/gtest.h>

#include "Corvane32.h"
#include "module/call_context.h"
#include "scripted_library.h"

#include <functional>

namespace {

// Runs `call` on the test's thread when the driver's wait serves the posted message.
class PostedCall {
public:
    explicit PostedCall(std::function<void()> call) : call_(std::move(call))
    {
        window_ = CreateWindowA("STATIC", "host", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Procedure)));
        PostMessageA(window_, WM_APP, 0, 0);
    }
    ~PostedCall() { DestroyWindow(window_); }
    bool Ran() const { return ran_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<PostedCall*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message == WM_APP) {
            self->ran_ = true;
            self->call_();
            return 0;
        }
        return CallWindowProcA(self->previous_, window, message, wParam, lParam);
    }

    std::function<void()> call_;
    HWND window_ = nullptr;
    WNDPROC previous_ = nullptr;
    bool ran_ = false;
};

} // namespace

TEST(CallContext, MarkersNestAndTheInnermostCounts)
{
    EXPECT_EQ(CallContext::Host, CurrentCallContext());
    {
        CallContextScope pumping(CallContext::Pump);
        EXPECT_EQ(CallContext::Pump, CurrentCallContext());
        {
            CallContextScope driver(CallContext::Driver);
            EXPECT_EQ(CallContext::Driver, CurrentCallContext());
        }
        EXPECT_EQ(CallContext::Pump, CurrentCallContext());
    }
    EXPECT_EQ(CallContext::Host, CurrentCallContext());
}

TEST(CallContext, AHostWindowProcedureInsideAWaitIsRefusedADriverDialogIsNot)
{
    ConnectedDriver driver;
    int32_t fromHost = -1, fromDriverDialog = -1;
    PostedCall call([&] {
        fromHost = spSilentBlackCalibration();
        CallContextScope dialogProcedure(CallContext::Driver);
        fromDriverDialog = spSilentBlackCalibration();
    });
    EXPECT_EQ(1, spSilentBlackCalibration());   // its status check waits and serves the message
    ASSERT_TRUE(call.Ran());
    EXPECT_EQ(0, fromHost);
    EXPECT_EQ(1, fromDriverDialog) << "a dialog procedure of the driver calls exports as its own";
}

TEST(CallContext, OutsideAnyExportNothingIsRefused)
{
    ConnectedDriver driver;
    CallContextScope pumping(CallContext::Pump);   // served messages, but no export runs
    EXPECT_EQ(1, spSilentBlackCalibration());
}
