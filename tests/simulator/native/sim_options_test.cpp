/*
 * Checks ParseOptions, which turns argument strings and a default port into sim::Options.
 * Start-state options are not kept as fields; they are rewritten as control command strings in the
 * order given. The port, ready event, parent process id, seed, idle time-out and free-port file
 * are stored as fields. A bad value or an unknown option is reported through a non-empty error
 * string.
 */
#include <gtest/gtest.h>

#include "sim_options.h"

namespace {

TEST(SimOptions, DefaultsWithoutArguments)
{
    // Without --port, the second argument becomes the port; the idle time-out defaults to 10000.
    sim::Options o = sim::ParseOptions({}, 11111);
    EXPECT_EQ(o.port, 11111);
    EXPECT_TRUE(o.error.empty());
    EXPECT_TRUE(o.startCommands.empty());
    EXPECT_EQ(o.idleTimeoutMs, 10000u);
    EXPECT_EQ(sim::ParseOptions({"--idle-timeout", "500"}, 11111).idleTimeoutMs, 500u);
}

TEST(SimOptions, StartStateOptionsBecomeControlCommandsInOrder)
{
    sim::Options o = sim::ParseOptions({"--port", "2000", "--tile", "green", "--catalog", "7070",
                                        "--identity", "SubFamilyType=Corvane X", "--detached",
                                        "--calibration", "fail", "--ready-event", "ev1",
                                        "--parent-pid", "44", "--seed", "9"}, 11111);
    ASSERT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.port, 2000);
    EXPECT_EQ(o.readyEvent, "ev1");
    EXPECT_EQ(o.parentPid, 44u);
    EXPECT_EQ(o.seed, 9u);
    // --catalog becomes an identity CatalogNumber command, and --identity is split at the '=', so
    // "Corvane X" keeps its space; --ready-event, --parent-pid and --seed give no command.
    std::vector<std::string> expected = {"tile green", "identity CatalogNumber 7070",
                                         "identity SubFamilyType Corvane X", "detach", "calibration fail"};
    EXPECT_EQ(o.startCommands, expected);
}

TEST(SimOptions, FreePortNamesTheFileThatTellsThePort)
{
    sim::Options o = sim::ParseOptions({"--free-port", "C:\\temp\\sim.port", "--ready-event", "ev2"}, 11111);
    ASSERT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.freePortFile, "C:\\temp\\sim.port");
    // --free-port with no path after it is an error.
    EXPECT_FALSE(sim::ParseOptions({"--free-port"}, 11111).error.empty());
}

class BadOptions : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadOptions, AreReported)
{
    EXPECT_FALSE(sim::ParseOptions(GetParam(), 11111).error.empty());
}

// Ports 0 and 70000 are refused, as is a number with trailing letters; a zero or non-numeric idle
// time-out and a negative seed are also errors.
INSTANTIATE_TEST_SUITE_P(Cases, BadOptions, testing::Values(
    std::vector<std::string>{"--port"}, std::vector<std::string>{"--port", "0"},
    std::vector<std::string>{"--port", "70000"}, std::vector<std::string>{"--port", "12ab"},
    std::vector<std::string>{"--colour", "red"}, std::vector<std::string>{"--identity", "NoEquals"},
    std::vector<std::string>{"--seed", "-1"}, std::vector<std::string>{"--idle-timeout", "0"},
    std::vector<std::string>{"--idle-timeout", "soon"}));

}  // namespace
