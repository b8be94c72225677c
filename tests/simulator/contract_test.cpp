// KVXCommunication.dll against both simulator executables, through the ten exported
// functions only, the way the driver uses them.
#include <cstring>
#include <thread>

#include "colorimetry.h"
#include "contract_fixture.h"
#include "sample_record.h"

namespace {

// A white-calibration reply counts as OK only when it contains this whole text. The test checks
// that it is present after a normal calibration and absent once the simulator is told to fail.
const char kCheckText[] = "<String Name=\"Result\" Value=\"OK\" />";

// Reads the first four bytes as one 32-bit value in the host's byte order. The caller must pass at
// least four bytes, which both the 8-byte error reply and the 4-byte event data do.
uint32_t FirstWord(const std::vector<unsigned char>& bytes)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data(), 4);
    return v;
}

double Mean(const float* v)
{
    double sum = 0;
    for (int i = 0; i < 31; ++i)
        sum += v[i];
    return sum / 31;
}

TEST_P(ContractTest, AttachIsReportedForThePortAfterInit)
{
    StartAndAttach();
}

TEST_P(ContractTest, IdentityExchangeAnswersTheSixValues)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach("--serial CV777001 --catalog 7070 --firmware 3.0.1"));
    std::string command = IdentityCommand();
    ASSERT_EQ(command.size(), 96u);
    // The buffer starts full of 'x'. So xml, read up to the first '\0', has the size that length
    // reports only if the library wrote the terminator right after the reply text and left it out
    // of length.
    std::vector<char> reply(5120, 'x');
    int length = -1;
    ASSERT_EQ(api.SendReceive(Port(), command.c_str(), 96, reply.data(), 5120, &length), 0);
    std::string xml(reply.data());
    EXPECT_EQ(length, static_cast<int>(xml.size()));
    EXPECT_EQ(ScanValue(xml, "SerialNumber"), "CV777001");
    EXPECT_EQ(ScanValue(xml, "FirmwareVersion"), "3.0.1");
    EXPECT_EQ(ScanValue(xml, "MechOpticVersion"), "1.2");
    EXPECT_EQ(ScanValue(xml, "FamilyType"), "Corvane");
    EXPECT_EQ(ScanValue(xml, "SubFamilyType"), "Corvane Gloss");
    EXPECT_EQ(ScanValue(xml, "CatalogNumber"), "7070");
}

TEST_P(ContractTest, WhiteCalibrationReportsOkThenNotOkWhenTold)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach());
    std::string reply;
    ASSERT_EQ(Exchange(WhiteCalibrationCommand(), reply), 0);
    EXPECT_NE(reply.find(kCheckText), std::string::npos) << reply;
    ASSERT_TRUE(Control("calibration fail"));
    ASSERT_EQ(Exchange(WhiteCalibrationCommand(), reply), 0);
    EXPECT_EQ(reply.find(kCheckText), std::string::npos) << reply;
    EXPECT_EQ(ScanValue(reply, "Result"), "Failed");
}

TEST_P(ContractTest, MeasurementAnswersTheSampleRecord)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach("--tile white"));
    std::vector<unsigned char> reply;
    int length = 0;
    ASSERT_EQ(Measure(reply, length), 0);
    ASSERT_EQ(length, 32768);
    EXPECT_STREQ(reinterpret_cast<const char*>(reply.data() + 2), "Standard");
    // Set 0 is read as specular included and set 1 as excluded, as in the native instrument test.
    // The included curve must average higher, and the excluded gloss must exceed 50.
    record::DataSet included = record::ReadDataSet(reply.data(), 0);
    record::DataSet excluded = record::ReadDataSet(reply.data(), 1);
    EXPECT_NEAR(Mean(excluded.reflectance), 89.0, 2.0);
    EXPECT_GT(Mean(included.reflectance), Mean(excluded.reflectance));
    EXPECT_GT(excluded.gloss, 50.0f);
    for (const record::DataSet* set : {&included, &excluded}) {
        // Each stored L, a, b must agree within 0.01 with colorimetry::LabD65_10 applied to the
        // same stored curve, so the record's colour values cannot drift apart from its spectrum.
        colorimetry::Lab lab = colorimetry::LabD65_10(set->reflectance);
        EXPECT_NEAR(set->L, lab.L, 0.01);
        EXPECT_NEAR(set->a, lab.a, 0.01);
        EXPECT_NEAR(set->b, lab.b, 0.01);
    }
}

