/*
 * Opens and closes the driver connection and reads the instrument through the driver's getters,
 * turning their raw buffers and codes into Identity, CalibrationState and OpticalState records.
 * Close calls spClose only after a successful Open, so repeated Close calls, including the
 * destructor's, reach it at most once per Open. Measure combines the 31-value spectrum with the
 * first gloss value into a SampleResult.
 */
#include "instrument_session.h"

#include "file_version.h"
#include "settings_folder.h"

bool InstrumentSession::Open(std::string* error)
{
    sp_.spSetTheTargetWindow(window_);
    char serial[128] = "", name[128] = "", firmware[128] = "";
    SpectroParams params{};
    SpecDescr descr{};
    // port_ is emptied before being passed to spInitialize as its port argument; ReadIdentity
    // later reports whatever it holds.
    port_[0] = '\0';
    int32_t r = sp_.spInitialize(port_, serial, name, firmware, &params, &descr);
    if (r == 1) {
        open_ = true;
        return true;
    }
    // A result of -1 returns without spClose, leaving the connection that is already open alone.
    // Any other failure closes the driver before returning.
    if (r == -1) {
        *error = "spInitialize: the driver is already open in this process";
        return false;
    }
    *error = "spInitialize failed: no instrument answered (the driver's message says why). "
             "Is the emulator running and KVXCommunication.dll beside Corvane32.dll?";
    sp_.spClose();
    return false;
}

void InstrumentSession::Close()
{
    if (open_)
        sp_.spClose();
    open_ = false;
}

Identity InstrumentSession::ReadIdentity() const
{
    // Each getter writes at most its documented size; 128 bytes leave room to spare.
    char text[128];
    Identity id;
    sp_.spGetManufacture(text);
    id.maker = text;
    sp_.spGetModel(text);
    id.model = text;
    sp_.spGetSerialNumber(text);
    id.serial = text;
    sp_.spGetFirmwareVersion(text);
    id.firmware = text;
    sp_.spGetGeometry(text);
    id.geometry = text;
    id.port = port_;
    return id;
}

std::string InstrumentSession::DriverVersion() const
{
    return ModuleVersion(sp_.module);
}

CalibrationState InstrumentSession::ReadCalibration() const
{
    CalibrationState state;
    int32_t h = 0, m = 0, s = 0, interval = 0;
    // Only a return of exactly 1 counts as calibrated.
    state.calibrated = sp_.spIsCalibrated() == 1;
    sp_.spGetCalibrationTimeLeft(&h, &m, &s);
    sp_.spGetCalibrationInterval(&interval);
    state.hours = h;
    state.minutes = m;
    state.seconds = s;
    state.intervalHours = interval;
    return state;
}

OpticalState InstrumentSession::ReadOptics() const
{
    SpectroParams params{};
    sp_.spSetSpectroParams();   // the getters refresh the record first
    sp_.spGetSpectroParams(&params);
    OpticalState state;
    state.specular = params.specularCode;
    state.aperture = params.apertureCode;
    state.uvPercent = params.uvPercent;
    state.transmission = sp_.spIsTransSet() == 1;
    return state;
}

std::string InstrumentSession::SettingsFilePath(const std::string& serial) const
{
    return DriverSettingsFile(serial);
}

bool InstrumentSession::Measure(const std::string& name, SampleResult* result) const
{
    float spectrum[31];
    // If either driver call fails, *result is left untouched and false is returned. Of the gloss
    // output, only gloss[0] is kept.
    if (sp_.spMeasure(window_, spectrum) != 1)
        return false;
    float glossSpectrum[148], gloss[148];
    if (sp_.spGlossMeasure(window_, glossSpectrum, gloss) != 1)
        return false;
    *result = MakeSampleResult(name, spectrum, gloss[0]);
    return true;
}
