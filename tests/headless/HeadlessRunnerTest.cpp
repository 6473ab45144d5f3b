/*
 * Scripts of text commands are played through the headless runner, and the trace and status it
 * leaves are compared with exact expectations. A test first sets fixture members such as options
 * or withRenderer, then calls run() or runLines(), then reads the RunResult: raw lines, parsed
 * events, or the application's own logs. Game time moves in frames of 1/60 s, which is how seconds
 * turn into frame numbers. Members set for one run stay set for the next run in the same test.
 */
#include "engine/headless/HeadlessRunner.h"

#include <cctype>
#include <cstdio>

#include "headless/RunnerFixture.h"

using headless_test::RunResult;
using headless_test::RunnerFixture;
using nlohmann::json;

namespace {

// The frame number a test-application line reports ("... frame 12 ...").
long frameOf(const std::string& line)
{
    // Parsed by hand: <regex> makes GCC 12 warn (-Wmaybe-uninitialized) inside its own headers.
    for (auto at = line.find("frame "); at != std::string::npos; at = line.find("frame ", at + 1)) {
        // Six is the length of "frame ". The digit test passes over places where the word is
        // followed by something else, and stol stops at the first character after the digits.
        const std::size_t digits = at + 6;
        if (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])))
            return std::stol(line.substr(digits));
    }
    return -1;
}

std::vector<std::string> starting(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

}  // namespace

TEST_F(RunnerFixture, LaunchIsTracedAtTimeZero)
{
    // An empty script plays no frame, so the launch and the exit are all there is. The whole list
    // is compared, so order counts too.
    RunResult r = run("");
    const std::vector<std::string> expected = {
        R"({"t":0.000,"ev":"store","key":"launches","value":1})",
        R"({"t":0.000,"ev":"flush"})",
        R"({"t":0.000,"ev":"music","file":"theme.mp3","loop":true})",
        R"({"t":0.000,"ev":"scene","name":"TestScene"})",
        R"({"t":0.000,"ev":"exit","status":0})",
    };
    EXPECT_EQ(r.lines, expected);
    EXPECT_EQ(r.status, 0);
}

TEST_F(RunnerFixture, WaitAdvancesGameTimeByWholeFrames)
{
    // At 60 frames a second 2.5 s is 150 frames, 0.01 s is 0.6 of a frame and becomes one, and 0 s
    // adds none. 151 / 60 = 2.51667 is traced as 2.517.
    RunResult r = run("wait 2.5\ndump store\nwait 0.01\ndump store\nwait 0\ndump store\n");
    auto dumps = r.events("storeSnapshot");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_DOUBLE_EQ(dumps[0]["t"].get<double>(), 2.5);
    EXPECT_DOUBLE_EQ(dumps[1]["t"].get<double>(), 2.517);  // 0.01 s rounds to one frame
    EXPECT_DOUBLE_EQ(dumps[2]["t"].get<double>(), 2.517);
    EXPECT_EQ(dumps[0]["values"], json({{"launches", 1}}));
}

