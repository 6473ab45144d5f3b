/*
 * Plays the gift level on the fixture's clock and checks where the two girls, the door and the
 * gift are at chosen moments. A typical test starts the level, plays on to a numbered script row,
 * taps the next button and then measures how long the following sound or state takes to come.
 * Expected times are sums of waits and walks, so a changed duration in the level shows up here as
 * a shifted sum. The last two tests come in from outside, through the level's card and through the
 * previous level's button.
 */
#include "game/story/GiftView.h"

#include "game/story/StagedLevelFixture.h"

namespace testing_game {
namespace {

class GiftViewTest : public StagedLevelFixture<game::GiftView> {};

// Tolerance for times, about 0.033 s: events are noticed on frame boundaries, so a sum of exact
// durations can be off by a frame or so.
constexpr double kFrames = 2.0 / 60;
// Isabella from inside to the doorway (220.5 units) and out onto the step (55.6 units).
constexpr double kIsabellaWalk = 2.2048 + 0.5557;

TEST_F(GiftViewTest, OliviaWalksInWithTheGiftUprightOnHerBentArmAndCallsAfterSixteenSeconds)
{
    game::GiftView* l = start();
    EXPECT_EQ(l->lockSprite, l->door);
    EXPECT_EQ(l->door->image(), "L4_Bg_2.png");
    EXPECT_EQ(l->girl1->position(), engine::Vec2(653, 355));
    EXPECT_EQ(l->girl1->localZOrder(), 0);
    EXPECT_EQ(l->girl2->localZOrder(), 5);
    ASSERT_EQ(l->gift->parent(), l->girl2->handL[2]);
    EXPECT_EQ(l->gift->image(), "L4_Gift.png");
    EXPECT_EQ(l->gift->position(), engine::Vec2(23, 139.8f));
    EXPECT_EQ(l->gift->rotation(), -70.0f);

    // At 15.2 s Olivia already stands in her place, but the first line is not due until 16.12 s,
    // so her resting pose can be read in between.
    wait(15.2);
    // The arm keeps its bend all the way: no sway turns it back.
    EXPECT_EQ(l->girl2->handL[1]->rotation(), 70.0f);
    for (const engine::Sprite* segment : l->girl2->handL) EXPECT_EQ(segment->numberOfRunningActions(), 0);
    EXPECT_EQ(l->girl2->position(), engine::Vec2(312, 196));
    EXPECT_EQ(l->dialogueStep, 0);

    // dialogueStep goes from 0 to 1 when row 0 starts, so it is one ahead of the row being spoken.
    const double first = waitUntil([&] { return l->dialogueStep == 1; });
    EXPECT_NEAR(first, 3.0 + 13.12, kFrames);
    EXPECT_EQ(l->textPopup->position(), engine::Vec2(333, 546));
    const double hey = waitForEffect("L4_Olivia_Hey.mp3");
    EXPECT_NEAR(hey - first, 0.5, kFrames);
    EXPECT_NEAR(waitForEffect("L4_Olivia_Isabella.mp3") - hey, 0.44, kFrames);
}

// After the tap that leads into a staged action nobody taps: the action starts the next row.
TEST_F(GiftViewTest, StagedActionsStartTheNextRowThemselvesWithTheNextButtonHidden)
{
    struct Case {
        int row;
        const char* next;  // what the following row starts with
        // Seconds from the tap to the sound. Row 9 takes 0.5 for the tap's shrink, 1.0 for the
        // action and 0.5 before the voice, 2.0 in total. Row 14 has no closing 0.5, because its
        // sound comes at the end of the walk.
        double afterTap;
    };
    const Case cases[] = {
        {3, "L4_Isabella_yes dear.mp3", 0.5 + kIsabellaWalk + 0.5},
        {9, "L4_Olivia_It is my pleasure.mp3", 0.5 + 1.0 + 0.5},
        {14, "Sparkle104.mp3", 0.5 + kIsabellaWalk},
    };
    game::GiftView* l = start();
    // One level runs through the three cases, so the rows must stay in ascending order: playing on
    // starts from where the case before stopped.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(playUntil(c.row));
        const double tapped = tapNext();
        ASSERT_GT(tapped, 0);
        // Taken before the wait, so that an earlier play of the same sound cannot end it.
        const int before = audio_->count(c.next);
        // Once the tap's shrink is over the button stays hidden until the next line is typed.
        wait(0.55);
        bool buttonShown = false;
        const double next = waitUntil([&] {
            // Kept once true, so a button that shows for a single poll still fails the case.
            buttonShown = buttonShown || l->nextButton->scaleX() != 0;
            return audio_->count(c.next) > before;
        }, 10);
        ASSERT_GT(next, 0);
        EXPECT_NEAR(next - tapped, c.afterTap, kFrames);
        EXPECT_EQ(l->actionStep, c.row == 3 ? 1 : c.row == 9 ? 2 : 3);
        EXPECT_FALSE(buttonShown);
    }
}

TEST_F(GiftViewTest, IsabellaComesOutOfTheOpenDoorInFrontOfIt)
{
    game::GiftView* l = start();
    ASSERT_TRUE(playUntil(3));
    ASSERT_GT(tapNext(), 0);
    wait(0.55);
    EXPECT_EQ(l->door->image(), "L4_Bg_2_1.png");
    EXPECT_EQ(audio_->count("drawer open.mp3"), 1);
    // Together with the 0.55 above this is 3.31 s after the tap, 0.05 s past the end of a walk
    // that began at 0.5 s.
    wait(kIsabellaWalk);
    EXPECT_EQ(l->girl1->position(), engine::Vec2(463, 274));
    EXPECT_EQ(l->girl1->localZOrder(), 3);
    EXPECT_FLOAT_EQ(l->girl1->body()->scaleX(), 0.25f);
}

TEST_F(GiftViewTest, TheSameGiftPassesFromOliviasHandToIsabellasBentArm)
{
    game::GiftView* l = start();
    // Remembered so that the handover can be proved to move this very sprite instead of making a
    // second one.
    engine::Sprite* gift = l->gift;
    EXPECT_EQ(imagesIn(*l->girl2, "L4_Gift.png"), 1);
    EXPECT_EQ(imagesIn(*l->girl1, "L4_Gift.png"), 0);
    ASSERT_TRUE(playUntil(9));
    ASSERT_GT(tapNext(), 0);
    wait(0.55);
    EXPECT_EQ(l->gift, gift);
    EXPECT_EQ(gift->parent(), l->girl1->handL[2]);
    EXPECT_EQ(gift->position(), engine::Vec2(23, 139.8f));
    EXPECT_EQ(gift->rotation(), -70.0f);
    EXPECT_EQ(imagesIn(*l->girl2, "L4_Gift.png"), 0);
    EXPECT_EQ(imagesIn(*l->girl1, "L4_Gift.png"), 1);
    EXPECT_EQ(l->girl2->handL[1]->rotation(), 0.0f);
    // After three more seconds the bend must be exactly 70 with no action left on the arm that
    // could still turn it.
    wait(3.0);
    EXPECT_EQ(l->girl1->handL[1]->rotation(), 70.0f);
    for (const engine::Sprite* segment : l->girl1->handL) EXPECT_EQ(segment->numberOfRunningActions(), 0);
}

TEST_F(GiftViewTest, IsabellaCarriesTheGiftBackInUprightOnHerBentArm)
{
    game::GiftView* l = start();
    ASSERT_TRUE(playUntil(14));
    ASSERT_GT(tapNext(), 0);
    // Her turn, the end of each change of scale on the way in: none swings the arm straight.
    for (double t = 0; t < 0.5 + kIsabellaWalk + 0.5; t += 0.1) {
        wait(0.1);
        // The band of 63 to 77 degrees allows a small stir but not a swing towards 0, the straight
        // arm. Once the loop is over the angle must be exact again.
        EXPECT_NEAR(l->girl1->handL[1]->rotation(), 70.0f, 7.0f) << t;
    }
    EXPECT_EQ(l->girl1->handL[1]->rotation(), 70.0f);
    EXPECT_EQ(l->gift->parent(), l->girl1->handL[2]);
}

TEST_F(GiftViewTest, EndingClosesTheDoorBehindIsabellaWritesFiveAndFourWhileOliviaWalksOn)
{
    game::GiftView* l = start();
    ASSERT_TRUE(playUntil(14));
    ASSERT_GT(tapNext(), 0);
    ASSERT_GT(waitForEffect("Sparkle104.mp3", 5), 0);
    EXPECT_EQ(l->door->image(), "L4_Bg_2.png");
    EXPECT_EQ(audio_->count("drawer open.mp3"), 2);
    EXPECT_EQ(l->girl1->position(), engine::Vec2(653, 355));
    EXPECT_EQ(l->girl1->localZOrder(), 1);
    // The next level goes into whichLevel and the finished one into whichLastLevel; the global in
    // memory has to agree with the stored value.
    EXPECT_EQ(store().getInt("whichLevel"), 5);
    EXPECT_EQ(store().getInt("whichLastLevel"), 4);
    EXPECT_EQ(game::whichLevel, 5);
    EXPECT_GT(l->backButton->numberOfRunningActions(), 0);
    // Olivia is still on her way out; the farewell smiles go on on the closed bubble.
    EXPECT_GT(l->girl2->position().x, -1000);
    EXPECT_GE(l->textPopup->numberOfRunningActions(), 2);
    wait(10.5);
    EXPECT_EQ(l->girl2->position(), engine::Vec2(-1000, 196));
    EXPECT_FLOAT_EQ(l->girl2->body()->scaleX(), 0.25f);
}

TEST_F(GiftViewTest, EnteredFromItsCard)
{
    chooseOnLevelScreen(4);
    EXPECT_EQ(host_->count("ShowFullScreenAd"), 1);
    wait(0.4 + 1.0 + 0.1);
    EXPECT_EQ(sceneName(), "GiftView");
}

TEST_F(GiftViewTest, EnteredFromTheNextLevelButtonOfLevelThree)
{
    tapNextLevelOf<LevelBefore<3>>();
    EXPECT_EQ(host_->count("ShowFullScreenAd"), 1);
    wait(0.4 + 1.0 + 0.1);
    EXPECT_EQ(sceneName(), "GiftView");
}

}  // namespace
}  // namespace testing_game
