// One connection to the instrument through Corvane32.dll: the DLL bound, the host's window
// given to it as target window, spInitialize called; spClose when the session ends.
#pragma once
#include <string>

#include "driver_binding.h"
#include "host_window.h"
#include "sample_report.h"

struct Identity {
    std::string maker, model, serial, firmware, geometry, port;
};

// The optical settings as the driver reports them in its parameter record.
struct OpticalState {
    char specular = ' ';    // 'E' excluded, 'I' included
    char aperture = ' ';    // 'X', 'L', 'M'
    int uvPercent = 0;      // 100 UV included, 0 excluded
    bool transmission = false;
};

struct CalibrationState {
    bool calibrated = false;
    int hours = 0, minutes = 0, seconds = 0;   // time left
    int intervalHours = 0;
};

class InstrumentSession {
public:
    explicit InstrumentSession(DriverBinding& driver, HWND window) : sp_(driver), window_(window) {}
    ~InstrumentSession() { Close(); }
    InstrumentSession(const InstrumentSession&) = delete;
    InstrumentSession& operator=(const InstrumentSession&) = delete;

    bool Open(std::string* error);
    void Close();

    Identity ReadIdentity() const;
    // The file version of the Corvane32.dll this session uses, from its version resource.
    std::string DriverVersion() const;
    CalibrationState ReadCalibration() const;
    OpticalState ReadOptics() const;
    // "<calibration folder>Corvane32_<serial>.CAL", where this host tells the driver to keep it.
    std::string SettingsFilePath(const std::string& serial) const;

    // The calibration dialog owned by the host's window, with its tile prompts: true when
    // the instrument is calibrated afterwards.
    bool Calibrate() const { return sp_.spCalibration(window_) == 1; }
    bool CalibrateBlack() const { return sp_.spSilentBlackCalibration() == 1; }
    bool CalibrateWhite() const { return sp_.spSilentWhiteCalibration() != 0; }
    // spMeasure for the spectrum, then spGlossMeasure for the gloss.
    bool Measure(const std::string& name, SampleResult* result) const;
    bool MeasureSpectrum(float* spectrum31) const { return sp_.spMeasure(window_, spectrum31) == 1; }

private:
    DriverBinding& sp_;
    HWND window_;
    bool open_ = false;
    char port_[128] = "";
};
