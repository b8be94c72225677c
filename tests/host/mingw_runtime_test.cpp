// Hosts built with MinGW and its shared runtime: libgcc_s_dw2-1.dll in the process before the
// driver, after it, or let go again before the driver throws, or a driver unloaded and loaded
// again beside it before it throws. Each order runs in a child
// process of its own, so that a host ended by std::terminate, or one that hangs, is seen from
// outside (the child is ended after its time limit and the test fails).
#include <gtest/gtest.h>

#include "child_process.h"
#include "support/log_reader.h"
#include "support/scratch_folder.h"

#include <ostream>
#include <string>

namespace {

struct RuntimeOrder {
    const char* order;            // mingw_runtime_host's argument
    const char* runtimeAtThrow;   // whether the runtime is in the process when the driver throws
};

// A runtime that the host lets go after the driver was loaded stays in a 32-bit process, since
// the driver's start-up code took a reference of its own to it when it handed it its unwind
// tables. x86-64 code unwinds through the image's exception directory: nothing of the driver
// holds the runtime, and the host's FreeLibrary unloads it. A driver loaded a second time
// throws from a new image, with the first image's registrations taken back at its unload.
#ifdef _WIN64
constexpr char kRuntimeLetGoAtThrow[] = "gone";
#else
constexpr char kRuntimeLetGoAtThrow[] = "loaded";
#endif
const RuntimeOrder kOrders[] = {{"RuntimeFirst", "loaded"},
                                {"DriverFirst", "loaded"},
                                {"RuntimeLetGoFirst", kRuntimeLetGoAtThrow},
                                {"DriverReloaded", "loaded"}};

void PrintTo(const RuntimeOrder& o, std::ostream* os)
{
    *os << o.order;
}

class MingwRuntime : public ::testing::TestWithParam<RuntimeOrder> {};

} // namespace

TEST_P(MingwRuntime, AnExceptionInsideTheDriverIsCaughtThereAndTheHostLives)
{
    LogEnvironment log("1");
    ScratchFolder output{"mingw-runtime"};
    HostRun run = RunProgram(CORVANE_MINGW_RUNTIME_DIR "\\mingw_runtime_host.exe", GetParam().order,
                             output.Path() + "\\run.txt");
    EXPECT_EQ(0u, run.exitCode) << run.output;
    EXPECT_EQ(std::string("runtime at the throw: ") + GetParam().runtimeAtThrow + "\n" +
              "thrown inside the driver and caught there: yes\n"
              "the driver still answers: yes\n"
              "host ends\n",
              run.output);
    EXPECT_EQ(2u, log.CountOf("CorvaneTestThrowInside: EXCEPTION")) << log.ReadLog();
}

INSTANTIATE_TEST_SUITE_P(Hosts, MingwRuntime, ::testing::ValuesIn(kOrders),
                         [](const ::testing::TestParamInfo<RuntimeOrder>& info) { return std::string(info.param.order); });
