// A driver whose spInitialize failed, until the host's spClose: every export behaves as it
// does before spInitialize (the column "Before spInitialize" of docs/exports.md: its result,
// the host's buffers untouched but where the column says otherwise, no box, no dialog,
// nothing written), and an instrument that appears afterwards is not taken up. One table of
// expectations serves a driver never opened and each way an open fails.
#include "instrument_fixture.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>

namespace {

// Every buffer a host hands to the exports, filled with values no export writes.
struct Outputs {
    // Each buffer starts at a value that a fresh Outputs reproduces exactly, so Written can
    // compare a used set against a new one field by field.
    char text[128];
    // Both float buffers hold 148 values of -7, but Written reports only the first three, cut to
    // integers.
    float first[148];
    float second[148];
    // The six int slots are spInstrumentControls' outputs in order; the single-value getters in
    // the table write into n[0] alone.
    int32_t n[6];
    SpecDescr descr;
    SpectroParams params;

    Outputs()
    {
        std::strcpy(text, "host text");
        for (float& f : first)
            f = -7.0f;
        for (float& f : second)
            f = -7.0f;
        for (int32_t& i : n)
            i = -7;
        descr = {-7, -7, -7};
        // The parameter record is filled byte by byte, because Written compares it with memcmp as
        // a whole rather than field by field.
        std::memset(&params, 0x5A, sizeof params);
    }
};

// What a call wrote into the buffers, as "name=value" items in a fixed order; empty when
// it wrote nothing.
std::string Written(const Outputs& o)
{
    // A second Outputs built by the same constructor is the reference: any field that differs from
    // it was written by the call.
    const Outputs untouched;
    std::string written;
    // Items are joined by one blank with none before the first, which gives the table's expected
    // strings such as "n0=0 n1=1 n2=0 n3=0 n4=0 n5=0".
    auto add = [&](const std::string& item) { written += (written.empty() ? "" : " ") + item; };
    // Only elements 0 to 2 appear. A call that writes 0 into second[0] and second[2] and leaves
    // second[1] at -7 gives "0,-7,0", as the spGlossComputing row expects.
    auto floats = [](const float* v) {
        return std::to_string(int(v[0])) + "," + std::to_string(int(v[1])) + "," + std::to_string(int(v[2]));
    };
    // The text is compared as a C string, so bytes after the terminator are not checked, and a
    // write of exactly "host text" would not show.
    if (std::strcmp(o.text, untouched.text) != 0)
        add(std::string("text=") + o.text);
    if (std::memcmp(o.first, untouched.first, sizeof o.first) != 0)
        add("first=" + floats(o.first));
    if (std::memcmp(o.second, untouched.second, sizeof o.second) != 0)
        add("second=" + floats(o.second));
    for (int i = 0; i < 6; ++i)
        if (o.n[i] != untouched.n[i])
            add("n" + std::to_string(i) + "=" + std::to_string(o.n[i]));
    // The description is compared bytewise and printed as points, first wavelength and interval;
    // 31 points from 400 nm every 10 nm reads "descr=31,400,10".
    if (std::memcmp(&o.descr, &untouched.descr, sizeof o.descr) != 0)
        add("descr=" + std::to_string(o.descr.points) + "," + std::to_string(o.descr.firstWavelength) + "," +
            std::to_string(o.descr.interval));
    // Any changed byte of the record makes the item appear, but it prints only the geometry code,
    // as in "params=-4500".
    if (std::memcmp(&o.params, &untouched.params, sizeof o.params) != 0)
        add("params=" + std::to_string(o.params.geometryCode));
    return written;
}

using Call = std::function<long(const DriverHost&, Outputs&)>;

// One export without an open driver: how the host calls it, its result, what it writes.
struct Export {
    // Must match the header's export name exactly, since the coverage test compares these names
    // with the header list.
    const char* name;
    // Turns each export into a long result; exports that return nothing return 0L, so their
    // expected result is 0.
    Call call;
    long result;
    // The exact string Written must produce for this call; an empty string means the call must
    // leave every buffer untouched.
    const char* written;
};

// The column "Before spInitialize", every export of the header but the two that open and
// close. The parameter record stands at its initial values: geometry code -4500.
const std::vector<Export>& BeforeInitializeColumn()
{
    // Built once on first use. Each name may occur only once, which the coverage test checks with
    // a multiset. Pointer arguments are either nullptr or the buffers of the Outputs passed in.
    static const std::vector<Export> column = {
        {"spSetTheTargetWindow", [](const DriverHost& h, Outputs&) { return long(h.spSetTheTargetWindow(nullptr)); }, 1, ""},
        {"spSetLanguage", [](const DriverHost& h, Outputs&) { return long(h.spSetLanguage(nullptr)); }, 1, ""},
        {"spGetSpecDescr", [](const DriverHost& h, Outputs& o) { h.spGetSpecDescr(&o.descr); return 0L; }, 0, "descr=31,400,10"},
        {"spSetSpectroParams", [](const DriverHost& h, Outputs&) { h.spSetSpectroParams(); return 0L; }, 0, ""},
        {"spGetSpectroParams", [](const DriverHost& h, Outputs& o) { h.spGetSpectroParams(&o.params); return 0L; }, 0, "params=-4500"},
        {"spGetManufacture", [](const DriverHost& h, Outputs& o) { h.spGetManufacture(o.text); return 0L; }, 0, "text=KVX-Velmont"},
        {"spGetModel", [](const DriverHost& h, Outputs& o) { h.spGetModel(o.text); return 0L; }, 0, ""},
        {"spGetSerialNumber", [](const DriverHost& h, Outputs& o) { h.spGetSerialNumber(o.text); return 0L; }, 0, ""},
        {"spGetFirmwareVersion", [](const DriverHost& h, Outputs& o) { h.spGetFirmwareVersion(o.text); return 0L; }, 0, ""},
        {"spGetGeometry", [](const DriverHost& h, Outputs& o) { h.spGetGeometry(o.text); return 0L; }, 0, "text=45/0"},
        {"spGetMeasurementMode", [](const DriverHost& h, Outputs&) { return long(h.spGetMeasurementMode()); }, 'R', ""},
        {"spMeasure", [](const DriverHost& h, Outputs& o) { return long(h.spMeasure(nullptr, o.first)); }, 0, ""},
        {"spGlossMeasure", [](const DriverHost& h, Outputs& o) { return long(h.spGlossMeasure(nullptr, o.first, o.second)); }, 0, ""},
        {"spGlossComputing", [](const DriverHost& h, Outputs& o) { return long(h.spGlossComputing(3, 4, o.first, o.second)); }, 1, "second=0,-7,0"},
        {"spGetEnergy", [](const DriverHost& h, Outputs&) { return long(h.spGetEnergy()); }, 1, ""},
        {"spIsGlossModeAvailable", [](const DriverHost& h, Outputs&) { return long(h.spIsGlossModeAvailable()); }, 1, ""},
        {"spIsGlossSet", [](const DriverHost& h, Outputs&) { return long(h.spIsGlossSet()); }, 1, ""},
        {"spSetGlossMode", [](const DriverHost& h, Outputs&) { return long(h.spSetGlossMode()); }, 1, ""},
        {"spGetSpot", [](const DriverHost& h, Outputs&) { return long(h.spGetSpot()); }, 0, ""},
        {"spGetSpecular", [](const DriverHost& h, Outputs&) { return long(h.spGetSpecular()); }, 0, ""},
        {"spGetUVFilter", [](const DriverHost& h, Outputs&) { return long(h.spGetUVFilter()); }, 0, ""},
        {"spGetCutOff", [](const DriverHost& h, Outputs&) { return long(h.spGetCutOff()); }, 0, ""},
        {"spSetSpot", [](const DriverHost& h, Outputs&) { return long(h.spSetSpot(nullptr)); }, 0, ""},
        {"spSetSpecular", [](const DriverHost& h, Outputs&) { return long(h.spSetSpecular(nullptr)); }, 0, ""},
        {"spSetSpecularExcluded", [](const DriverHost& h, Outputs&) { return long(h.spSetSpecularExcluded()); }, 0, ""},
        {"spSetSpecularIncluded", [](const DriverHost& h, Outputs&) { return long(h.spSetSpecularIncluded()); }, 0, ""},
        {"spSetUVFilter", [](const DriverHost& h, Outputs&) { return long(h.spSetUVFilter(nullptr)); }, 0, ""},
        {"spSetUVExcluded", [](const DriverHost& h, Outputs&) { return long(h.spSetUVExcluded()); }, 0, ""},
        {"spSetUVIncluded", [](const DriverHost& h, Outputs&) { return long(h.spSetUVIncluded()); }, 0, ""},
        {"spSetUVCalibrator", [](const DriverHost& h, Outputs&) { return long(h.spSetUVCalibrator()); }, 0, ""},
        {"spSetCutOff", [](const DriverHost& h, Outputs&) { return long(h.spSetCutOff(nullptr)); }, 0, ""},
        {"spSetCutOffFilterFL40", [](const DriverHost& h, Outputs&) { return long(h.spSetCutOffFilterFL40()); }, 0, ""},
        {"spSetCutOffFilterFL42", [](const DriverHost& h, Outputs&) { return long(h.spSetCutOffFilterFL42()); }, 0, ""},
        {"spSetCutOffFilterFL46", [](const DriverHost& h, Outputs&) { return long(h.spSetCutOffFilterFL46()); }, 0, ""},
        {"spIsTransSet", [](const DriverHost& h, Outputs&) { return long(h.spIsTransSet()); }, 0, ""},
        {"spIsTransmittanceCapable", [](const DriverHost& h, Outputs&) { return long(h.spIsTransmittanceCapable()); }, 1, ""},
        {"spSetReflectanceMode", [](const DriverHost& h, Outputs&) { return long(h.spSetReflectanceMode()); }, 0, ""},
        {"spSetTransmittanceMode", [](const DriverHost& h, Outputs&) { return long(h.spSetTransmittanceMode()); }, 1, ""},
        {"spInstrumentControls", [](const DriverHost& h, Outputs& o) {
             // The six out-parameters map onto n[0] to n[5] in order, so the expected "n1=1" means
             // the second output is 1 and the other five are 0.
             return long(h.spInstrumentControls(&o.n[0], &o.n[1], &o.n[2], &o.n[3], &o.n[4], &o.n[5])); },
         1, "n0=0 n1=1 n2=0 n3=0 n4=0 n5=0"},
        {"spSetFlashControlNumberOfFlashes", [](const DriverHost& h, Outputs&) { return long(h.spSetFlashControlNumberOfFlashes()); }, 1, ""},
        {"spGetFlashControlNumberOfFlashes", [](const DriverHost& h, Outputs& o) { return long(h.spGetFlashControlNumberOfFlashes(&o.n[0])); }, 1, "n0=1"},
        {"spCalibration", [](const DriverHost& h, Outputs&) { return long(h.spCalibration(nullptr)); }, 0, ""},
        {"spSilentCalibration", [](const DriverHost& h, Outputs&) { return long(h.spSilentCalibration(nullptr)); }, 0, ""},
        {"spIsBlackCalibrationFirst", [](const DriverHost& h, Outputs&) { return long(h.spIsBlackCalibrationFirst()); }, 1, ""},
        {"spIsBlackCalibrationNeeded", [](const DriverHost& h, Outputs&) { return long(h.spIsBlackCalibrationNeeded()); }, 1, ""},
        {"spSilentBlackCalibration", [](const DriverHost& h, Outputs&) { return long(h.spSilentBlackCalibration()); }, 0, ""},
        {"spSilentWhiteCalibration", [](const DriverHost& h, Outputs&) { return long(h.spSilentWhiteCalibration()); }, 0, ""},
        {"spIsCalibrated", [](const DriverHost& h, Outputs&) { return long(h.spIsCalibrated()); }, 0, ""},
        {"spSetCalibrationInterval", [](const DriverHost& h, Outputs&) { int32_t hours = 5; return long(h.spSetCalibrationInterval(&hours)); }, 1, ""},
        {"spSetCalibrationIntervalInFile", [](const DriverHost& h, Outputs&) { int32_t hours = 5; return long(h.spSetCalibrationIntervalInFile(&hours)); }, 1, ""},
        {"spGetCalibrationInterval", [](const DriverHost& h, Outputs& o) { return long(h.spGetCalibrationInterval(&o.n[0])); }, 1, "n0=0"},
        {"spGetCalibrationTimeLeft", [](const DriverHost& h, Outputs& o) { return long(h.spGetCalibrationTimeLeft(&o.n[0], &o.n[1], &o.n[2])); }, 0, "n0=0 n1=0 n2=0"},
        {"spSetGreenOption", [](const DriverHost& h, Outputs&) { h.spSetGreenOption(1); return 0L; }, 0, ""},
        {"spGetGreenReflectance", [](const DriverHost& h, Outputs& o) { return long(h.spGetGreenReflectance(0, o.first)); }, 1, ""},
        {"spGreenTileFail", [](const DriverHost& h, Outputs&) { h.spGreenTileFail(1); return 0L; }, 0, ""},
        {"spGreenTile", [](const DriverHost& h, Outputs&) { return long(h.spGreenTile(nullptr)); }, 0, ""},
        {"spGreenTileSilent", [](const DriverHost& h, Outputs&) { return long(h.spGreenTileSilent(nullptr)); }, 0, ""},
    };
    // The same vector serves both the coverage test and every call of
    // ExpectEveryExportAsBeforeInitialize.
    return column;
}

// How an open fails: the instrument's side before spInitialize, what the host then finds in
// its port buffer (the port the connect message names, or its own text when no port was
// tried), and how the instrument appears afterwards.
enum class Instrument { None, UsbDetached, EmulatorDetached, EmulatorRefusingIdentity, EmulatorWrongPassword };

struct Way {
    const char* name;
    Instrument instrument;
    const char* box;    // the connect box spInitialize shows; null: it does not open at all
    const char* port;   // the host's port buffer afterwards
    const char* appear; // control command that brings the instrument
};

// NeverOpened has neither box nor appear command, so spInitialize is never called and the column
// is checked only once. Its port buffer keeps the host's text, and so does LibraryRefuses', whose
// message names no port.
const Way kWays[] = {
    {"NeverOpened", Instrument::None, nullptr, "host port", nullptr},
    {"NoEmulatorNoInstrument", Instrument::UsbDetached, "Unable to connect to Corvane on 'USB0'.", "USB0", "attach"},
    {"InstrumentDetached", Instrument::EmulatorDetached, "Unable to connect to Corvane on 'TCPIP0'.", "TCPIP0", "attach"},
    {"IdentityExchangeFails", Instrument::EmulatorRefusingIdentity, "Unable to connect to Corvane on 'TCPIP0'.",
     "TCPIP0", "reattach"},
    {"LibraryRefuses", Instrument::EmulatorWrongPassword, "Initialization of KVXCommunication failed: ",
     "host port", "reattach"},
};

// Lets googletest print a parameter by its name in failure messages.
void PrintTo(const Way& way, std::ostream* os) { *os << way.name; }

class FailedOpen : public InstrumentTest, public ::testing::WithParamInterface<Way> {
protected:
    // Must run before the DriverHost is created, so that spInitialize meets the instrument side
    // the way describes.
    void PrepareInstrument()
    {
        switch (GetParam().instrument) {
        case Instrument::None: break;
        case Instrument::UsbDetached: StartUsbDevice("--tile white --detached"); break;
        case Instrument::EmulatorDetached: StartEmulator("--tile white --detached"); break;
        case Instrument::EmulatorRefusingIdentity:
            // The emulator is started with a fault command in its control options, so that the
            // identity exchange fails after the connection is made.
            StartEmulator("--tile white --control \"fault error 1303 xml 3\"");
            break;
        case Instrument::EmulatorWrongPassword:
            // This emulator starts normally; the wrong KVX_PASSWORD set through env_ is what makes
            // the library refuse.
            StartEmulator();
            env_.Set("KVX_PASSWORD", "not the password");
            break;
        }
    }

