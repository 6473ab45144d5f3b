/*
 * Runs the real game headless with one file damaged, missing or malformed, and checks that the
 * fault costs a single log line and the game carries on. Each test prepares a temporary data or
 * asset folder, launches through GameRun or the monkey, and then searches the collected problems
 * for the name of the spoilt file. Asset folders are made of links to the built assets, so a test
 * changes only its own copy of the folder.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "app/lib/Monkey.h"
#include "engine/Director.h"
#include "engine/Store.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Navigation.h"
#include "game/shell/SceneHelpers.h"
#include "monkey/GameRun.h"

namespace {

using engine::headless::HeadlessRunner;
using monkey_test::GameRun;
using monkey_test::TempDir;

// Gives an empty name when no scene is running, so a comparison fails with a readable message
// instead of a crash.
std::string runningScene(HeadlessRunner& r)
{
    engine::Scene* scene = r.runtime().director().runningScene();
    return scene ? scene->name() : "";
}

}  // namespace

TEST(Faults, ADamagedStoreGivesOneWarningAndIsReplacedAtTheNextFlush)
{
    TempDir data;
    const std::string path = data.file(engine::RuntimeOptions::kStoreFile);
    std::ofstream(path) << "heartstrings-store 1\nwhichLevel\tint\t7\nwhichLast";  // cut off mid-line
    GameRun run;
    run.run(monkey_test::gameOptions(monkey_test::builtAssets(), data.path()), [](HeadlessRunner& r) {
        r.advanceSeconds(3);
        EXPECT_EQ(runningScene(r), "MainScreen");
    });
    ASSERT_EQ(run.problems.size(), 1u) << run.problems.at(1);
    EXPECT_NE(run.problems[0].find(path), std::string::npos) << run.problems[0];
    EXPECT_EQ(run.status, 0);

    struct Silent : engine::Log {
        int lines = 0;
        void write(engine::LogLevel, const std::string&) override { ++lines; }
    } log;
    // A second load, with its own log, proves that the file left behind by the run is whole: a
    // damaged one would log a line again.
    engine::Store reloaded(path, log);
    EXPECT_EQ(log.lines, 0);
    // The damaged file held 7 on an intact line. Reading 1 shows that its values were dropped as a
    // whole and not partly kept.
    EXPECT_EQ(reloaded.getInt("whichLevel"), 1);
}

// Files used at every launch: each missing one gives one line a launch, and a short monkey
// still runs through.
class MissingFile : public ::testing::TestWithParam<const char*> {};

TEST_P(MissingFile, GivesOneLineALaunchAndTheGameGoesOn)
{
    TempDir assets;
    monkey_test::linkAssetsExcept(assets.path(), GetParam());
    heartstrings::Options options = monkey_test::gameOptions(assets.path());
    options.monkey = 400;
    options.seed = 11;
    const heartstrings::MonkeyReport report = heartstrings::runMonkeyEvents(options, heartstrings::MonkeyLimits{1.0});
    EXPECT_EQ(report.fault, "");
    EXPECT_EQ(report.events, 400);
    // Problems are grouped by text with a count, so the counts are added up: three launches that
    // each log the same line once give one entry with count 3, and lines becomes 3.
    long lines = 0;
    for (const auto& [text, count] : report.problems) {
        if (text.find(GetParam()) == std::string::npos) continue;
        lines += count;
        EXPECT_NE(text.find("cannot"), std::string::npos) << text;
    }
    EXPECT_EQ(lines, report.launches);
}

INSTANTIATE_TEST_SUITE_P(Faults, MissingFile, ::testing::Values("splash-screen.png", "music10.mp3"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "music10.mp3" becomes "music10_mp3".
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(Faults, AMissingFontGivesOneLineAndTheStoryGoesOn)
{
    TempDir assets;
    monkey_test::linkAssetsExcept(assets.path(), "ARLRDBD.ttf");
    GameRun run;
    run.run(monkey_test::gameOptions(assets.path()), [](HeadlessRunner& r) {
        // The main screen follows the splash at about two seconds, so the launch is over before
        // the scene is replaced.
        r.advanceSeconds(2.5);
        auto level = game::createLevelScene(r.context(), 1);
        // A failed ASSERT leaves only this lambda; GameRun still finishes the run afterwards.
        ASSERT_TRUE(level);
        game::whichLevel = 1;
        r.context().scenes().replaceScene(level, 1.0f);
        // Long enough for the opening and the first lines, next button taps included.
        engine::headless::ScriptCommand tap;
        tap.kind = engine::headless::ScriptCommand::Kind::Tap;
        tap.point = {512, 384};
        // Thirty rounds of one second and one tap keep the story moving, so text is asked for
        // again and again while the font is missing.
        for (int i = 0; i < 30; ++i) {
            r.advanceSeconds(1);
            r.execute(tap);
        }
        EXPECT_EQ(runningScene(r), "FirstDay");
    });
    const auto lines = run.mentioning("ARLRDBD.ttf");
    // One line for the whole run, however often the font was needed.
    ASSERT_EQ(lines.size(), 1u) << (lines.size() > 1 ? lines[1] : "no line");
    EXPECT_NE(lines[0].find("cannot"), std::string::npos) << lines[0];
}

TEST(Faults, AMalformedParticleFileGivesOneLineAndTheSceneGoesOn)
{
    TempDir assets;
    // The link has to be left out before the bad file is written. Opening a link for writing would
    // follow it and overwrite the built asset itself.
    monkey_test::linkAssetsExcept(assets.path(), "PhaseCompleteParticle.plist");
    std::ofstream(assets.file("PhaseCompleteParticle.plist")) << "<?xml version=\"1.0\"?><plist><dict><key>maxParticles";
    GameRun run;
    run.run(monkey_test::gameOptions(assets.path()), [](HeadlessRunner& r) {
        r.advanceSeconds(2.5);
        engine::Scene* scene = r.runtime().director().runningScene();
        ASSERT_TRUE(scene);
        // The particle is set on the running scene by hand, so the test does not have to play up
        // to a point where the game would load the file.
        game::setParticle(scene, {512, 384}, true);
        r.advanceSeconds(3);
        EXPECT_EQ(runningScene(r), "MainScreen");
    });
    const auto lines = run.mentioning("PhaseCompleteParticle.plist");
    ASSERT_EQ(lines.size(), 1u) << (lines.size() > 1 ? lines[1] : "no line");
    EXPECT_EQ(run.status, 0);
}
