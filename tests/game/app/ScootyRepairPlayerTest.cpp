#include "app/lib/Autoplay.h"
#include "game/minigames/ScootyRepairFixture.h"

namespace testing_game {
namespace {

class ScootyRepairPlayerTest : public ScootyRepairFixture {};

TEST_F(ScootyRepairPlayerTest, ThePlayerRepairsTheScooterWithRealDragsAndTakesTheNextButton)
{
    start(true);  // the game's own compact screen
    heartstrings::Autoplay player(ctx());
    player.attach(director());
    const double ended = waitUntil([&] { return !player.levelsPlayed().empty(); }, 90);
    ASSERT_GT(ended, 0) << player.outcome();
    EXPECT_EQ(player.levelsPlayed(), std::vector<int>{7});
    EXPECT_EQ(store().getInt("whichLevel", 0), 8);
    // Every task was done by touch: a sparkle for each of the four patches and two scratches,
    // the snap of each of the seven pieces.
    EXPECT_EQ(audio_->count("Sparkle107.mp3"), 6);
    EXPECT_EQ(audio_->count("TapButton15.mp3"), 7);
    ASSERT_GT(waitUntil([&] { return sceneName() == "GoTogether"; }, 10), 0) << "on into level 8";
    EXPECT_EQ(host_->count("ShowFullScreenAd"), 1);
}

}  // namespace
}  // namespace testing_game