    // Every export of the column, each against its expectation; no window at all.
    void ExpectEveryExportAsBeforeInitialize(const char* when)
    {
        // The window count before the loop is the baseline. Each export must leave it unchanged,
        // which means it shows no box and no dialog.
        size_t windows = robot_.WindowCount();
        for (const Export& e : BeforeInitializeColumn()) {
            // Names both the phase and the export in every failure raised inside this iteration.
            SCOPED_TRACE(std::string(when) + ": " + e.name);
            // A fresh Outputs for each export, so that writes by one export cannot be charged to
            // the next.
            Outputs o;
            EXPECT_EQ(e.result, e.call(*host_, o));
            EXPECT_EQ(e.written, Written(o));
            EXPECT_EQ(windows, robot_.WindowCount()) << robot_.Describe();
        }
    }

    // Supplies the counts of "is attached" entries that the test takes before the exports and
    // again after spClose.
    LogEnvironment log_{"1"};
};

} // namespace

// The table names every export of the header but spInitialize and spClose, once.
TEST(FailedOpenColumn, CoversEveryExportOfTheHeader)
{
    // Built from the header's export list, with spSetReflectanceMode added by name because that
    // list does not carry it. The set removes duplicates, but the table side is a multiset, so a
    // name listed twice in the table fails the comparison.
    std::set<std::string> declared = {
#define CORVANE_EXPORT_NAME(result, name, parameters) #name,
        CORVANE32_EXPORTS(CORVANE_EXPORT_NAME)
#undef CORVANE_EXPORT_NAME
        "spSetReflectanceMode"};
    declared.erase("spInitialize");
    declared.erase("spClose");
    std::multiset<std::string> inTable;
    for (const Export& e : BeforeInitializeColumn())
        inTable.insert(e.name);
    EXPECT_EQ(std::multiset<std::string>(declared.begin(), declared.end()), inTable);
}

