#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/lib/Autoplay.h"
#include "game/GameFixture.h"
#include "game/shell/Navigation.h"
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
        if (ev == "sound") {
            const std::string file = e["file"];
            // Voice files are named after their level: "L2_Jacob_Yes.mp3".
            if (file.size() > 3 && file[0] == 'L' && std::isdigit(static_cast<unsigned char>(file[1])) &&
                file.find('_') != std::string::npos)
                seen.push_back("line " + file);
        }
        if (ev == "store" && e["t"].get<double>() > 0 && e["key"].get<std::string>().rfind("which", 0) == 0)
            seen.push_back(e["key"].get<std::string>() + " " + e["value"].dump());
        if (ev == "host" && e["method"] == "requestNewInterstitial") seen.push_back("interstitial requested");
    }
    return seen;
}

void addLines(std::vector<std::string>& story, const game::LevelScript& script)
{
    for (const game::ScriptRow& row : script.rows)
        if (row.kind == game::RowKind::Line) story.push_back(std::string("line ") + row.voice);
}

TEST(VerticalSlice, PlayerGoesFromLaunchThroughTheFirstThreeLevelsByTheirNextLevelButtons)
{
    std::vector<std::string> expected = {"scene SplashScreen", "scene MainScreen", "interstitial requested",
                                         "scene LevelScreen", "whichLastLevel 1", "scene FirstDay"};
    addLines(expected, game::firstDayScript());
    // Each ending asks for an interstitial and writes the progress; its next-level button
    // leads straight into the next level.
    for (const char* tail : {"interstitial requested", "whichLevel 2", "whichLastLevel 1", "scene ClassView"})
        expected.push_back(tail);
    addLines(expected, game::classViewScript());
    // The chat has no voices.
    for (const char* tail : {"interstitial requested", "whichLevel 3", "whichLastLevel 2", "scene ChatView",
                             "interstitial requested", "whichLevel 4", "whichLastLevel 3"})
        expected.push_back(tail);
    // Level 4 is entered as soon as it exists; until then the player stops on the level
    // screen, whose creation asks for an interstitial again, and card 4 unlocks.
    if (game::levelBuilt(4)) {
        expected.push_back("scene GiftView");
    } else {
        for (const char* tail : {"interstitial requested", "scene LevelScreen", "whichLastLevel 4"}) expected.push_back(tail);
    }
    const std::vector<std::string> seen = storyOf(autoplayTrace());
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + std::ptrdiff_t(expected.size())), expected);
}

}  // namespace
}  // namespace testing_game
