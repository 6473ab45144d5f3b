#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/lib/Autoplay.h"
#include "game/GameFixture.h"
#include "game/story/StoryScripts.h"

namespace testing_game {
namespace {

// The trace of one headless run of the built-in player from launch.
std::vector<nlohmann::json> autoplayTrace()
{
    heartstrings::Options options;
    options.headless = true;
    options.assetDir = assetDir();
    options.seed = 7;
    options.trace = "/tmp/heartstrings-slice-" + std::to_string(::getpid()) + ".jsonl";
    EXPECT_EQ(heartstrings::runAutoplay(options), 0);
    std::vector<nlohmann::json> events;
    std::ifstream in(options.trace);
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    std::remove(options.trace.c_str());
    return events;
}

// What a player and the host see, in order: scenes, voice lines, progress writes, adverts.
std::vector<std::string> storyOf(const std::vector<nlohmann::json>& events)
{
    std::vector<std::string> seen;
    for (const auto& e : events) {
        const std::string ev = e["ev"];
        if (ev == "scene") seen.push_back("scene " + e["name"].get<std::string>());
        if (ev == "sound" && e["file"].get<std::string>().rfind("L1_", 0) == 0) seen.push_back("line " + e["file"].get<std::string>());
        if (ev == "store" && e["t"].get<double>() > 0 && e["key"].get<std::string>().rfind("which", 0) == 0)
            seen.push_back(e["key"].get<std::string>() + " " + e["value"].dump());
        if (ev == "host" && e["method"] == "requestNewInterstitial") seen.push_back("interstitial requested");
    }
    return seen;
}

TEST(VerticalSlice, PlayerGoesFromLaunchThroughLevelOneAndCardTwoUnlocks)
{
    std::vector<std::string> expected = {"scene SplashScreen", "scene MainScreen", "interstitial requested",
                                         "scene LevelScreen", "whichLastLevel 1", "scene FirstDay"};
    for (const game::ScriptRow& row : game::firstDayScript().rows)
        if (row.kind == game::RowKind::Line) expected.push_back(std::string("line ") + row.voice);
    // The ending asks for an interstitial; the next-level button shows it, so the level
    // screen's creation asks again.
    for (const char* tail : {"interstitial requested", "whichLevel 2", "whichLastLevel 1", "interstitial requested",
                             "scene LevelScreen", "whichLastLevel 2"})
        expected.push_back(tail);
    const std::vector<std::string> seen = storyOf(autoplayTrace());
    // Level 2 is entered as soon as it exists; until then the player stops on the level screen.
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + std::ptrdiff_t(expected.size())), expected);
}

}  // namespace
}  // namespace testing_game
