// The Corvane device class: connection state, identity, optical settings, calibration
// tables and the instrument commands.
#pragma once
#include "core/calibration/calibration_validity.h"
#include "core/instrument/inst_base.h"
#include "module/module_records.h"

#include <windows.h>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class DeviceLink;
struct InstrumentIdentity;
class ProfileFile;
struct ProfileEntry;

class Corvane : public InstBase {
public:
    Corvane(char* port, char* serialOut);
    // An object with its defaults only: no library, no thread, no connection. Used by the
    // unit tests of the operations that need no instrument.
    struct DefaultsOnly {};
    explicit Corvane(DefaultsOnly);
    ~Corvane() override;

    int iRefresh() override;
    int iCalibrate() override;
    int iGetSpectrum(int doMeasure, HostSpectrumRecord* record) override;
    int iPrepareSpectrum(int doMeasure) override;
    int iMeasure() override;
    virtual int iCheckStatus();
    virtual int iSetParameters();
    virtual int iMeasureGreen();
    virtual int iCalBlack();
    virtual int iCalWhite();
    virtual int iIsGeometry45();

    // One measurement into reflectance (fractions, nPoints values) and gloss: 1 or 0.
    int DoGetMeasure(float* reflectance, float* gloss);
    // A sample measurement after a status check: both arrays cleared, then the spectrum and
    // the gloss (in glossValues[0]). iMeasure gives it the module's spectrum record.
    int MeasureSample(float (&reflectance)[kSpectrumValues], float (&glossValues)[kSpectrumValues]);
    // The black or white tile's measurement of a calibration step, into the module's record.
    int MeasureTile();
    void ReportExchangeError(const char* tag, int code);
    // The instrument is known to be gone: detached with no attach confirmed since, or its
    // link lost. Nothing is asked of it then, and nothing waits for it.
    bool InstrumentKnownGone() const;
    bool DetachedWithoutAttach() const;
    bool RefusedAsDetached();
    // The status check of an operation that exchanges with the instrument. An instrument
    // known to be gone is refused at once, with the exchange box the exchange itself would
    // have shown (609), so that each refused call tells the operator why.
    bool InstrumentUsable(const char* tag);

    // Log writers of the driver side; members only so that every operation reaches them.
    void LogMessage(const char* message);
    void LogTagged(const char* tag, const char* text);
    void DebugMsg(const char* text);
    void Error(const char* text);

    // The open failed: the link, the event thread and the communication library are let go
    // at once, so that nothing connects or writes until the object is destroyed.
    void StandDown();

    // Waits ms milliseconds while serving the calling thread's window messages.
    void WaitMs(DWORD ms);

    // The calibration time and interval, as the validity rules judge them.
    CalibrationPeriod CurrentCalibration() const { return {tCalibTime, nCalibHours}; }

    HANDLE hEventThread;
    int32_t nSpecular;
    int32_t nCalibHours;
    int32_t nMeasMode;
    int32_t nApertureSize;
    int32_t nUVMode;
    int64_t tCalibTime;
    int32_t nCarouselMoveMS;
    double dPortPlateSizeInchesAtCalibrate;
    int32_t nUVModeAtCalibrate;
    char szSettingsFile[520];
    char szSettingsSection[128];
    std::atomic<bool> bDeviceConnected;
    std::atomic<bool> bEventThreadRunning;
    std::atomic<int32_t> bWaiting;
    char szDeviceName[128];
    char szManufacturer[128];
    char szDeviceFirmwareVersion[128];
    char szDeviceSerialNumber[128];
    char szMechOpticVersion[128];
    char szFamilyType[128];
    char szSubFamilyType[128];
    char szCatalogNumber[128];
    int32_t nFirstWavelength;
    int32_t nLastWavelength;
    int32_t nPoints;
    float fGloss;
    double dPortPlateSizeInchesCurrent;
    int64_t tLoadWhiteTileTime;
    int32_t nUserEnteredAbsWhiteValue;
    // The header of the white tile's certificate loaded last in this session (empty until
    // then): the control report prints it where the serial number goes. Kept apart from
    // szDeviceSerialNumber, which stays the instrument's own.
    char szWhiteTileHeader[128];
    float fAbsWhiteSE[148];
    float fAbsWhiteSI[148];
    float fGreenData[148];
    float fGreenGloss;
    int32_t nMeasureFailed;
    // Whether the last iCalWhite failed because the instrument answered that its white
    // calibration is not OK. Only that answer ends the calibration in force: a white step
    // whose exchange failed (no instrument, library error, no reply, lost link) calibrated
    // nothing and undid nothing.
    bool bWhiteStepRefused = false;
    int32_t nGreenRun;
    DeviceLink* pDevice;
    char szGetInstrumentInfoXML[5120];
    std::atomic<int32_t> nConnecting;
    int32_t nConnectionType;   // 0 none, else the LinkKind
    std::atomic<int32_t> nConnected;
    char szHost[256];
    char szTcpPort[256];

