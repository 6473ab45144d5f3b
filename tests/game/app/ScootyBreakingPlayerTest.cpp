// The built-in player on level 6: real drags from each tool to its work, the end, and on.
#include "app/lib/Autoplay.h"
#include "game/minigames/LevelRunFixture.h"

namespace testing_game {
namespace {

class ScootyBreakingPlayerTest : public LevelRunFixture {};

TEST_F(ScootyBreakingPlayerTest, PlaysTheLevelThroughWithTheToolsAndTakesTheNextButton)
{
    startLevel(6);
    heartstrings::Autoplay player(ctx());
    player.attach(director());
    waitUntilLevelTime(40);
    EXPECT_EQ(soundTimes("dart_hit_target.mp3").size(), 3u);
    EXPECT_EQ(soundTimes("shower.mp3").size(), 1u);
    EXPECT_EQ(soundTimes("effect_fadai.mp3").size(), 1u);
    // Each tool was picked once: no drop, no second try (the next level's picks come later).
    const auto next = events("scene", 1);
    ASSERT_FALSE(next.empty());
    const double left = next[0]["t"].get<double>() - levelStart;
    int picks = 0;
    for (double t : soundTimes("TapButton49.mp3")) picks += t < left;
    EXPECT_EQ(picks, 3);
    // The dustbin is taken only once it is there to be seen: it waits off the screen until the
    // pin has hissed for 3 s and flown off, and then flies in for 0.5 s.
    ASSERT_GE(soundTimes("TapButton49.mp3").size(), 3u);
    EXPECT_GE(soundTimes("TapButton49.mp3")[2], soundTimes("shower.mp3")[0] + 3.0 + 0.5 + 0.5 - 1e-6);
    EXPECT_EQ(player.levelsPlayed(), std::vector<int>{6});
    std::vector<std::string> progress;
    for (const Json& write : events("store", 1)) progress.push_back(write["key"].get<std::string>() + "=" + write["value"].dump());
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress[0], "whichLevel=7");
    EXPECT_EQ(progress[1], "whichLastLevel=6");
    const auto scenes = events("scene", 1);
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes[0]["name"], game::levelBuilt(7) ? game::levelClassName(7) : "LevelScreen");
}

}  // namespace
}  // namespace testing_game