struct TileExpectation { const char* tile; float minL; float maxL; };

TEST_P(ContractTest, TilesChangeWhatIsMeasured)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach());
    const TileExpectation cases[] = {{"black", 0.0f, 5.0f}, {"white", 94.0f, 97.5f}, {"green", 40.0f, 70.0f},
                                     {"open", 0.0f, 1.0f}, {"grey", 70.0f, 74.0f}};
    for (const TileExpectation& c : cases) {
        ASSERT_TRUE(Control(std::string("tile ") + c.tile));
        std::vector<unsigned char> reply;
        int length = 0;
        ASSERT_EQ(Measure(reply, length), 0) << c.tile;
        float L = record::ReadDataSet(reply.data(), 1).L;
        EXPECT_GE(L, c.minL) << c.tile;
        EXPECT_LE(L, c.maxL) << c.tile;
    }
}

TEST_P(ContractTest, InstrumentErrorArrivesAsEightByteReplyWithResultZero)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach());
    // Each armed error is used by the next measurement. The call still returns 0, and the reply
    // shrinks to 8 bytes whose first word is the armed code, e.g. 1301 in the first round.
    for (uint32_t code : {1301u, 1302u, 1303u}) {
        ASSERT_TRUE(Control("fault error " + std::to_string(code)));
        std::vector<unsigned char> reply;
        int length = 0;
        ASSERT_EQ(Measure(reply, length), 0);
        EXPECT_EQ(length, 8);
        EXPECT_EQ(FirstWord(reply), code);
    }
    std::vector<unsigned char> reply;
    int length = 0;
    ASSERT_EQ(Measure(reply, length), 0);
    EXPECT_EQ(length, 32768) << "a fault is used once";
}

TEST_P(ContractTest, DetachAndReattach)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach());
    ASSERT_TRUE(Control("detach"));
    ASSERT_NO_FATAL_FAILURE(ExpectDetach());
    std::string reply;
    EXPECT_EQ(Exchange(IdentityCommand(), reply), 609);
    EXPECT_EQ(api.initConnection(Port()), 609);
    ASSERT_TRUE(Control("attach"));
    ASSERT_NO_FATAL_FAILURE(ExpectAttach());
    // The attach event alone leaves the port unopened: an exchange gives 611 until initConnection
    // succeeds, and only then does it give 0.
    EXPECT_EQ(Exchange(IdentityCommand(), reply), 611) << "not opened again yet";
    ASSERT_EQ(api.initConnection(Port()), 0);
    EXPECT_EQ(Exchange(IdentityCommand(), reply), 0);
}

TEST_P(ContractTest, CancelEndsAWaitWithKindZero)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach());
    int kind = -1;
    int result = -1;
    // Every output starts at a value a cancelled wait must overwrite, so the checks show that the
    // wait cleared them.
    char port[25] = "unchanged";
    unsigned code = 1;
    int length = 1;
    std::vector<unsigned char> data(32768);
    // The wait may begin before or after cancelWaitForEvent runs, and either order must end it. A
    // cancel made with no wait pending ends the next wait, as the library tests show.
    std::thread waiter([&] {
        result = api.waitForEventDataEx(7, &kind, port, 25, &code, data.data(), 32768, &length);
    });
    EXPECT_EQ(api.cancelWaitForEvent(), 0);
    waiter.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(kind, 0);
    EXPECT_STREQ(port, "");
    EXPECT_EQ(length, 0);
}

TEST_P(ContractTest, EventWaitAndExchangeRunOnTwoThreadsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach());
    ASSERT_EQ(api.registerEventMessage(kEndMeasure), 0);
    ReceivedEvent event;
    bool received = false;
    // The waiter blocks for an instrument event while this thread measures and then exchanges on
    // the same port, so the library must serve both at once. The event's data must equal the
    // measurement's reply.
    std::thread waiter([&] { received = WaitForEvent(api, 4, event); });
    std::vector<unsigned char> reply;
    int length = 0;
    EXPECT_EQ(Measure(reply, length), 0);
    std::string identity;
    EXPECT_EQ(Exchange(IdentityCommand(), identity), 0);
    waiter.join();
    ASSERT_TRUE(received);
    EXPECT_EQ(event.kind, 4);
    EXPECT_EQ(event.code, kEndMeasure);
    EXPECT_EQ(event.port, Port());
    EXPECT_EQ(event.data, reply);
}

