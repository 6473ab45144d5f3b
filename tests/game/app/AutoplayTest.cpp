// The built-in player through the whole game, from the launch to the level screen after
// level 10, seen from outside: the scenes, the progress writes and the host calls in the
// order the trace has them, and the level screen it stops on.
#include "app/lib/Autoplay.h"
#include "game/story/StoryRun.h"

namespace testing_game {
namespace {

std::vector<std::string> wholeGameStory();

class AutoplayTest : public StoryRun {
protected:
    // Scenes, progress writes and host calls, in order.
    std::vector<std::string> storyOfTheRun() const
    {
        std::vector<std::string> seen;
        for (const Json& e : events_) {
            if (e["ev"] == "scene") seen.push_back("scene " + e["name"].get<std::string>());
            if (e["ev"] == "host") seen.push_back("host " + e["method"].get<std::string>());
            // The launch's defaults come before the first scene and are not the story's.
            if (e["ev"] == "store" && e["t"].get<double>() > 0 && e["key"].get<std::string>().rfind("which", 0) == 0)
                seen.push_back(e["key"].get<std::string>() + " " + e["value"].dump());
        }
        return seen;
    }

    // The built-in player plays from the launch through every level in story order, with
    // every finger on the screen.
    void playTheWholeGame()
    {
        launch(1);
        heartstrings::Autoplay player(runner_->context());
        player.attach(runner_->runtime().director());
        ASSERT_TRUE(player.playHeadless(*runner_)) << "the run ended before the player stopped";
        EXPECT_EQ(player.outcome(), "the game is played through to its last level");
        EXPECT_EQ(player.levelsPlayed(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        EXPECT_EQ(storyOfTheRun(), wholeGameStory());
        EXPECT_EQ(touchesOffScreen(), std::vector<std::string>{}) << "a finger cannot touch off the screen";
    }
};

std::vector<std::string> wholeGameStory()
{
    std::vector<std::string> story = {
        "scene SplashScreen", "scene MainScreen",
        // The level screen asks for an interstitial in advance, and the first visit unlocks card 1.
        "host requestNewInterstitial", "scene LevelScreen", "whichLastLevel 1",
        // Card 1 chosen.
        "host ShowFullScreenAd", "scene FirstDay"};
    for (int level = 1; level <= 10; ++level) {
        const int earned = level < 10 ? level + 1 : 11;
        const int last = level < 10 ? level : 11;
        // The ending, then its next-level button.
        for (const std::string& line : {std::string("host requestNewInterstitial"), "whichLevel " + std::to_string(earned),
                                        "whichLastLevel " + std::to_string(last), std::string("host ShowFullScreenAd")})
            story.push_back(line);
        if (level < 10) story.push_back(std::string("scene ") + game::levelClassName(level + 1));
    }
    // Level 10's button leads back to the level screen, where nothing is left to unlock.
    story.push_back("host requestNewInterstitial");
    story.push_back("scene LevelScreen");
    return story;
}

TEST_F(AutoplayTest, PlaysFromTheLaunchThroughAllTenLevelsInStoryOrderAndStopsOnTheOpenLevelScreen)
{
    ASSERT_NO_FATAL_FAILURE(playTheWholeGame());

    // Every card open, the strip resting on card 10.
    tree();
    for (int level = 1; level <= 10; ++level) {
        const Seen card = image("Level_" + std::to_string(level) + ".png");
        ASSERT_TRUE(card) << "card " << level;
        EXPECT_TRUE(card["children"].empty()) << "card " << level << " is locked";
        if (level == 10) {
            EXPECT_FLOAT_EQ(card.scaleX(), 1.0f);
        }
    }
    EXPECT_FALSE(image("Level_11.png")) << "a lock is left on the level screen";

    EXPECT_EQ(runner_->finish(0), 0);
    ASSERT_FALSE(events_.empty());
    EXPECT_EQ(events_.back()["ev"], "exit");
    EXPECT_EQ(events_.back()["status"], 0);
}

TEST_F(AutoplayTest, PlaysTheWholeGameOnThePortraitCanvasWithTouchesOnTheScreenOnly)
{
    window_ = {720, 1200};
    ASSERT_NO_FATAL_FAILURE(playTheWholeGame());
    EXPECT_EQ(runner_->runtime().director().winSize(), (engine::Size{768, 1024}));
}

}  // namespace
}  // namespace testing_game