TEST_F(RunnerFixture, TapIsDownAndUpOneFrameApartAtOnePoint)
{
    // The wait uses up 60 frames, so the touch goes down in frame 61 and up in frame 62, and the
    // run ends at 62 / 60 = 1.033 s.
    RunResult r = run("wait 1\ntap 540 231\n");
    auto began = starting(r.logs(), "began");
    auto ended = starting(r.logs(), "ended");
    ASSERT_EQ(began.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(frameOf(began[0]), 61);
    EXPECT_EQ(frameOf(ended[0]), 62);
    // Script positions count up from the bottom, view positions down from the top: 768 − 231 =
    // 537.
    EXPECT_NE(began[0].find("began 540.00 231.00 view 540.00 537.00"), std::string::npos) << began[0];
    EXPECT_NE(ended[0].find("ended 540.00 231.00"), std::string::npos) << ended[0];
    EXPECT_TRUE(starting(r.logs(), "moved").empty());
    EXPECT_DOUBLE_EQ(r.events("exit").at(0)["t"].get<double>(), 1.033);
}

TEST_F(RunnerFixture, SingleTouchCommandsTakeOneFrameEach)
{
    RunResult r = run("down 10 20\nmove 30 40\nup 30 40\ndown 1 1\ncancel 2 2\n");
    const std::vector<std::pair<std::string, long>> expected = {
        {"began 10.00 20.00", 1}, {"moved 30.00 40.00", 2}, {"ended 30.00 40.00", 3},
        {"began 1.00 1.00", 4}, {"cancelled 2.00 2.00", 5},
    };
    auto logs = r.logs();
    ASSERT_EQ(logs.size(), expected.size());
    for (std::size_t i = 0; i < logs.size(); ++i) {
        EXPECT_EQ(logs[i].rfind(expected[i].first, 0), 0u) << logs[i];
        EXPECT_EQ(frameOf(logs[i]), expected[i].second) << logs[i];
    }
}

TEST_F(RunnerFixture, DragMovesEveryFrameAndLiftsAfterItsTime)
{
    // Each move covers a third of the way: x goes 100, 200, 300, 400 while y gains 66.67 a step.
    RunResult r = run("drag 100 100 400 300 0.05\n");  // three frames
    const std::vector<std::string> expected = {
        "began 100.00 100.00", "moved 200.00 166.67", "moved 300.00 233.33", "moved 400.00 300.00", "ended 400.00 300.00",
    };
    // The first move comes one frame after the touch goes down, and the lift shares frame 4 with
    // the last move.
    const std::vector<long> frames = {1, 2, 3, 4, 4};
    auto logs = r.logs();
    ASSERT_EQ(logs.size(), expected.size());
    for (std::size_t i = 0; i < logs.size(); ++i) {
        EXPECT_EQ(logs[i].rfind(expected[i], 0), 0u) << logs[i];
        EXPECT_EQ(frameOf(logs[i]), frames[i]) << logs[i];
    }
}

TEST_F(RunnerFixture, EveryTouchIsTracedWithWhetherItFellOffTheScreen)
{
    struct Case {
        engine::Size window;
        const char* script;
        std::vector<std::string> touches;  // phase x y outside
    };
    const Case cases[] = {
        // The edges are still on the screen; a unit past them is not.
        {{1200, 720}, "tap 0 0\ndown 1024 768\nmove 1025 700\nup 500 -1\n",
         {"down 0 0 false", "up 0 0 false", "down 1024 768 false", "move 1025 700 true", "up 500 -1 true"}},
        // Upright, the canvas is 768 wide and 1024 high.
        {{720, 1200}, "tap 800 100\ndrag 700 1000 760 1030 0.02\n",
         {"down 800 100 true", "up 800 100 true", "down 700 1000 false", "move 760 1030 true", "up 760 1030 true"}},
    };
    for (const Case& c : cases) {
        // The window's shape picks the canvas, 1024 × 768 or 768 × 1024, and script positions are
        // in canvas units. So x = 1025 is off the screen although the window is 1200 wide.
        options.window = c.window;
        RunResult r = run(c.script);
        std::vector<std::string> seen;
        for (const json& e : r.events("touch")) {
            char line[96];
            std::snprintf(line, sizeof line, "%s %g %g %s", e["phase"].get<std::string>().c_str(),
                          e["pos"][0].get<double>(), e["pos"][1].get<double>(),
                          e["outside"].get<bool>() ? "true" : "false");
            seen.push_back(line);
        }
        EXPECT_EQ(seen, c.touches) << c.script;
    }
}

TEST_F(RunnerFixture, DragOfHalfASecondHoldsThirtyFrames)
{
    // 0.5 × 60 = 30 moves. The last one shares its frame with the lift, so down and up are 30
    // frames apart, not 31.
    RunResult r = run("drag 0 0 10 0 0.5\n");
    auto logs = r.logs();
    EXPECT_EQ(starting(logs, "moved").size(), 30u);
    EXPECT_EQ(frameOf(starting(logs, "ended").at(0)) - frameOf(starting(logs, "began").at(0)), 30);
}

TEST_F(RunnerFixture, KeyIsPressedAndReleasedOneFrameApart)
{
    RunResult r = run("key back\nkey other\n");
    const std::vector<std::string> expected = {
        "key pressed back frame 1", "key released back frame 2", "key pressed other frame 3", "key released other frame 4",
    };
    EXPECT_EQ(r.logs(), expected);
}

TEST_F(RunnerFixture, LifecycleCommandsReachTheApplicationOncePerChange)
{
    // A command for the state the application is already in is dropped, leaving three changes out
    // of five commands. Game time still runs in the background: the foreground change is logged at
    // 1.0 s.
    RunResult r = run("background\nbackground\nwait 1\nforeground\nforeground\nbackground\n");
    const std::vector<std::string> expected = {"background", "foreground", "background"};
    EXPECT_EQ(r.logs(), expected);
    EXPECT_DOUBLE_EQ(r.events("log").at(1)["t"].get<double>(), 1.0);
}

TEST_F(RunnerFixture, HostCommandsCallTheNativeEntryPoints)
{
    RunResult r = run("host callScaleMyView 0.9\nhost callSetRewardedVideoClosed 1\nhost callSetRewardedVideoCompleted 0\n");
    const std::vector<std::string> expected = {
        "callScaleMyView 0.9", "callSetRewardedVideoClosed 1", "callSetRewardedVideoCompleted 0",
    };
    EXPECT_EQ(r.logs(), expected);
}

TEST_F(RunnerFixture, HostCommandWithoutCallbacksChangesNothing)
{
    // With nothing to receive it the host command is passed over, and the dump after it still
    // runs.
    withCallbacks = false;
    RunResult r = run("host callScaleMyView 0.9\ndump store\n");
    EXPECT_TRUE(r.logs().empty());
    EXPECT_EQ(r.events("storeSnapshot").size(), 1u);
    EXPECT_EQ(r.status, 0);
}

TEST_F(RunnerFixture, DumpTreeGivesBoxesWhereTapsLand)
{
    RunResult r = run("dump tree\n");
    auto trees = r.events("tree");
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(trees[0]["scene"], "TestScene");
    const json& root = trees[0]["root"];
    EXPECT_EQ(root["type"], "Scene");
    EXPECT_EQ(root["box"], json::parse("[0.0, 0.0, 1024.0, 768.0]"));
    const json& button = root["children"].at(0);
    EXPECT_EQ(button["tag"], 7);
    EXPECT_EQ(button["pos"], json::parse("[200.0, 300.0]"));
    // The box is left, bottom, width and height around the button's centre: 200 − 100 / 2 = 150
    // and 300 − 50 / 2 = 275.
    EXPECT_EQ(button["box"], json::parse("[150.0, 275.0, 100.0, 50.0]"));
    for (const char* key : {"type", "image", "text", "pos", "scale", "rot", "opacity", "visible", "z", "tag", "box", "children"})
        EXPECT_TRUE(button.contains(key)) << key;
}

TEST_F(RunnerFixture, TapsInsideTheDumpedBoxHitAndOutsideMiss)
{
    // The button's box is [150, 275, 100, 50]: edges count as inside.
    RunResult r = run("tap 150 275\ntap 249.9 324.9\ntap 149 300\ntap 200 326\n");
    auto began = starting(r.logs(), "began");
    ASSERT_EQ(began.size(), 4u);
    const bool hits[] = {true, true, false, false};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(began[i].find(" hit") != std::string::npos, hits[i]) << began[i];
}

TEST_F(RunnerFixture, SecondsLimitStopsMidScript)
{
    options.seconds = 1.5;
    // The tap is over at 1.033 s, so the limit falls inside the long wait, which is cut short; the
    // dump is not reached and the status is still 0.
    RunResult r = run("wait 1\ntap 10 10\nwait 10\ndump store\n");
    EXPECT_TRUE(r.events("storeSnapshot").empty());
    ASSERT_EQ(r.events("exit").size(), 1u);
    EXPECT_DOUBLE_EQ(r.events("exit")[0]["t"].get<double>(), 1.5);
    EXPECT_EQ(r.lines.back(), R"({"t":1.500,"ev":"exit","status":0})");
}

TEST_F(RunnerFixture, SecondsLimitPlaysOnAfterAShortScript)
{
    options.seconds = 3;
    // The script is over at 1 s, but frames are played on until the limit.
    RunResult r = run("wait 1\n");
    EXPECT_EQ(r.lines.back(), R"({"t":3.000,"ev":"exit","status":0})");
}

TEST_F(RunnerFixture, GameEndingItselfStopsTheRunWithItsStatus)
{
    // The application ends in the middle of the wait. Its own status 3 comes back, and the rest of
    // the script is dropped.
    endAfter = 0.5;
    RunResult r = run("wait 2\ndump store\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.events("storeSnapshot").empty());
    EXPECT_EQ(r.lines.back(), R"({"t":0.500,"ev":"exit","status":3})");
}

// A failure must not be reported as success: a screenshot that cannot be written ends the
// run there with status 2, whether the script asked for it or the interval did.
TEST_F(RunnerFixture, AScreenshotThatCannotBeWrittenEndsTheRunWithStatusTwo)
{
    // This first run has no renderer, so the screenshot fails where the script stands, at 0.5 s,
    // and the dump must not follow.
    RunResult r = run("wait 0.5\nscreenshot shot.png\ndump store\n");
    EXPECT_TRUE(r.events("capture").empty());
    EXPECT_TRUE(r.events("storeSnapshot").empty());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.lines.back(), R"({"t":0.500,"ev":"exit","status":2})");

    withRenderer = true;
    failWrites = true;
    options.screenshotDir = "frames";
    // The interval's first picture is due at launch, so the failed write ends the run before the
    // wait plays a frame.
    options.screenshotEvery = 1;
    RunResult periodic = run("wait 3\n");
    EXPECT_EQ(periodic.status, 2);
    EXPECT_EQ(periodic.lines.back(), R"({"t":0.000,"ev":"exit","status":2})");
}

TEST_F(RunnerFixture, ScreenshotIsWrittenAndCaptured)
{
    withRenderer = true;
    RunResult r = run("wait 1\nscreenshot out/shot.png\n");
    EXPECT_EQ(rendered, std::vector<std::string>{"out/shot.png"});
    auto captures = r.events("capture");
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(captures[0]["file"], "out/shot.png");
    EXPECT_DOUBLE_EQ(captures[0]["t"].get<double>(), 1.0);
}

TEST_F(RunnerFixture, RunWithoutPixelsCreatesNoRenderer)
{
    withRenderer = true;
    RunResult r = run("wait 1\ntap 1 1\ndump tree\n");
    EXPECT_TRUE(rendered.empty());
    EXPECT_TRUE(r.events("capture").empty());
}

TEST_F(RunnerFixture, PeriodicScreenshotsAreNumberedFromLaunch)
{
    withRenderer = true;
    options.screenshotDir = "frames";
    options.screenshotEvery = 0.5;
    // Pictures fall at 0, 0.5 and 1.0 s; the next would be due at 1.5 s, after the run has ended.
    // Numbering starts at 1.
    RunResult r = run("wait 1.2\n");
    const std::vector<std::string> expected = {"frames/frame-000001.png", "frames/frame-000002.png",
                                               "frames/frame-000003.png"};
    EXPECT_EQ(rendered, expected);
    auto captures = r.events("capture");
    ASSERT_EQ(captures.size(), 3u);
    EXPECT_DOUBLE_EQ(captures[0]["t"].get<double>(), 0.0);
    EXPECT_DOUBLE_EQ(captures[1]["t"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(captures[2]["t"].get<double>(), 1.0);
}

TEST_F(RunnerFixture, LinesRunAsTheyArriveAndABadLineStopsThere)
{
    // Lines before the unknown command have already taken effect when it is met. The tap's two
    // frames put the end at 2 / 60 = 0.033 s, and the second dump is not reached.
    RunResult r = runLines("tap 1 1\ndump store\nfly away\ndump store\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.events("storeSnapshot").size(), 1u);
    EXPECT_EQ(starting(r.logs(), "began").size(), 1u);
    EXPECT_EQ(r.lines.back(), R"({"t":0.033,"ev":"exit","status":2})");
}

TEST_F(RunnerFixture, SameSeedAndScriptGiveTheSameTrace)
{
    const std::string script = "tap 10 10\ndrag 0 0 50 50 0.2\nwait 0.5\ndump tree\ndump store\n";
    options.seed = 42;
    RunResult a = run(script);
    RunResult b = run(script);
    options.seed = 43;
    RunResult c = run(script);
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_NE(a.lines, c.lines);  // the test application logs a random value with every touch
}

TEST_F(RunnerFixture, PortraitRunHasATallCanvas)
{
    options.window = {720, 1200};
    // The view's y is exactly 28.125, printed with two decimals as 28.12 because the tie goes to
    // the even digit.
    RunResult r = run("tap 100 1000\ndump tree\n");
    EXPECT_EQ(r.events("tree").at(0)["root"]["box"], json::parse("[0.0, 0.0, 768.0, 1024.0]"));
    // 100 × 720 / 768 and (1024 − 1000) × 1200 / 1024 pixels.
    EXPECT_NE(starting(r.logs(), "began").at(0).find("view 93.75 28.12"), std::string::npos)
        << starting(r.logs(), "began").at(0);
}

// Screenshots show the whole screen in its shape; the canvas is stretched over it.
TEST_F(RunnerFixture, ScreenshotsTakeTheShapeOfTheScreen)
{
    withRenderer = true;
    for (const engine::Size window : {engine::Size{1200, 720}, engine::Size{1024, 768}, engine::Size{720, 1200}}) {
        options.window = window;
        // Sizes gather over the runs of a test; without this the second window would find two
        // entries, the first window's in front.
        sizes.clear();
        run("screenshot a.png\n");
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_EQ(sizes[0], window);
    }
}
