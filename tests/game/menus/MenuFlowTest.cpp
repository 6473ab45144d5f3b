/*
 * Plays the menus through in a single run, from the splash to the level screen and back to the
 * main screen's popup.
 */
#include "game/menus/MenuFixture.h"

namespace testing_game {
namespace {

class MenuFlowTest : public MenuFixture {};

TEST_F(MenuFlowTest, LaunchSplashMainLevelScreenBackMainPopupOpensAndCloses)
{
    launch();
    frames(1);
    EXPECT_EQ(sceneName(), "SplashScreen");
    wait(2.0);
    ASSERT_EQ(sceneName(), "MainScreen");
    wait(2.1);
    // The play button as the compact screen shows it.
    tap(534.4f, 231);
    wait(1.1);
    ASSERT_EQ(sceneName(), "LevelScreen");
    EXPECT_EQ(hostCalls("requestNewInterstitial"), 1);
    wait(2.1);
    backKey();
    EXPECT_EQ(sceneName(), "MainScreen");
    EXPECT_EQ(hostCalls("ShowFullScreenAd"), 1);
    wait(0.5);
    EXPECT_FALSE(director().isInTransition());
    // Gives the returned main screen 2.5 s in all before the back key; the 0.6 s further down
    // outlasts the popup's half second of ignored presses.
    wait(2.0);
    backKey();
    ASSERT_NE(mainScreen()->childByTag(333), nullptr);
    wait(0.6);
    backKey();
    EXPECT_EQ(mainScreen()->childByTag(333), nullptr);
    EXPECT_FALSE(director().hasEnded());
}

}  // namespace
}  // namespace testing_game