    // Link to the instrument: 0 success, -1 failure. Both kinds share one implementation.
    enum LinkKind { kLinkTcp = 1, kLinkUsb = 2 };
    int InitCommUSB();
    int InitCommTCP();
    int CloseCommUSB();
    int CloseCommTCP();
    void ResetUSB(int retry);
    void ResetTCP(int retry);

    // Runs on the event thread for every event the library reports.
    void HandleEvents(int kind, const char* port, unsigned code, const unsigned char* data,
                      int dataLength);
    // The event thread ends on its own: an attach it confirmed no longer counts.
    void NobodyListensAnyMore();

    // How often the event thread asks for the instrument's identity before it gives up on
    // an attach.
    static constexpr int kIdentityAttempts = 3;
    // Closing: the event thread is told to stop and its wait in the library is cancelled.
    // A thread inside an exchange is waited for, since terminating it there would leave the
    // library's locks held; the library bounds each exchange by its reply time-out, and
    // this is the bound of that wait. Outside an exchange the thread has the grace period
    // to end. Terminating it is the last resort, and the log says so.
    static constexpr DWORD kEventThreadGraceMs = 5000;
    static constexpr DWORD kEventExchangeWaitLimitMs = 60000;
    std::atomic<bool> bStopEvents;      // closing: no new exchange, the thread ends
    std::atomic<bool> bEventExchange;   // the event thread is inside an exchange
    // The reference to the driver module that keeps the driver loaded while the event thread
    // runs. Whoever takes it out of here releases it, once: the thread as it ends, or the
    // closer on behalf of a thread it had to terminate (which never reached its end).
    std::atomic<HMODULE> hEventThreadModule;

    // Settings file
    // Builds "<calibration directory>Corvane32[_serial].CAL" into szSettingsFile (left
    // empty when it does not fit) and sets the section "CONFIG".
    char* MakeSettingsFilename();
    int ReadSettingsFile();    // 0 success, -1 failure
    // 0 success, -1 failure (the file is then as it was). Every key at once: the file is
    // replaced by a copy holding the new values.
    int WriteSettingsFile();
    // The keys in the order they are written, with their values as the file keeps them.
    std::vector<ProfileEntry> SettingsEntries();
    // The calibration-time key for a specular mode / for the current nSpecular.
    const char* CalibTimeKeyFor(int specular);
    const char* CalibTimeKey();
    // The calibration time stored for a specular mode; fields stay unchanged.
    int64_t ReadCalibTime(int specular);
    // Values read with their ranges: one out of range reads as its default (interval 8,
    // never calibrated, 0.0 for a table value) and is logged.
    int32_t ReadCalibHours(const ProfileFile& profile);
    int64_t ReadCalibTimeOf(const ProfileFile& profile, int specular);
    void ReadListOf(const ProfileFile& profile, const char* key, float* values);
    // The measuring conditions changed (UV, aperture, measurement mode, absolute white
    // values): the calibration is marked needed and its time in force becomes 0. A calibration
    // holds for the conditions it was made under, in either specular mode, so on a d/8
    // instrument the times the settings file keeps for both modes are cleared at once;
    // otherwise switching modes later would bring back a calibration of the old conditions.
    void ConditionsChanged();
    // Sets a condition's field; a new value is a change of the conditions (above). Returns
    // whether the field changed; an earlier mark always stays.
    bool ChangeCondition(int32_t& field, int32_t value);
    void ShowPortPlateWarning();
    // Once the serial number is known: the per-instrument file. A new one is seeded from
    // the settings in memory with its own "Specular", "CalibHours" and calibration time; an
    // existing one is read first. Then it is written and read.
    int SwitchToInstrumentSettings();

private:
    Corvane(char* port, char* serialOut, int);   // fields at their defaults
    template <class Body>
    int SettingsStep(const char* tag, Body body);
    void SetDefaults();
    void Connect(char* port, char* serialOut);
    bool LoadCommLibrary();
    bool StartSurrogate(const std::string& path, WORD machine);
    void TellMissingFunction(const char* missing);
    void SplitTcpPort(const char* text);
    static void ParseIPv4(const char* host, unsigned char address[4]);
    int OpenLink(LinkKind kind);
    int CloseLink(LinkKind kind);
    void ResetLink(LinkKind kind, int retry);
    void OnAttach(const char* port);
    bool AskIdentity(const char* port, InstrumentIdentity& identity);
    void TakeIdentity(const InstrumentIdentity& identity);
    void OnDetach(const char* port);
    void OnInstrumentEvent(unsigned code, const unsigned char* data, int dataLength);
    void LogEventText(const char* format, const char* value);
    void DestroySteps();
    void StopEventThread();
    void ReleaseCommLibrary();
    bool WaitForEventThread();
    void TerminateEventThread();
};
