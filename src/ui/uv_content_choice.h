// The choice the UV dialog and the cut-off filter dialog share: the UV content, with the same
// two radios "0 % UV" (the FL40 filter in place) and "100 % UV". The two dialogs differ only
// in what their Ok makes of the radios.
#pragma once
#include <windows.h>

#include <cstdint>

#include "ui/option_dialog.h"

struct UvContentRules {
    // With neither radio checked, Ok keeps the current UV mode; otherwise it takes the
    // excluding filter.
    bool uncheckedKeepsTheMode;
    // Ok sends and writes the settings even when the UV mode stays as it was.
    bool sendsUnchanged;
};

class UvContentChoice : public OptionChoice {
public:
    // The radio of the current UV mode, checked and focused.
    INT_PTR Start(HWND dialog) override;
    // A new UV mode makes the calibration needed; the warning comes whenever the calibration
    // is needed, an earlier mark included. Settings that cannot be kept change nothing.
    bool Accept(HWND dialog) override;

protected:
    explicit UvContentChoice(UvContentRules rules) : rules_(rules) {}
    ~UvContentChoice() = default;

private:
    UvContentRules rules_;
    int32_t choice_ = 0;
};

// The UV dialog's: an unchanged UV mode leaves everything, the settings file included, as it was.
class UvDialogChoice final : public UvContentChoice {
public:
    UvDialogChoice() : UvContentChoice({/*uncheckedKeepsTheMode=*/true, /*sendsUnchanged=*/false}) {}
};

// The cut-off dialog's: the filter is sent and written whether it changed or not.
class CutoffDialogChoice final : public UvContentChoice {
public:
    CutoffDialogChoice() : UvContentChoice({/*uncheckedKeepsTheMode=*/false, /*sendsUnchanged=*/true}) {}
};