TEST_P(ContractTest, OnlyRegisteredInstrumentEventsAreDelivered)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach());
    ASSERT_EQ(api.registerEventMessage(kMeasurementFailed), 0);
    // The unregistered event is sent first, so a library that delivered it would hand the wait
    // that event and the code check would fail.
    ASSERT_TRUE(Control("event 0x8000019B"));         // "Busy", not registered
    ASSERT_TRUE(Control("event 0x800001A5 1302"));    // "MeasurementFailed" with its error code
    ReceivedEvent e;
    ASSERT_TRUE(WaitForEvent(api, 4, e));
    EXPECT_EQ(e.code, kMeasurementFailed);
    ASSERT_EQ(e.data.size(), 4u);
    EXPECT_EQ(FirstWord(e.data), 1302u);
}

TEST_P(ContractTest, ReplySlowerThanTheTimeOutGives613AndTheLinkStaysUsable)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach());
    ASSERT_TRUE(Control("fault slow 2500"));  // the library waits 1500 ms (KVX_REPLY_TIMEOUT_MS)
    std::string reply;
    // The simulator's reply arrives after the library has given up, so this call ends with 613
    // while that reply is still to come on the same link.
    EXPECT_EQ(Exchange(IdentityCommand(), reply), 613);
    EXPECT_EQ(Exchange(IdentityCommand(), reply), 0) << "the late reply must not be taken for this one";
    EXPECT_EQ(ScanValue(reply, "SerialNumber"), "CV100234");
}

TEST_P(ContractTest, APeerThatStopsReadingCostsACallNoMoreThanTheTimeOut)
{
    // Set before StartAndAttach initialises the library, so each blocked call costs about 300 ms
    // rather than the default 1500 ms.
    SetEnvironmentVariableA("KVX_REPLY_TIMEOUT_MS", "300");
    ASSERT_NO_FATAL_FAILURE(StartAndAttach());
    ASSERT_TRUE(Control("fault stopreading"));
    // Requests of 200 KB fill the socket's buffers within a few dozen calls; from then on a
    // send finds no room. Every call must still end: 613 while the link stands, then
    // another code once the library has dropped the link it could not send on.
    std::vector<unsigned char> request(200 * 1024, 0);
    std::vector<int> results;
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread caller([&] {
        std::vector<unsigned char> reply(32768);
        // The loop stops at the first result other than 613, so results is a run of 613s with at
        // most one other code at its end.
        for (int call = 0; call < 200; ++call) {
            int length = 0;
            int r = api.SendReceiveBin(Port(), request.data(), static_cast<int>(request.size()), reply.data(),
                                       static_cast<int>(reply.size()), &length, 149, 1, 11);
            results.push_back(r);
            if (r != 613)
                break;
        }
        SetEvent(done);
    });
    // On a time-out the simulator is killed and the thread joined before the assertion, because a
    // std::thread still joinable when destroyed ends the whole test process.
    bool ended = WaitForSingleObject(done, 45000) == WAIT_OBJECT_0;
    if (!ended)
        simulator.Kill();   // frees a send blocked for good, so that the caller can be joined
    caller.join();
    CloseHandle(done);
    ASSERT_TRUE(ended) << "a call stayed blocked in its send after " << results.size() << " calls";
    ASSERT_GE(results.size(), 2u);
    std::string seen;
    for (int r : results)
        seen += std::to_string(r) + " ";
    EXPECT_NE(613, results.back()) << "the link was dropped after a send that found no room: " << seen;
    ASSERT_NO_FATAL_FAILURE(ExpectDetach());
}

TEST_P(ContractTest, LostLinkGives606ThenDetachAndAttachAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach());
    ASSERT_TRUE(Control("fault lostlink"));
    std::vector<unsigned char> reply;
    int length = 0;
    // The lost-link fault answers 606 and closes the link. The library must then report a detach,
    // followed by an attach when it finds the instrument again.
    EXPECT_EQ(Measure(reply, length), 606);
    ASSERT_NO_FATAL_FAILURE(ExpectDetach());
    ASSERT_NO_FATAL_FAILURE(ExpectAttach());
}

