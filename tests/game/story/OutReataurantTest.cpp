/*
 * Checks the last level, where a couple leaves the restaurant while two girls seen from behind
 * come into view, and what happens once the game is over. Early tests compare positions and depths
 * at fixed times, because doors, couple and girls move on one shared timetable. Later ones follow
 * row 3 with its two voice files, then the ending and the level screen after it. There is no level
 * 11, so the stored number 11 has to be handled by the level screen without opening or unlocking
 * anything new.
 */
#include "game/story/OutReataurant.h"

#include "app/lib/Autoplay.h"
#include "game/menus/LevelScreen.h"
#include "game/story/RestaurantFixture.h"

namespace testing_game {
namespace {

using game::OutReataurant;

class OutReataurantTest : public RestaurantFixture<OutReataurant> {
protected:
    game::LevelScreen* levelScreen() const { return dynamic_cast<game::LevelScreen*>(screen()); }
    // Writes one letter per card, o for a card without children and L for one that has some, so
    // the state of the whole screen can be compared as one string.
    static std::string lockPattern(const game::LevelScreen* screen)
    {
        std::string out;
        for (const engine::Sprite* card : screen->cards) out += card->children().empty() ? 'o' : 'L';
        return out;
    }
};

TEST_F(OutReataurantTest, TheDoorsSlideOpenAndShutWhileTheCoupleStepsOut)
{
    OutReataurant* l = startLevel();
    EXPECT_EQ(l->leftDoor->position(), engine::Vec2(521, 659));
    EXPECT_EQ(l->rightDoor->position(), engine::Vec2(636, 659));
    EXPECT_TRUE(l->rightDoor->isFlippedX());
    EXPECT_FALSE(l->leftDoor->isFlippedX());
    EXPECT_EQ(l->lockSprite->image(), "L10_Bg_2.png");
    EXPECT_EQ(l->couple->position(), engine::Vec2(305, 285));
    EXPECT_EQ(l->couple->scaleX(), 0.3f);
    // Behind the street picture until they are through the doorway.
    EXPECT_LT(l->couple->localZOrder(), l->lockSprite->localZOrder());
    struct Moment {
        double at;
        float left, right;
    };
    // Times are absolute and must ascend, since the loop waits for the difference to the current
    // clock. Between 4 and 5 s the doors move 100 units apart from each other's side, 521 to 421
    // and 636 to 736, and by 8 s they are back.
    for (const Moment& m : {Moment{4.0, 521, 636}, Moment{5.0, 421, 736}, Moment{7.0, 421, 736}, Moment{8.0, 521, 636}}) {
        SCOPED_TRACE(m.at);
        wait(m.at - now());
        EXPECT_NEAR(l->leftDoor->position().x, m.left, 0.01f);
        EXPECT_NEAR(l->rightDoor->position().x, m.right, 0.01f);
        EXPECT_EQ(l->leftDoor->position().y, 659);
    }
}

TEST_F(OutReataurantTest, TheGirlsSeenFromBehindSlideInBetweenFourAndFiveSeconds)
{
    OutReataurant* l = startLevel();
    EXPECT_EQ(l->girl1Back->image(), "Girl1_Back.png");
    EXPECT_EQ(l->girl2Back->image(), "Girl2_Back.png");
    EXPECT_EQ(l->girl1Back->localZOrder(), 5);
    wait(4.0);
    // Still off to the right at 4.0 s. Both then travel exactly 1000 units in one second, 1624 to
    // 624 and 1939 to 939, so their distance from each other is the same at both ends.
    EXPECT_EQ(l->girl1Back->position(), engine::Vec2(1624, 129));
    EXPECT_EQ(l->girl2Back->position(), engine::Vec2(1939, 178));
    wait(0.9);
    EXPECT_NE(l->girl1Back->position(), engine::Vec2(1624, 129));
    wait(0.1);
    EXPECT_EQ(l->girl1Back->position(), engine::Vec2(624, 129));
    EXPECT_EQ(l->girl2Back->position(), engine::Vec2(939, 178));
    EXPECT_EQ(l->girl1Back->numberOfRunningActions(), 0);
}

TEST_F(OutReataurantTest, RowZeroStartsAtFiveSecondsAsTheCoupleComesInFrontOfTheStreet)
{
    OutReataurant* l = startLevel();
    const double first = waitUntil([&] { return l->dialogueStep == 1; });
    EXPECT_NEAR(first, 5.0, 1.5 / 60);
    // Raised above the street picture at the moment row 0 starts; before that the couple is hidden
    // behind it.
    EXPECT_EQ(l->couple->localZOrder(), 3);
    EXPECT_GT(l->couple->localZOrder(), l->lockSprite->localZOrder());
    EXPECT_EQ(l->couple->position(), engine::Vec2(91, 255));
    EXPECT_EQ(l->textPopup->position(), engine::Vec2(590, 404));
    EXPECT_EQ(l->textPopup->localZOrder(), 7);
    EXPECT_NEAR(waitForEffect("L10_Isabella_Hey look at that.mp3") - first, 0.5, 1.5 / 60);
    EXPECT_EQ(l->textPopup->scaleX(), 1.0f);
    EXPECT_EQ(l->textPopup->scaleY(), 1.0f);
}

TEST_F(OutReataurantTest, TheCoupleComesNearerAndWalksOffTheCanvasStillWalking)
{
    OutReataurant* l = startLevel();
    wait(14.0);
    EXPECT_EQ(l->couple->position(), engine::Vec2(-99, 71));
    EXPECT_EQ(l->couple->scaleX(), 1.0f);
    // 940.9 units at 100 a second.
    wait(9.40);
    // The path takes 9.409 s, so after 9.40 s they must still be short of the end, and one frame
    // later, at 9.417 s, they must be there.
    EXPECT_NE(l->couple->position(), engine::Vec2(-1000, -200));
    wait(1.0 / 60);
    EXPECT_EQ(l->couple->position(), engine::Vec2(-1000, -200));
    wait(5);
    // The legs keep moving although the couple has arrived, because the walking loop is not tied
    // to the length of the path.
    EXPECT_GT(l->boy->legL[0]->numberOfRunningActions(), 0);
    EXPECT_GT(l->girl3->legL[0]->numberOfRunningActions(), 0);
}

TEST_F(OutReataurantTest, RowThreesSecondVoiceStartsThreePointFiveFiveSecondsAfterItsFirstWhileStillTyping)
{
    OutReataurant* l = startLevel();
    ASSERT_TRUE(playUntilRow(3));
    const double first = waitForEffect("L10_Olivia_Dont blame on her 1.mp3");
    ASSERT_GT(first, 0);
    EXPECT_EQ(l->textPopup->position(), engine::Vec2(881, 447));
    const double second = waitForEffect("L10_Olivia_Dont blame on her 2.mp3");
    EXPECT_NEAR(second - first, 3.55, 1.5 / 60);
    // The label is still shorter than the row's full text, which shows that the second voice does
    // not wait for the typing to finish.
    EXPECT_LT(l->dialogueLabel->string().size(), std::string(l->setup().script[3].text).size());
}

TEST_F(OutReataurantTest, TheBackKeyBeforeRowThreesSecondVoiceSilencesItForGood)
{
    startLevel();
    ASSERT_TRUE(playUntilRow(3));
    ASSERT_GT(waitForEffect("L10_Olivia_Dont blame on her 1.mp3"), 0);
    // The second file is due 3.55 s after the first, within the fade that the back key starts.
    wait(2.8);
    backKey();
    EXPECT_EQ(audio_->stopAllCount, 1);
    ASSERT_GT(waitUntil([&] { return sceneName() == "LevelScreen"; }, 2), 0);
    // Runs well past the moment the file was due, so a delayed call that outlived the level would
    // be heard.
    wait(3.0);
    EXPECT_EQ(audio_->count("L10_Olivia_Dont blame on her 2.mp3"), 0);
}

TEST_F(OutReataurantTest, EndingWritesElevenTwiceAndBothButtonsLeadToTheLevelScreen)
{
    // The level is started and played to its end once for each button, so neither exit depends on
    // what the other left behind.
    for (const bool byNextLevelButton : {true, false}) {
        SCOPED_TRACE(byNextLevelButton ? "next-level button" : "menu button");
        OutReataurant* l = startLevel();
        ASSERT_TRUE(playToEnding());
        // Both values are 11 here, unlike the other levels, which store the next number and their
        // own.
        EXPECT_EQ(writes, (std::vector<std::string>{"whichLevel 11", "whichLastLevel 11"}));
        EXPECT_EQ(game::whichLevel, 11);
        EXPECT_EQ(host_->count("requestNewInterstitial"), 1);
        wait(0.6);
        tapNode(byNextLevelButton ? l->backButton : l->menuButton);
        // The ad belongs to the next-level button; leaving by the menu button must not ask for
        // one.
        EXPECT_EQ(host_->count("ShowFullScreenAd"), byNextLevelButton ? 1 : 0);
        EXPECT_GT(waitUntil([&] { return sceneName() == "LevelScreen"; }, 2), 0);
    }
}

TEST_F(OutReataurantTest, AfterTheLastLevelTheLevelScreenOpensEveryCardUnlocksNothingAndStaysOnCardTen)
{
    OutReataurant* l = startLevel();
    ASSERT_TRUE(playToEnding());
    wait(0.6);
    tapNode(l->backButton);
    ASSERT_GT(waitUntil([&] { return sceneName() == "LevelScreen"; }, 2), 0);
    // Drops what the ending wrote, so that the later check sees writes made from the level screen
    // onwards.
    writes.clear();
    game::LevelScreen* screen = levelScreen();
    // The 11 left by the ending has been brought back to 10, the last card there is.
    EXPECT_EQ(game::whichLevel, 10);
    EXPECT_EQ(lockPattern(screen), "oooooooooo");
    // Gives the screen time to scroll and to play an unlocking, if it were to start one, before
    // the same state is checked again.
    wait(3.5);
    // Cards are counted from 0, so index 9 is the tenth card.
    EXPECT_EQ(screen->pager->position().x, screen->pagerXFor(9));
    EXPECT_EQ(screen->cards[9]->scaleX(), 1.0f);
    EXPECT_EQ(lockPattern(screen), "oooooooooo");
    EXPECT_EQ(writes, std::vector<std::string>{});
    // The stored value stays at 11 even though the level in memory is now 10.
    EXPECT_EQ(store().getInt("whichLastLevel"), 11);
}

TEST_F(OutReataurantTest, IsEnteredFromItsCardAndFromLevelNinesNextLevelButton)
{
    chooseOnLevelScreen(10);
    EXPECT_EQ(game::whichLevel, 10);
    EXPECT_EQ(host_->count("ShowFullScreenAd"), 1);
    EXPECT_GT(waitUntil([&] { return sceneName() == "OutReataurant"; }, 2), 0);

    ASSERT_TRUE(leaveByNextLevelButtonOf(9));
    EXPECT_EQ(host_->count("ShowFullScreenAd"), 1);
    EXPECT_GT(waitUntil([&] { return sceneName() == "OutReataurant"; }, 2), 0);
}

TEST_F(OutReataurantTest, TheBuiltInPlayerStopsByItselfOnTheLevelScreenAfterTheLastLevel)
{
    startLevel();
    heartstrings::Autoplay player(ctx());
    player.attach(director());
    // The player does the tapping from here on; the test merely lets the clock run, for 120 s at
    // most, until it reports that it is finished.
    ASSERT_GT(waitUntil([&] { return player.finished(); }, 120), 0);
    // One entry proves that the player did not go into a level again after reaching the level
    // screen.
    EXPECT_EQ(player.levelsPlayed(), std::vector<int>{10});
    EXPECT_EQ(sceneName(), "LevelScreen");
    EXPECT_EQ(player.outcome(), "the game is played through to its last level");
}

}  // namespace
}  // namespace testing_game
