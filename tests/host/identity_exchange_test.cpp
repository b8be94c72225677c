// The identity exchange that confirms an attach, against the simulator's faults: a failed
// answer is asked again, an attach without a complete identity is not confirmed, and closing
// during a slow exchange waits for it instead of terminating the event thread inside it.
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

TEST_F(IdentityExchange, WithoutACompleteIdentityTheConnectionFails)
{
    StartEmulator("--tile white --catalog 6834 --serial S-ID --control \"fault error 1303 xml 100\"");
    EXPECT_EQ(0, Open());
    ASSERT_EQ(1u, robot_.WindowCount());
    EXPECT_EQ("Unable to connect to Corvane on 'TCPIP0'.", robot_.Window(0).text);
    EXPECT_TRUE(CalibrationFiles(CalibrationFolder()).empty()) << "no settings file is written";
}

TEST_F(IdentityExchange, AReattachWithoutIdentityKeepsTheInstrumentsIdentity)
{
    LogEnvironment log("1");
    StartEmulator("--tile white --catalog 6834 --serial S-ID");
    ASSERT_EQ(1, Open());
    ASSERT_TRUE(Control().Ok("fault error 1303 xml 100"));
    ASSERT_TRUE(Control().Ok("reattach"));
    ASSERT_TRUE(log.WaitForText("no complete identity; the attach is not confirmed"));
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
