/*
 * Opens the exit question over the main screen with the back key and checks its layout, its two
 * answers and how it keeps touches from the screen below. Delays are counted in frames of a
 * sixtieth of a second. A tap uses two of them itself, so the frames inside the helpers count
 * towards the delays checked.
 */
#include "game/menus/ExitPopup.h"

#include "engine/LayerColor.h"
#include "game/menus/MenuFixture.h"

namespace testing_game {
namespace {

class ExitPopupTest : public MenuFixture {
protected:
    // The popup is looked up one frame after the back key, so a test starts inside the short time
    // in which the popup still ignores touches. The result is null if no popup opened, hence the
    // assertion in each test.
    game::ExitPopup* openPopup()
    {
        game::MainScreen* main = launchToMainScreen();
        wait(2.1);
        backKey();
        return dynamic_cast<game::ExitPopup*>(main->childByTag(333));
    }
    // Searches the main screen again on each call, so null means the popup has been taken off it;
    // a pointer kept from openPopup could not tell.
    game::ExitPopup* popup() const { return dynamic_cast<game::ExitPopup*>(mainScreen()->childByTag(333)); }
};

TEST_F(ExitPopupTest, DarkensTheScreenAndPlacesTheAnswersOnThePanel)
{
    game::ExitPopup* open = openPopup();
    ASSERT_NE(open, nullptr);
    auto* shade = dynamic_cast<engine::LayerColor*>(open->children().front().get());
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->opacity(), 150);
    EXPECT_EQ(shade->color(), engine::Color3B::black());
    EXPECT_EQ(shade->scaleX(), 5.0f);
    EXPECT_EQ(open->panel->position(), engine::Vec2(512, 384));
    EXPECT_EQ(open->noButton->parent(), open->panel);
    EXPECT_EQ(open->noButton->position(), engine::Vec2(94, 53));
    EXPECT_EQ(open->yesButton->position(), engine::Vec2(321, 53));
    // It shares the main screen's squeeze instead of squeezing itself.
    EXPECT_EQ(open->scaleX(), 1.0f);
    EXPECT_EQ(open->edgeInset, 130.0f);
}

TEST_F(ExitPopupTest, NoClosesAfterAFifthOfASecondAndASecondTapChangesNothing)
{
    game::ExitPopup* open = openPopup();
    ASSERT_NE(open, nullptr);
    wait(0.1);
    tapNode(open->noButton);
    tapNode(open->noButton);
    EXPECT_EQ(played("TapButton53.mp3"), 1);
    frames(7);  // 0.18 s after the first tap
    EXPECT_NE(popup(), nullptr);
    // Since the first finger went down: 4 frames for the two taps, then 7 and these 2, which makes
    // 13 or about 0.217 s, just past the 0.2 s.
    frames(2);
    EXPECT_EQ(popup(), nullptr);
    // The main screen takes touches again.
    tapNode(mainScreen()->moreAppsButton);
    EXPECT_EQ(hostCalls("openURL"), 1);
}

TEST_F(ExitPopupTest, YesEndsTheGameWithStatusZeroAfterAFifthOfASecond)
{
    game::ExitPopup* open = openPopup();
    ASSERT_NE(open, nullptr);
    wait(0.1);
    tapNode(open->yesButton);
    EXPECT_EQ(played("TapButton53.mp3"), 1);
    // With the tap's own two frames this makes 11, one short of the 12 that fill 0.2 s.
    frames(9);  // 0.18 s after the tap
    EXPECT_FALSE(director().hasEnded());
    frames(2);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().exitStatus(), 0);
}

TEST_F(ExitPopupTest, TapsOutsideTheAnswersDoNothingAndNeverReachTheMainScreen)
{
    game::ExitPopup* open = openPopup();
    ASSERT_NE(open, nullptr);
    wait(0.1);
    tapNode(open->panel);
    tapNode(mainScreen()->playButton);
    tapNode(mainScreen()->moreAppsButton);
    tapNode(mainScreen()->soundButton);
    // Long enough for a delayed scene change or closing to show, had one of the taps got through.
    wait(1.5);
    EXPECT_EQ(played("TapButton53.mp3"), 0);
    EXPECT_EQ(hostCalls("openURL"), 0);
    EXPECT_EQ(sceneName(), "MainScreen");
    EXPECT_NE(popup(), nullptr);
    EXPECT_FALSE(director().hasEnded());
}

TEST_F(ExitPopupTest, TakesTouchesATenthOfASecondAfterOpening)
{
    game::ExitPopup* open = openPopup();
    ASSERT_NE(open, nullptr);
    // This tap's two frames fall within the first tenth of a second and are ignored; the wait
    // after it is longer than the closing delay, so a tap that had counted would have removed the
    // popup.
    tapNode(open->noButton);
    wait(0.3);
    EXPECT_NE(popup(), nullptr);
    tapNode(open->noButton);
    wait(0.3);
    EXPECT_EQ(popup(), nullptr);
}

}  // namespace
}  // namespace testing_game