TEST_P(ContractTest, MalformedReplyGives612AndTheLinkIsRemade)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach());
    ASSERT_TRUE(Control("fault malformed"));
    std::vector<unsigned char> reply;
    int length = 0;
    // A malformed reply gives 612 and the library drops the link. After the detach and attach
    // events, the port must be opened again with initConnection before a measurement succeeds.
    EXPECT_EQ(Measure(reply, length), 612);
    ASSERT_NO_FATAL_FAILURE(ExpectDetach());
    ASSERT_NO_FATAL_FAILURE(ExpectAttach());
    ASSERT_EQ(api.initConnection(Port()), 0);
    EXPECT_EQ(Measure(reply, length), 0);
}

TEST_P(ContractTest, SimulatorKilledMidExchangeGivesAnErrorNumberAndDetach)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach());
    ASSERT_TRUE(Control("fault die"));  // the process ends on receiving the next request
    std::vector<unsigned char> reply;
    int length = 0;
    // The request gets 611 when the process ends under it. After the detach the port is unknown,
    // so the next call gives 609.
    EXPECT_EQ(Measure(reply, length), 611);
    ASSERT_NO_FATAL_FAILURE(ExpectDetach());
    EXPECT_EQ(Measure(reply, length), 609);
}

TEST_P(ContractTest, SimulatorKilledOutrightIsADetach)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach());
    // Kill sends no request, so the detach must come from the library noticing the closed link by
    // itself.
    simulator.Kill();
    ASSERT_NO_FATAL_FAILURE(ExpectDetach());
    std::string reply;
    EXPECT_EQ(Exchange(IdentityCommand(), reply), 609);
}

TEST_P(ContractTest, SmallReplyBufferGives533WithTheNeededSize)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach());
    std::string command = IdentityCommand();
    char small[16];
    int length = 0;
    // sizeof small is 16 and the identity reply is longer, so the call gives 533. length then
    // names the size needed, and the buffer holds only an empty string.
    EXPECT_EQ(api.SendReceive(Port(), command.c_str(), 96, small, sizeof small, &length), 533);
    EXPECT_GT(length, 16);
    EXPECT_EQ(small[0], '\0');
    std::vector<unsigned char> request = MeasurementRequest();
    std::vector<unsigned char> reply(1000);
    EXPECT_EQ(api.SendReceiveBin(Port(), request.data(), 45056, reply.data(), 1000, &length, 149, 1, 11), 533);
    EXPECT_EQ(length, 32768);
}

TEST_P(ContractTest, DeInitThenInitAttachesAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach());
    ASSERT_EQ(api.deInit(), 0);
    // For the TCP target, TCP connections are enabled again before init; without that, opening the
    // TCP port gives 609 (see the library tests).
    if (GetParam().tcp)
        api.enableTCPIPConnections();
    ASSERT_EQ(api.init(kApplication, kPassword), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectAttach());
    ASSERT_EQ(api.initConnection(Port()), 0);
    std::string reply;
    EXPECT_EQ(Exchange(IdentityCommand(), reply), 0);
}

// The address set by _setIPAddressRange@4 applies to the TCP port only.
class TcpContractTest : public ContractTest {};

TEST_P(TcpContractTest, SetIpAddressRangeMovesTheTcpLink)
{
    ASSERT_NO_FATAL_FAILURE(StartAndAttach());
    const unsigned char otherLoopback[4] = {127, 0, 0, 2};  // nothing listens there
    ASSERT_EQ(api.setIPAddressRange(otherLoopback), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectDetach());
    const unsigned char loopback[4] = {127, 0, 0, 1};
    ASSERT_EQ(api.setIPAddressRange(loopback), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectAttach());
}

INSTANTIATE_TEST_SUITE_P(Targets, ContractTest, testing::ValuesIn(AllTargets()), TargetName);
// The TCP-only suite runs with the first target alone, which it needs to be the TCP one.
INSTANTIATE_TEST_SUITE_P(Targets, TcpContractTest, testing::Values(AllTargets()[0]), TargetName);

}  // namespace
