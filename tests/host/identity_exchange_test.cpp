// The identity exchange that confirms an attach, against the simulator's faults: a failed
// answer is asked again, an attach whose exchange keeps failing is not confirmed while any
// reply document is the instrument's identity, and closing during a slow exchange waits for
// it instead of terminating the event thread inside it.
#include "instrument_fixture.h"

#include <vector>

namespace {

std::vector<std::string> CalibrationFiles(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.CAL").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

void DeleteCalibrationFiles(const std::string& folder)
{
    for (const std::string& name : CalibrationFiles(folder))
        DeleteFileA((folder + "\\" + name).c_str());
}

} // namespace

using IdentityExchange = InstrumentTest;

TEST_F(IdentityExchange, AFailedAnswerIsAskedAgainBeforeTheAttachCounts)
{
    LogEnvironment log("1");
    StartEmulator("--tile white --catalog 6834 --serial S-ID --control \"fault error 1303 xml\"");
    ASSERT_EQ(1, Open());
    EXPECT_STREQ("S-ID", init_.serial);
    EXPECT_EQ(-9008, init_.params.geometryCode) << "a d/8 instrument stays d/8";
    EXPECT_EQ(std::vector<std::string>{"Corvane32_S-ID.CAL"}, CalibrationFiles(CalibrationFolder()))
        << "the instrument's own settings file, not the shared one";
    EXPECT_EQ(1u, log.CountOf("GetInstrumentInfo failed: 1303"));
    EXPECT_EQ(0u, robot_.WindowCount());
}

TEST_F(IdentityExchange, OnlyAFailedExchangeFailsTheConnection)
{
    // Each row tells the instrument what to answer; the settings file used is the one a
    // setter writes after spInitialize.
    struct {
        std::vector<const char*> controls;
        int32_t opened;
        const char* box;
        const char* serial;
        int16_t geometryCode;
        const char* geometry;
        std::vector<std::string> files;
    } cases[] = {
        {{"fault error 1303 xml 100"}, 0, "Unable to connect to Corvane on 'TCPIP0'.", "Corvane32", 0, "", {}},
        {{"identity SerialNumber"}, 1, nullptr, "", -9008, "d/8", {"Corvane32.CAL"}},
        {{"identity SerialNumber S-ID", "identity CatalogNumber"}, 1, nullptr, "S-ID", -4500, "45/0",
         {"Corvane32_S-ID.CAL"}},
    };
    StartEmulator("--tile white --catalog 6834 --serial S-ID");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.controls.back());
        for (const char* control : c.controls)
            ASSERT_TRUE(Control().Ok(control)) << control;
        size_t boxesBefore = robot_.WindowCount();
        EXPECT_EQ(c.opened, Open());
        if (c.box) {
            ASSERT_EQ(boxesBefore + 1, robot_.WindowCount());
            EXPECT_EQ(c.box, robot_.Window(boxesBefore).text);
        } else {
            EXPECT_EQ(boxesBefore, robot_.WindowCount());
            EXPECT_STREQ(c.serial, init_.serial);
            EXPECT_EQ(c.geometryCode, init_.params.geometryCode);
            char text[32] = "?";
            host_->spGetSerialNumber(text);
            EXPECT_STREQ(c.serial, text);
            host_->spGetGeometry(text);
            EXPECT_STREQ(c.geometry, text);
            int32_t hours = 6;
            EXPECT_EQ(1, host_->spSetCalibrationIntervalInFile(&hours));
        }
        EXPECT_EQ(c.files, CalibrationFiles(CalibrationFolder()));
        Close();
        ASSERT_TRUE(Control().Ok("fault clear"));
        DeleteCalibrationFiles(CalibrationFolder());
    }
}

TEST_F(IdentityExchange, AReattachWithoutIdentityKeepsTheInstrumentsIdentity)
{
    LogEnvironment log("1");
    StartEmulator("--tile white --catalog 6834 --serial S-ID");
    ASSERT_EQ(1, Open());
    ASSERT_TRUE(Control().Ok("fault error 1303 xml 100"));
    ASSERT_TRUE(Control().Ok("reattach"));
    ASSERT_TRUE(log.WaitForText("no identity reply; the attach is not confirmed"));
    char text[32] = "";
    host_->spGetGeometry(text);
    EXPECT_STREQ("d/8", text);
    host_->spGetSerialNumber(text);
    EXPECT_STREQ("S-ID", text);

    // The instrument answers again: the next attach is confirmed and the driver measures.
    ASSERT_TRUE(Control().Ok("fault clear"));
    ASSERT_TRUE(Control().Ok("reattach"));
    ASSERT_TRUE(log.WaitForText("Geometry: d/8", 2));
    EXPECT_EQ(1, host_->spSilentBlackCalibration());
}

TEST_F(IdentityExchange, ClosingDuringASlowExchangeWaitsForItsEnd)
{
    LogEnvironment log("1");
    // An exchange longer than any fixed grace period: the library's time-out is 12 s.
    env_.Set("KVX_REPLY_TIMEOUT_MS", "12000");
    StartEmulator("--tile white");
    ASSERT_EQ(1, Open());
    ASSERT_TRUE(Control().Ok("fault slow 20000"));
    ASSERT_TRUE(Control().Ok("reattach"));
    ASSERT_TRUE(log.WaitForText("GetInstrumentInfo (attempt 1 of 3)", 2)) << "the second attach asks";
    EXPECT_EQ(1, host_->spClose());
    std::string text = log.ReadLog();
    EXPECT_EQ(std::string::npos, text.find("terminating it")) << text;
    EXPECT_EQ(1u, log.CountOf("waiting for the event thread's exchange to end"));
    EXPECT_EQ(0u, log.CountOf("GetInstrumentInfo (attempt 2 of 3)")) << "no second attempt once closing";
    // The library was left sound: a new session connects.
    EXPECT_EQ(1, CallInitialize(*host_, init_));
}
