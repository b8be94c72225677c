// An instrument that the driver knows is detached: each export that needs it is refused at
// once, the first call after the detach and every later one alike, each with the box that
// tells the operator why; nothing waits for the instrument or resets the link, and a refusal
// ends no calibration. Once the instrument attaches again, the same call works.
#include "instrument_fixture.h"

#include "support/log_reader.h"

#include <vector>

namespace {

const std::string kDisconnected = "Corvane|Error: [609] - Device %s has been disconnected";
const std::string kFlash = "Error: 23075|Flash unit failure";

// A refusal needs no wait: a bound with room for a loaded machine, yet below a status check
// that resets the link and waits for an exchange (over three seconds for the measurements).
constexpr DWORD kRefusedWithinMs = 3000;
// A call that works takes its fixed waits and its exchanges: a hang detector only.
constexpr DWORD kWorksWithinMs = 30000;

struct Export {
    const char* name;
    int (*call)(DriverHost&);
    std::vector<std::string> boxes;   // "caption|text" of one refused call, in order
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

float spectrum[148], gloss[148];

const Export kExports[] = {
    {"spMeasure", [](DriverHost& sp) { return sp.spMeasure(nullptr, spectrum); }, {kDisconnected, kFlash}},
    {"spGlossMeasure", [](DriverHost& sp) { return sp.spGlossMeasure(nullptr, spectrum, gloss); }, {kDisconnected}},
    {"spSilentWhiteCalibration", [](DriverHost& sp) { return sp.spSilentWhiteCalibration(); }, {kDisconnected}},
    {"spSilentBlackCalibration", [](DriverHost& sp) { return sp.spSilentBlackCalibration(); }, {kDisconnected}},
    {"spGreenTile", [](DriverHost& sp) { return sp.spGreenTile(nullptr); }, {kDisconnected}},
    {"spGreenTileSilent", [](DriverHost& sp) { return sp.spGreenTileSilent(nullptr); }, {kDisconnected}},
};

class DetachedInstrument : public InstrumentTest, public ::testing::WithParamInterface<Export> {
protected:
    // Calibrated, with the green tile check asked for: every export of the table has work.
    void SetUp() override
    {
        StartEmulator("--tile white --catalog 6834");
        ASSERT_EQ(1, Open());
        ASSERT_NE(0, host_->spSilentWhiteCalibration());
        host_->spSetGreenOption(1);
    }

    // The call, its duration and the boxes it showed ("caption|text").
    int Call(DWORD& tookMs, std::vector<std::string>& boxes)
    {
        size_t before = robot_.WindowCount();
        DWORD start = GetTickCount();
        int result = GetParam().call(*host_);
        tookMs = GetTickCount() - start;
        std::vector<RobotWindow> all = robot_.Windows();
        boxes.clear();
        for (size_t i = before; i < all.size(); ++i)
            boxes.push_back(all[i].caption + "|" + all[i].text);
        return result;
    }

    void ExpectRefused(const char* which)
    {
        SCOPED_TRACE(which);
        size_t resets = log_.CountOf("ResetTCP");
        DWORD took = 0;
        std::vector<std::string> boxes;
        EXPECT_EQ(0, Call(took, boxes));
        EXPECT_EQ(GetParam().boxes, boxes);
        EXPECT_LT(took, kRefusedWithinMs) << "the refusal waited";
        EXPECT_EQ(resets, log_.CountOf("ResetTCP")) << "the link was reset for an instrument known to be gone";
        EXPECT_EQ(1, host_->spIsCalibrated()) << "the refusal ended the calibration";
    }

    LogEnvironment log_{"1"};
};

TEST_P(DetachedInstrument, RefusedAtOnceWithItsBoxUntilAttachedAgain)
{
    size_t attaches = log_.CountOf("Geometry: d/8");
    ASSERT_TRUE(Control().Ok("detach"));
    ASSERT_TRUE(log_.WaitForText("is detached.")) << "the driver did not hear the detach";
    ExpectRefused("the first call after the detach");
    ExpectRefused("a later call");

    ASSERT_TRUE(Control().Ok("attach"));
    ASSERT_TRUE(log_.WaitForText("Geometry: d/8", attaches + 1)) << "the driver did not hear the attach";
    DWORD took = 0;
    std::vector<std::string> boxes;
    EXPECT_NE(0, Call(took, boxes)) << "the call after the re-attach";
    EXPECT_EQ(std::vector<std::string>{}, boxes);
    EXPECT_LT(took, kWorksWithinMs);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Exports, DetachedInstrument, ::testing::ValuesIn(kExports),
                         [](const ::testing::TestParamInfo<Export>& info) { return info.param.name; });
