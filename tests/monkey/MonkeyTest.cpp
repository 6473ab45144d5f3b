/*
 * Random play driven by a seed is run on the built game assets, then checked for repeatability,
 * for touches that stay on the screen and for a stop at a broken limit. The tests make their
 * options with monkeyOptions, play through runMonkeyEvents, and judge the MonkeyReport together
 * with the trace file that slurp reads back.
 */
#include "app/lib/Monkey.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "monkey/GameRun.h"

namespace {

using heartstrings::MonkeyLimits;
using heartstrings::MonkeyReport;
using monkey_test::TempDir;

heartstrings::Options monkeyOptions(long events, std::uint64_t seed, const std::string& trace = "")
{
    heartstrings::Options o = monkey_test::gameOptions(monkey_test::builtAssets());
    o.monkey = events;
    o.seed = seed;
    o.trace = trace;
    return o;
}

std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives just the first limit, the one that the SlowFrame case below trips as a hang; the others
// keep their defaults.
const MonkeyLimits kRelaxed{1.0};

}  // namespace

TEST(Monkey, TheSameSeedPlaysTheSameRun)
{
    TempDir dir;
    const MonkeyReport a = heartstrings::runMonkeyEvents(monkeyOptions(500, 5, dir.file("a.jsonl")), kRelaxed);
    const MonkeyReport b = heartstrings::runMonkeyEvents(monkeyOptions(500, 5, dir.file("b.jsonl")), kRelaxed);
    const MonkeyReport c = heartstrings::runMonkeyEvents(monkeyOptions(500, 6, dir.file("c.jsonl")), kRelaxed);
    ASSERT_EQ(a.fault, "");
    EXPECT_EQ(a.events, 500);
    EXPECT_EQ(a.scenes, b.scenes);
    EXPECT_EQ(a.launches, b.launches);
    EXPECT_DOUBLE_EQ(a.gameSeconds, b.gameSeconds);
    const std::string trace = slurp(dir.file("a.jsonl"));
    // Two missing files would both read as empty strings and compare equal, so the size is checked
    // first.
    EXPECT_GT(trace.size(), 1000u);
    EXPECT_EQ(trace, slurp(dir.file("b.jsonl")));
    EXPECT_NE(trace, slurp(dir.file("c.jsonl")));
    EXPECT_NE(trace.find("\"ev\":\"exit\",\"status\":0}\n"), std::string::npos);
}

TEST(Monkey, EveryLaunchStartsAtTheSplashAndCountsWhatItVisits)
{
    const MonkeyReport r = heartstrings::runMonkeyEvents(monkeyOptions(1500, 9), kRelaxed);
    ASSERT_EQ(r.fault, "");
    EXPECT_GE(r.launches, 1);
    EXPECT_EQ(r.scenes.at("SplashScreen"), r.launches);
    EXPECT_GE(r.scenes.size(), 3u);
    EXPECT_GT(r.peakNodes, 0);
    EXPECT_GT(r.gameSeconds, 0);
}

TEST(Monkey, TouchesOnlyTheScreenInBothShapes)
{
    for (const bool portrait : {false, true}) {
        TempDir dir;
        heartstrings::Options o = monkeyOptions(1500, 11, dir.file("t.jsonl"));
        o.portrait = portrait;
        const MonkeyReport r = heartstrings::runMonkeyEvents(o, kRelaxed);
        ASSERT_EQ(r.fault, "") << (portrait ? "portrait" : "landscape");
        const std::string trace = slurp(dir.file("t.jsonl"));
        // Without this the next check would pass on a trace with no touches at all.
        EXPECT_NE(trace.find("\"ev\":\"touch\""), std::string::npos);
        EXPECT_EQ(trace.find("\"outside\":true"), std::string::npos) << (portrait ? "portrait" : "landscape");
    }
}

struct BrokenLimit {
    const char* name;
    MonkeyLimits limits;
    const char* fault;
};

// GoogleTest finds this through the namespace of BrokenLimit, so it has to stay beside the type;
// without it a failure prints raw bytes.
void PrintTo(const BrokenLimit& b, std::ostream* os) { *os << b.name; }

class MonkeyStops : public ::testing::TestWithParam<BrokenLimit> {};

TEST_P(MonkeyStops, AtTheFirstBrokenInvariantAndSaysHowToReplay)
{
    ::testing::internal::CaptureStderr();
    const MonkeyReport r = heartstrings::runMonkeyEvents(monkeyOptions(300, 3), GetParam().limits);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(r.fault.find(GetParam().fault), std::string::npos) << r.fault;
    EXPECT_LT(r.events, 300);
    EXPECT_NE(said.find("seed 3"), std::string::npos) << said;
    // The replay command repeats the 300 events asked for, not the smaller count reached.
    EXPECT_NE(said.find("replay with: heartstrings --headless --monkey 300 --seed 3"), std::string::npos) << said;
}

// Each case tightens one limit and leaves the others wide, so that the expected one trips: 3 live
// nodes, 0 running actions, 1e-9 for a frame. The names become part of the test names, so they
// must be unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Monkey, MonkeyStops,
                         ::testing::Values(BrokenLimit{"Nodes", {1.0, 10, 3, 20000}, "live nodes"},
                                           BrokenLimit{"Actions", {1.0, 10, 20000, 0}, "running actions"},
                                           BrokenLimit{"SlowFrame", {1e-9, 10, 20000, 20000}, "hang"}),
                         [](const auto& info) { return std::string(info.param.name); });
