// Pictures of the dialogs for the documentation. Each DialogPictures test shows one dialog as
// the operator sees it, asserts what it shows and, when CORVANE_PICTURES_DIR names a folder,
// saves it there as dialog-<name>.bmp (scripts/pictures turns them into docs/dialogs/*.png).
// The dialogs see a driver object with its defaults and the white tile's spectrum.
#pragma once
#include <gtest/gtest.h>

#include "instrument/corvane.h"
#include "module/module_records.h"
#include "support/resource_module.h"
#include "support/white_tile.h"
#include "window_picture.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// The calibration conditions dialog's procedure, taken as a host takes it: the driver's exported
// entry (tests may not include the driver's own headers).
extern "C" INT_PTR CALLBACK Calibration(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// A driver object with its defaults and the white tile's spectrum in the measured record, as
// the dialogs see them; both are put back afterwards.
class DialogsOnTheWhiteTile : public ::testing::Test {
protected:
    void SetUp() override
    {
        device_.reset(new Corvane(Corvane::DefaultsOnly{}));
        pInstrument = device_.get();
        // The driver's icon, as opening the driver loads it, for the dialogs that show it.
        if (!hDriverIcon)
            hDriverIcon = LoadIconA(hResources, "corvane2");
        std::copy(std::begin(fReflectance), std::end(fReflectance), savedReflectance_);
        std::vector<float> white = WhiteTileReflectance();
        std::copy(white.begin(), white.end(), fReflectance);
    }
    void TearDown() override
    {
        std::copy(std::begin(savedReflectance_), std::end(savedReflectance_), fReflectance);
        pInstrument = nullptr;
    }

    Corvane& Device() { return *device_; }

private:
    TestProgramResources resources_;
    float savedReflectance_[148] = {};
    std::unique_ptr<Corvane> device_;
};

class DialogPictures : public DialogsOnTheWhiteTile {
protected:
    // Saves the window as dialog-<name>.bmp when pictures are asked for.
    static void SavePicture(HWND window, const std::string& name)
    {
        const char* folder = std::getenv("CORVANE_PICTURES_DIR");
        if (!folder || !*folder)
            return;
        CreateDirectoryA(folder, nullptr);
        std::string picture = std::string(folder) + "\\dialog-" + name + ".bmp";
        EXPECT_TRUE(SaveWindowPicture(window, picture)) << picture;
    }
};

// A dialog shown modeless on the test's own thread, painted as the operator sees it.
class ShownDialog {
public:
    ShownDialog(int id, DLGPROC procedure)
    {
        dialog_ = CreateDialogParamA(hResources, MAKEINTRESOURCEA(id), nullptr, procedure, 0);
        ShowWindow(dialog_, SW_SHOW);
        SetForegroundWindow(dialog_);
        SendMessageA(dialog_, WM_NCACTIVATE, TRUE, 0);
        RedrawWindow(dialog_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    ~ShownDialog() { DestroyWindow(dialog_); }
    HWND get() const { return dialog_; }
    std::string Text(int id) const
    {
        char text[128] = {0};
        GetDlgItemTextA(dialog_, id, text, sizeof text);
        return text;
    }
    bool Checked(int id) const { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }
    bool Visible(int id) const { return IsWindowVisible(GetDlgItem(dialog_, id)) != FALSE; }
    std::string FirstText() const
    {
        char text[128] = {0};
        GetWindowTextA(GetWindow(dialog_, GW_CHILD), text, sizeof text);
        return text;
    }

private:
    HWND dialog_;
};