// The order is required: the instrument is prepared, then spInitialize fails, then the column is
// checked, the instrument may appear and the column is checked again, and only then comes spClose.
TEST_P(FailedOpen, EveryExportAsBeforeInitializeUntilClosed)
{
    const Way& way = GetParam();
    ASSERT_NO_FATAL_FAILURE(PrepareInstrument());
    host_ = std::make_unique<DriverHost>(true);
    // The host's own texts go into the port and serial buffers, so any write by spInitialize
    // shows.
    std::strcpy(init_.port, "host port");
    std::strcpy(init_.serial, "host serial");
    // Only ways that open at all call spInitialize. The first call returns 0 and shows exactly one
    // box; a second call before spClose returns -1 and adds no window, because the count was
    // already asserted to be 1.
    if (way.box) {
        EXPECT_EQ(0, CallInitialize(*host_, init_));
        ASSERT_EQ(1u, robot_.WindowCount()) << robot_.Describe();
        // find returning 0 means the box text begins with the expected message; anything after it,
        // such as the library's reason after ": ", is not checked.
        EXPECT_EQ(0u, robot_.Window(0).text.find(way.box)) << robot_.Window(0).text;
        EXPECT_EQ(-1, CallInitialize(*host_, init_)) << "until spClose";
    }
    EXPECT_STREQ(way.port, init_.port);
    EXPECT_STREQ("host serial", init_.serial) << "no serial number the driver does not have";
    // Snapshots of the settings folder and the attach count, compared at the end to prove that
    // nothing was written and nothing was taken up.
    auto files = FolderContents(CalibrationFolder());
    size_t attaches = log_.CountOf("is attached");

    ASSERT_NO_FATAL_FAILURE(ExpectEveryExportAsBeforeInitialize("not open"));
    // Once the instrument appears, every export must still answer as before spInitialize, and the
    // emulator must report measurements=0.
    if (way.appear) {
        ASSERT_TRUE(Control().Ok(way.appear));
        ASSERT_NO_FATAL_FAILURE(ExpectEveryExportAsBeforeInitialize("instrument there"));
        EXPECT_NE(std::string::npos, Control().Send("status").find("measurements=0"));
    }
    EXPECT_TRUE(files == FolderContents(CalibrationFolder())) << "the settings files changed";
    // spClose returns 1 even after a failed open. The attach count is compared after it, so a
    // take-up during the close is caught too.
    EXPECT_EQ(1, host_->spClose());
    EXPECT_EQ(attaches, log_.CountOf("is attached")) << "the instrument was taken up";
}

// Each instance is named after its way, such as
// FailedOpen.EveryExportAsBeforeInitializeUntilClosed/LibraryRefuses.
INSTANTIATE_TEST_SUITE_P(Ways, FailedOpen, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) { return info.param.name; });
