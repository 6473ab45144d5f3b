// The mini-games on the portrait canvas (768 × 1024), laid out for the landscape one: the
// built-in player finishes each with touches on the screen only, and level 7's headlight,
// small, zoomed in and rebuilt, stays where a finger can reach it.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/lib/Autoplay.h"
#include "game/minigames/ScootyRepair.h"
#include "game/minigames/ScootyRepairTables.h"
#include "game/story/StoryRun.h"

namespace testing_game {
namespace {

namespace sr = game::scooty_repair;

class PortraitLevelsTest : public StoryRun {
protected:
    void SetUp() override { window_ = {720, 1200}; }

    bool played(const heartstrings::Autoplay& player, int level) const
    {
        const auto& levels = player.levelsPlayed();
        return std::find(levels.begin(), levels.end(), level) != levels.end();
    }
    // A point of the level layer where it is on the screen.
    engine::Vec2 onScreen(const game::ScootyRepair& l, engine::Vec2 p) const { return l.convertToWorldSpace(p); }
};

TEST_F(PortraitLevelsTest, TheBuiltInPlayerFinishesEachMiniGameTouchingOnlyTheScreen)
{
    for (const int level : {5, 6, 7}) {
        SCOPED_TRACE(level);
        enterLevel(level);
        ASSERT_EQ(runner_->runtime().director().winSize(), (engine::Size{768, 1024}));
        const double start = now();
        heartstrings::Autoplay player(runner_->context());
        player.attach(runner_->runtime().director());
        while (!played(player, level) && now() - start < 200) frames(1);
        EXPECT_TRUE(played(player, level));
        EXPECT_EQ(progressWritesSince(start),
                  (std::vector<std::string>{"whichLevel " + std::to_string(level + 1),
                                            "whichLastLevel " + std::to_string(level)}));
        EXPECT_EQ(touchesOffScreen(), std::vector<std::string>{});
        // The player does not pause; a second of game time is not nothing.
        EXPECT_GT(now() - start, 15);
    }
}

TEST_F(PortraitLevelsTest, LevelSevensHeadlightIsRebuiltAndSwitchedOnWhereAFingerReachesIt)
{
    enterLevel(7);
    game::ScootyRepair* l = runningLevel<game::ScootyRepair>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->headLightFrame->position(), engine::Vec2(512, 384));
    // The player does the repairs and the puzzle; the last tap is made here, on the prompt.
    auto& director = runner_->runtime().director();
    auto before = director.onFrameEnd;
    heartstrings::Autoplay player(runner_->context());
    player.attach(director);
    const double start = now();
    while ((l->headLightLayer->tag() != sr::Rebuilt || player.gestureUnderWay()) && now() - start < 200) frames(1);
    director.onFrameEnd = before;
    ASSERT_EQ(l->headLightLayer->tag(), sr::Rebuilt);
    EXPECT_EQ(touchesOffScreen(), std::vector<std::string>{});
    // Every part had been scattered wholly on the canvas; part 7 just inside its right edge.
    for (int i = 1; i <= sr::kParts; ++i) {
        const float half = l->looseParts[std::size_t(i)]->contentSize().width / 2;
        EXPECT_GE(l->scatterAt[std::size_t(i)].x - half, 0) << "part " << i;
        EXPECT_LE(l->scatterAt[std::size_t(i)].x + half, 768) << "part " << i;
    }
    EXPECT_EQ(l->scatterAt[7], engine::Vec2(768 - l->looseParts[7]->contentSize().width / 2, 351));

    wait(1.6);
    ASSERT_TRUE(l->hintMarkers[1]->isVisible());
    ASSERT_EQ(l->hintMarkers[1]->opacity(), 255);
    const engine::Vec2 prompt = l->hintMarkers[1]->position();
    // The rebuilt lamp sits over the scooter's headlight, under its prompt.
    EXPECT_TRUE(l->headLightLayer->boundingBox().containsPoint(prompt));
    EXPECT_TRUE(l->headLightLayer->boundingBox().containsPoint(l->partInLayer(l->headLight)));
    const engine::Vec2 lamp = l->headLightLayer->convertToWorldSpace(l->headLightFrame->position());
    EXPECT_LT(lamp.distance(l->convertToWorldSpace(l->partInLayer(l->headLight))), 30);
    const double tapped = now();
    tap(onScreen(*l, prompt));
    EXPECT_EQ(l->headLightLayer->tag(), sr::SwitchedOn);
    EXPECT_EQ(progressWritesSince(tapped), (std::vector<std::string>{"whichLevel 8", "whichLastLevel 7"}));
    EXPECT_EQ(touchesOffScreen(), std::vector<std::string>{});
}

}  // namespace
}  // namespace testing_game
