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

// Called for every text the list painting draws, with the current position it is drawn at
// (in the frame's client pixels); for tests. An empty function stops the watching.
using ControlListWatcher = std::function<void(int x, int y, const std::string& text)>;
void WatchControlListPainting(ControlListWatcher watcher);
