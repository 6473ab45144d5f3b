#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/lib/Autoplay.h"
#include "game/GameFixture.h"

namespace testing_game {
namespace {

// The built-in player plays level 5 from the gift box to the smile with real drags, headless,
// and the trace tells the story: each finished tool's sparkle, the phase sparkle, the
// progress and the interstitials.
TEST(MakeupSpaPlay, ThePlayerDragsEveryToolThroughAndTheEndStoresTheProgress)
{
    heartstrings::Options options;
    options.headless = true;
    options.assetDir = assetDir();
    options.seed = 3;
    options.level = 5;
    options.trace = "/tmp/heartstrings-spa-" + std::to_string(::getpid()) + ".jsonl";
    ASSERT_EQ(heartstrings::runAutoplay(options), 0);
    std::vector<std::string> seen;
    std::ifstream in(options.trace);
    int toolSparkles = 0;
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line);
        const std::string ev = e["ev"];
        if (ev == "scene") seen.push_back("scene " + e["name"].get<std::string>());
        if (ev == "sound" && e["file"] == "Sparkle107.mp3") ++toolSparkles;
        if (ev == "sound" && e["file"] == "Sparkle104.mp3") seen.push_back("phase sparkle");
        if (ev == "store" && e["t"].get<double>() > 0 && e["key"].get<std::string>().rfind("which", 0) == 0)
            seen.push_back(e["key"].get<std::string>() + " " + e["value"].dump());
        if (ev == "host") seen.push_back(e["method"].get<std::string>());
    }
    std::remove(options.trace.c_str());
    // Two tools out of the box, then cream, spray, both tears, tissue done... at least one
    // sparkle for each of the eight tools and the two from the box.
    EXPECT_GE(toolSparkles, 10);
    const std::vector<std::string> expected = {"scene SplashScreen", "scene MakeupSpa",  "phase sparkle",
                                               "requestNewInterstitial", "whichLevel 6", "whichLastLevel 5",
                                               "ShowFullScreenAd"};
    ASSERT_GT(seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + std::ptrdiff_t(expected.size())), expected);
    // The next-level button leads to level 6, or to the level screen while level 6 is not built.
    const auto next = std::find_if(seen.begin() + std::ptrdiff_t(expected.size()), seen.end(),
                                   [](const std::string& s) { return s.rfind("scene ", 0) == 0; });
    ASSERT_NE(next, seen.end());
    EXPECT_TRUE(*next == "scene ScootyBreaking" || *next == "scene LevelScreen") << *next;
}

}  // namespace
}  // namespace testing_game
