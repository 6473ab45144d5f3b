/*
 * Checks the scooter level in three stages: the girls' arrival, their seating on the scooter and
 * the ride out of the picture. The fixture's helpers build on one another, so a test can start
 * from the seating or from the ride without repeating the taps before it. Seating replaces both
 * puppets and puts them on one layer with the scooter, and the ride then moves that layer as a
 * whole. Progress must be written at the ending and not before, which the back key test confirms
 * by leaving halfway.
 */
#include "game/story/GoTogether.h"

#include "game/story/StagedLevelFixture.h"

namespace testing_game {
namespace {

// The helpers return the clock at a tap, or -1 when the level did not get that far, so callers
// must check the result before measuring from it.
class GoTogetherTest : public StagedLevelFixture<game::GoTogether> {
protected:
    // Taps the line before the seating; the clock at the tap.
    double seat()
    {
        if (!playUntil(9)) return -1;
        return tapNext();
    }
    // Seated, "Here we go" typed: the clock at the tap that starts the ride.
    double ride()
    {
        if (seat() < 0) return -1;
        // Step 11 means that row 10 has started. It is due 2.0 s after the seating tap, so a limit
        // of 3 s leaves one second to spare.
        if (waitUntil([&] { return current()->dialogueStep == 11; }, 3) < 0) return -1;
        return tapNext();
    }
    // Counts the nodes of one type in the running scene. The visitor adds to the count and returns
    // false, so the search does not stop at a match and goes on through the tree.
    int puppetsOnStage(const char* type)
    {
        int n = 0;
        find(director().runningScene(), [&](engine::Node* node) {
            n += node->typeName() == type;
            return false;
        });
        return n;
    }
};

constexpr double kFrames = 2.0 / 60;
// Isabella's 10.0 s fits her path from x 1796 to x 796, 1000 units at 100 a second.
constexpr double kIsabellaWalk = 10.0, kOliviaWalk = 2.8286;

TEST_F(GoTogetherTest, IsabellaWalksInOliviaTurnsToHerAndTheFirstLineFollows)
{
    game::GoTogether* l = start();
    EXPECT_EQ(l->lockSprite->image(), "L6_Door_0.png");
    EXPECT_EQ(l->scooter->position(), engine::Vec2(263, 354));
    EXPECT_EQ(l->scooter->localZOrder(), 2);
    EXPECT_EQ(imagesIn(*l->scooter, "L6_ScootyHeadLight_1.png"), 1);
    EXPECT_EQ(l->girl1->position(), engine::Vec2(1796, 184));
    EXPECT_EQ(l->textPopup->localZOrder(), 5);

    // Read at 4.88 s, just after Olivia's walk and while Isabella is still on her way. The second
    // wait brings the clock to 12.05 s, just after Isabella's arrival.
    wait(2.0 + kOliviaWalk + 0.05);
    EXPECT_EQ(l->girl2->position(), engine::Vec2(482, 148));
    EXPECT_FLOAT_EQ(l->scooter->position().y, 304);
    EXPECT_FLOAT_EQ(l->girl2->body()->scaleX(), 0.4f);  // still facing the way she came

    wait(kIsabellaWalk - kOliviaWalk);
    EXPECT_EQ(l->girl1->position(), engine::Vec2(796, 184));
    // The sign of the body's scaleX is the facing, so turning round changes 0.4 to -0.4 and leaves
    // the size alone.
    EXPECT_FLOAT_EQ(l->girl2->body()->scaleX(), -0.4f);

    const double first = waitUntil([&] { return l->dialogueStep == 1; });
    // The sum is 14.83 s, some 2.8 s after Isabella has stopped.
    EXPECT_NEAR(first, kOliviaWalk + 2.0 + kIsabellaWalk, kFrames);
    EXPECT_EQ(l->textPopup->position(), engine::Vec2(765, 641));
}

TEST_F(GoTogetherTest, TheGirlsAreMadeAnewSeatedOnTheRideLayerAndRowTenFollowsByItself)
{
    game::GoTogether* l = start();
    const double tapped = seat();
    ASSERT_GT(tapped, 0);
    wait(0.55);
    // Looked up after the seating, since the scooter has another parent by then: a layer between
    // it and the level.
    engine::Node* ride = l->scooter->parent();
    ASSERT_NE(ride, l);
    EXPECT_EQ(ride->parent(), l);
    EXPECT_EQ(l->girl1->parent(), ride);
    EXPECT_EQ(l->girl2->parent(), ride);
    // The girls who stood are gone: one of each on the stage.
    EXPECT_EQ(puppetsOnStage("CharacterGirl1"), 1);
    EXPECT_EQ(puppetsOnStage("CharacterGirl2"), 1);
    EXPECT_EQ(l->scooter->position(), engine::Vec2(263, 304));
    EXPECT_EQ(l->headlightBeam->parent(), l->scooter);
    // The beam is attached but invisible at this point; it must be fully lit by the time row 10 is
    // heard.
    EXPECT_EQ(l->headlightBeam->opacity(), 0);

    const double row10 = waitForEffect("L8_Isabella_Yup Here we go.mp3", 3);
    EXPECT_NEAR(row10 - tapped, 0.5 + 1.0 + 0.5, kFrames);
    EXPECT_EQ(l->textPopup->position(), engine::Vec2(400, 491));
    EXPECT_EQ(l->headlightBeam->opacity(), 255);

    // Read from the level again because the seating made new puppets; a pointer taken before the
    // tap would belong to a girl who is gone.
    const game::CharacterGirl1* isabella = l->girl1;
    EXPECT_EQ(isabella->position(), engine::Vec2(220, 260));
    EXPECT_EQ(isabella->rotation(), -15.0f);
    EXPECT_FLOAT_EQ(isabella->body()->scaleX(), -0.39f);
    for (const engine::Sprite* half : {isabella->legL[0], isabella->legR[0]}) {
        EXPECT_FLOAT_EQ(half->rotationSkewX(), 10);
        EXPECT_FLOAT_EQ(half->rotationSkewY(), 0);
        EXPECT_FLOAT_EQ(half->scaleY(), 0.8f);
    }
    const game::CharacterGirl2* olivia = l->girl2;
    EXPECT_EQ(olivia->position(), engine::Vec2(275, 162));
    EXPECT_FLOAT_EQ(olivia->legL[0]->scaleY(), 0.8f);
    EXPECT_EQ(olivia->handR[1]->scaleX(), -1.0f);
    EXPECT_EQ(olivia->handR[1]->rotation(), -30.0f);
    EXPECT_EQ(olivia->handR[1]->position(), engine::Vec2(122.78f, 16.52f));
    EXPECT_EQ(olivia->handR[2]->rotation(), -35.0f);
    EXPECT_EQ(olivia->handR[2]->position(), engine::Vec2(57.72f, 12.15f));
    EXPECT_EQ(olivia->handL[1]->rotation(), 35.0f);
    EXPECT_EQ(olivia->handL[1]->position(), engine::Vec2(3.27f, 23.8f));
    EXPECT_EQ(olivia->handL[2]->position(), engine::Vec2(18.49f, 26.38f));
    // Her hands on the handlebar are drawn over the scooter.
    EXPECT_EQ(olivia->handR[2]->globalZOrder(), 1.0f);
    EXPECT_EQ(olivia->handL[2]->globalZOrder(), 1.0f);
}

TEST_F(GoTogetherTest, TheRideGoesDownAndOutWithTheEngineSoundThenTheEndingUnlocksLevelNine)
{
    game::GoTogether* l = start();
    // Has to come before the local variable named ride below, which hides this helper for the rest
    // of the test.
    const double tapped = ride();
    ASSERT_GT(tapped, 0);
    const double engine = waitForEffect("fire truck go.mp3", 2);
    EXPECT_NEAR(engine - tapped, 0.5, kFrames);
    // The double named engine does not get in the way here, because a name before :: is looked up
    // among namespaces and types only.
    engine::Node* ride = l->scooter->parent();
    // Still 0 during the ride: the level counts as finished at the ending, 5.0 s after the engine
    // sound.
    EXPECT_EQ(store().getInt("whichLastLevel"), 0);
    const double sparkle = waitForEffect("Sparkle104.mp3", 7);
    EXPECT_NEAR(sparkle - engine, 5.0, kFrames);
    // The layer itself has moved, taking the scooter and both girls along.
    EXPECT_EQ(ride->position(), engine::Vec2(-100, -1000));
    EXPECT_EQ(store().getInt("whichLevel"), 9);
    EXPECT_EQ(store().getInt("whichLastLevel"), 8);
    EXPECT_EQ(game::whichLevel, 9);
    EXPECT_GT(l->backButton->numberOfRunningActions(), 0);
    // The smiles of the ride go on for the puppets that ride.
    EXPECT_GE(l->textPopup->numberOfRunningActions(), 2);
}

TEST_F(GoTogetherTest, ItsNextLevelButtonLeadsToTheRestaurant)
{
    game::GoTogether* l = start();
    ASSERT_GT(ride(), 0);
    ASSERT_GT(waitForEffect("Sparkle104.mp3", 7), 0);
    wait(1.0);  // the button has grown out of nothing
    tapNode(l->backButton);
    EXPECT_EQ(host_->count("ShowFullScreenAd"), 1);
    wait(0.4 + 1.0 + 0.1);
    // Where level 9 is not built, the button is expected to fall back to the level screen.
    EXPECT_EQ(sceneName(), game::levelBuilt(9) ? "InRestaurant" : "LevelScreen");
}

TEST_F(GoTogetherTest, BackKeyDuringTheRideStopsTheSoundsAndTheLevelIsNotCounted)
{
    game::GoTogether* l = start();
    ASSERT_GT(ride(), 0);
    ASSERT_GT(waitForEffect("fire truck go.mp3", 2), 0);
    wait(1.0);
    // Compared as a difference, so stops made earlier in the level do not matter; the key must add
    // exactly one.
    const int stops = audio_->stopAllCount;
    backKey();
    EXPECT_EQ(audio_->stopAllCount, stops + 1);
    wait(1.1);
    EXPECT_EQ(sceneName(), "LevelScreen");
    EXPECT_EQ(store().getInt("whichLastLevel"), 0);
    (void)l;
}

TEST_F(GoTogetherTest, EnteredFromItsCard)
{
    chooseOnLevelScreen(8);
    EXPECT_EQ(host_->count("ShowFullScreenAd"), 1);
    wait(0.4 + 1.0 + 0.1);
    EXPECT_EQ(sceneName(), "GoTogether");
}

TEST_F(GoTogetherTest, EnteredFromTheNextLevelButtonOfLevelSeven)
{
    tapNextLevelOf<LevelBefore<7>>();
    EXPECT_EQ(host_->count("ShowFullScreenAd"), 1);
    wait(0.4 + 1.0 + 0.1);
    EXPECT_EQ(sceneName(), "GoTogether");
}

}  // namespace
}  // namespace testing_game
