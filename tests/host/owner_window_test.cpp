// Boxes and dialogs of the driver whatever window the host names as their owner: its own
// window, none, a window it has already destroyed (the box or dialog then has no owner), or a
// minimised one. The operator sees each.
#include "instrument_fixture.h"

#include <algorithm>

namespace {

enum class Owner { Own, None, Destroyed, Minimised };

struct OwnerCase {
    const char* name;
    Owner owner;
    bool ownedByTheWindow;   // else shown without an owner
};

const OwnerCase kOwners[] = {
    {"OwnWindow", Owner::Own, true},
    {"Null", Owner::None, false},
    {"Destroyed", Owner::Destroyed, false},
    {"Minimised", Owner::Minimised, true},
};

constexpr int kUvRadio = 23381;   // a control of the UV dialog

class OwnerWindow : public InstrumentTest {
protected:
    HWND MakeOwner(Owner kind)
    {
        if (kind == Owner::None)
            return nullptr;
        HWND window = CreateWindowExA(0, "STATIC", "host window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                                      200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (kind == Owner::Destroyed)
            DestroyWindow(window);
        if (kind == Owner::Minimised)
            ShowWindow(window, SW_MINIMIZE);
        return window;
    }

    // The one window the call showed; an empty record when it showed none or more.
    template <class Call>
    RobotWindow Shown(Call call)
    {
        size_t before = robot_.WindowCount();
        call();
        EXPECT_EQ(before + 1, robot_.WindowCount()) << robot_.Describe();
        return robot_.WindowCount() == before + 1 ? robot_.Window(before) : RobotWindow{};
    }
};

} // namespace

TEST_F(OwnerWindow, EveryBoxAndDialogIsShown)
{
    StartEmulator();
    ASSERT_EQ(1, Open());
    for (const OwnerCase& c : kOwners) {
        SCOPED_TRACE(c.name);
        HWND window = MakeOwner(c.owner);
        HWND expectedOwner = c.ownedByTheWindow ? window : nullptr;

        float spectrum[148];
        RobotWindow box = Shown([&] { EXPECT_EQ(0, host_->spMeasure(window, spectrum)); });
        EXPECT_EQ("Error: 23023", box.caption) << "not calibrated yet";
        EXPECT_EQ(expectedOwner, box.owner);

        robot_.Expect(RobotAnswer::PressId(IDCANCEL));
        RobotWindow dialog = Shown([&] { host_->spSetUVFilter(window); });
        EXPECT_TRUE(std::any_of(dialog.controls.begin(), dialog.controls.end(),
                                [](const RobotControl& control) { return control.id == kUvRadio; }))
            << "the UV dialog";
        EXPECT_EQ(expectedOwner, dialog.owner);

        if (c.owner != Owner::None && c.owner != Owner::Destroyed)
            DestroyWindow(window);
    }
}
