// Dialog 26010, "CONTROL MEASUREMENT": the white tile's measured reflectance per
// wavelength, with a button that prints the control report.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

INT_PTR CALLBACK ControlMeasurementDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs dialog 26010 from hResources, owned by `owner`: 1 after OK, 0 after Print (which
// prints first) or a cancel, -1 when the dialog cannot be shown.
INT_PTR RunControlMeasurementDialog(HWND owner);

// A text the list painting drew: the current position it was drawn at and the current x
// after it (right of x, as the text moves the position), in the frame's client pixels.
struct PaintedText {
    int x;
    int y;
    int endX;
    std::string text;
};
// Called for every text the list painting draws; for tests. An empty function stops the
// watching.
using ControlListWatcher = std::function<void(const PaintedText&)>;
void WatchControlListPainting(ControlListWatcher watcher);
