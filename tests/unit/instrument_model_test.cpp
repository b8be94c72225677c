// The instrument object without a communication library.
#include <gtest/gtest.h>
#include "core/instrument/geometry.h"

// The cases expect 0 for 6834, 7070 and 7086, also with trailing text or a leading blank. They
// expect 1 for other numbers, for an empty or null catalog and for a number too long for any
// integer.
TEST(Geometry, CatalogNumbers)
{
    struct { const char* catalog; int is45; } cases[] = {
        {"6834", 0}, {"7070", 0}, {"7086", 0}, {"7075", 1}, {"1234", 1}, {"", 1},
        {nullptr, 1}, {"7070abc", 0}, {" 6834", 0}, {"99999999999999999999", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.is45, IsGeometry45Catalog(c.catalog)) << (c.catalog ? c.catalog : "(null)");
}

#include <windows.h>
#include "instrument/corvane.h"

namespace {
// Records, from inside the window procedure, how many WM_APP messages arrived and what the
// device's bWaiting was at that moment; -1 means no message was seen.
struct PumpProbe {
    Corvane* device = nullptr;
    int delivered = 0;
    int waitingSeen = -1;
};
PumpProbe probe;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP) {
        ++probe.delivered;
        // The waiting flag is read while the message is being dispatched, so it shows the state
        // during WaitMs rather than after it.
        probe.waitingSeen = probe.device->bWaiting;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
} // namespace

TEST(WaitMs, ServesTheThreadsWindowsWhileWaiting)
{
    Corvane device{Corvane::DefaultsOnly{}};
    WNDCLASSA wc{};
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CorvaneWaitProbe";
    RegisterClassA(&wc);
    // The window belongs to this thread, so its queued messages are dispatched only by a message
    // loop running on this thread, here the one inside WaitMs.
    HWND window = CreateWindowA("CorvaneWaitProbe", "", 0, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    probe = PumpProbe{&device};
    // The message is posted, not sent, so it stays in the queue until something pumps messages.
    PostMessageA(window, WM_APP, 0, 0);
    device.WaitMs(0);
    // With 0 ms, WaitMs returns without pumping, so the message is still queued for the 50 ms wait
    // below.
    EXPECT_EQ(0, probe.delivered) << "a wait of 0 ms serves nothing";
    EXPECT_EQ(0, device.bWaiting.load());
    device.WaitMs(50);
    EXPECT_EQ(1, probe.delivered) << "the posted message is dispatched during the wait";
    EXPECT_EQ(1, probe.waitingSeen) << "bWaiting is set while the driver waits";
    EXPECT_EQ(0, device.bWaiting.load());
    DestroyWindow(window);
}

// The values that a device object built with DefaultsOnly holds before any instrument is opened.
TEST(DriverObject, DefaultsOfTheDeviceClass)
{
    Corvane d{Corvane::DefaultsOnly{}};
    EXPECT_STREQ("Corvane", d.szModel);
    EXPECT_STREQ("KVX-Velmont", d.szManufacturer);
    EXPECT_STREQ("Corvane32", d.szDeviceName);
    EXPECT_EQ(8, d.nCalibHours);
    EXPECT_EQ(2, d.nApertureSize);
    EXPECT_EQ(1, d.nUVMode);
    EXPECT_EQ(1, d.nUVModeAtCalibrate);
    EXPECT_EQ(31, d.nPoints);
    EXPECT_EQ(400, d.nFirstWavelength);
    EXPECT_EQ(700, d.nLastWavelength);
    EXPECT_EQ(10, d.nWavelengthStep);
    EXPECT_EQ(400, d.nSpectrumStart);
    EXPECT_EQ(0, d.nDeviceState);
    EXPECT_EQ(nullptr, d.pDevice);
    EXPECT_EQ(1, d.iIsGeometry45());
    EXPECT_EQ(1, d.iRefresh());
    EXPECT_EQ(0, d.iQuery());
}
