// The boy's own behaviour: appearing overlays, turning legs, his tilted first head.
#include "game/puppets/PuppetFixture.h"

namespace testing_game {
namespace {

// Checks how the boy's overlay opacity, leg angles and head tilt change over time. A test gets its
// puppet from boy(), which also sets the mark that at() counts from, then starts an expression or
// a walk and reads the nodes at chosen moments. Moments have to be asked for in rising order,
// because at() only steps forward and does nothing for a time already passed.
class CharacterBoyTest : public PuppetFixture {
protected:
    game::Puppet* boy(int outfit = 1)
    {
        game::Puppet* p = make(Who::Boy, outfit, 1);
        markTime();
        return p;
    }
    // Opacity of both overlays, which always agree.
    int shown(const game::Puppet* p)
    {
        EXPECT_EQ(p->expressionOverlay(1)->opacity(), p->expressionOverlay(2)->opacity());
        return p->expressionOverlay(1)->opacity();
    }
};

TEST_F(CharacterBoyTest, TalkingFlickersEveryTenthOfASecond)
{
    game::Puppet* p = boy();
    EXPECT_EQ(shown(p), 0);
    p->talkingFace(2);
    EXPECT_EQ(p->expressionOverlay(1)->image(), "Boy_1_Normal.png");
    EXPECT_EQ(p->expressionOverlay(2)->image(), "Boy_2_Normal.png");
    // Samples lie in the middle of a tenth, so the exact frame of a switch does not matter: 0.05 s
    // is frame 3 and hidden, 0.15 s is frame 9 and shown.
    for (int tenth = 0; tenth < 20; ++tenth) {
        at(tenth * 0.1 + 0.05);
        EXPECT_EQ(shown(p), tenth % 2 == 0 ? 0 : 255) << "at " << tenth * 0.1 + 0.05;
    }
    at(2.0);
    EXPECT_EQ(shown(p), 0);
    // Opacity 0 alone would not prove the end, as the flicker passes through it too; the image
    // must also be back at the neutral one.
    EXPECT_TRUE(isNeutral(Who::Boy, p));
}

TEST_F(CharacterBoyTest, HappyShowsForThreeSecondsWithATenthOffBetween)
{
    game::Puppet* p = boy(2);
    p->happyFace(5);
    EXPECT_EQ(p->expressionOverlay(1)->image(), "Boy_1_Happy.png");
    // One round is 0.1 s off and 3 s on, so the second round is off from 3.1 to 3.2. A loop that
    // outlived the five seconds would still show 255 at 6.0.
    const struct {
        double t;
        int opacity;
    } kMoments[] = {{0.05, 0}, {0.1, 255}, {3.05, 255}, {3.1, 0}, {3.15, 0}, {3.2, 255}, {4.95, 255}, {5.0, 0}, {6.0, 0}};
    for (const auto& m : kMoments) {
        at(m.t);
        EXPECT_EQ(shown(p), m.opacity) << "at " << m.t;
    }
    EXPECT_TRUE(isNeutral(Who::Boy, p));
}

TEST_F(CharacterBoyTest, ThinkingDuringTalkingStopsTheFlicker)
{
    game::Puppet* p = boy();
    p->talkingFace(5);
    at(0.25);
    ASSERT_EQ(shown(p), 0);
    p->thinkingFace(3);
    EXPECT_EQ(shown(p), 255);
    EXPECT_EQ(p->expressionOverlay(1)->image(), "Boy_1_Thinking.png");
    // The new expression counts from 0.25 and ends at 3.25. The bound 3.24 keeps the summed-up
    // steps from reaching that frame.
    for (double t = 0.3; t < 3.24; t += 0.05) {
        at(t);
        ASSERT_EQ(shown(p), 255) << "at " << t;
    }
    at(3.25);
    EXPECT_EQ(shown(p), 0);
}

TEST_F(CharacterBoyTest, LegsTurnInStepOverSixTenths)
{
    struct Pose {
        double t;
        float legL0, legL1, legR0, legR1, legL1ScaleY;
    };
    // A round takes 0.6 s and only the first starts from rest. In outfit 2, legL[0] is at -5 after
    // 0.15 s, half-way from 0 to -10, but at -6 after 0.75 s, half-way from -2 to -10.
    const struct {
        int outfit;
        std::vector<Pose> poses;
    } kOutfits[] = {
        {1, {{0.15, -1.5f, 10, 1.5f, -10, 1}, {0.3, -3, -10, 3, 10, 1}, {0.6, 3, 20, -3, -20, 1}, {1.2, 3, 20, -3, -20, 1}}},
        {2, {{0.15, -5, 5, 1.5f, -5, 0.9f}, {0.3, -10, 0, 3, 5, 1}, {0.6, -2, 0, -10, -5, 1}, {0.75, -6, 5, -3.5f, -5, 0.9f}}},
    };
    for (const auto& outfit : kOutfits) {
        SCOPED_TRACE("outfit " + std::to_string(outfit.outfit));
        game::Puppet* p = boy(outfit.outfit);
        p->walking();
        for (const Pose& pose : outfit.poses) {
            at(pose.t);
            SCOPED_TRACE("at " + std::to_string(pose.t));
            EXPECT_NEAR(p->legL[0]->rotation(), pose.legL0, 1e-3);
            EXPECT_NEAR(p->legL[1]->rotation(), pose.legL1, 1e-3);
            EXPECT_NEAR(p->legR[0]->rotation(), pose.legR0, 1e-3);
            EXPECT_NEAR(p->legR[1]->rotation(), pose.legR1, 1e-3);
            EXPECT_NEAR(p->legL[1]->scaleY(), pose.legL1ScaleY, 1e-5);
        }
    }
}

TEST_F(CharacterBoyTest, StopWalkingTurnsEveryLegSegmentToZeroInThreeTenths)
{
    for (int outfit : {1, 2}) {
        SCOPED_TRACE("outfit " + std::to_string(outfit));
        game::Puppet* p = boy(outfit);
        p->walking();
        at(0.4);
        p->stopWalking();
        at(0.55);
        // One turned segment is enough here; it shows that the legs swing back rather than jump to
        // zero.
        bool anyTurned = false;
        for (auto* leg : {&p->legL, &p->legR})
            for (auto* s : *leg) anyTurned |= s->rotation() != 0.0f;
        EXPECT_TRUE(anyTurned) << "half-way back";
        at(0.7);
        for (auto* leg : {&p->legL, &p->legR})
            for (auto* s : *leg) {
                EXPECT_EQ(s->rotation(), 0.0f);
                EXPECT_EQ(s->numberOfRunningActions(), 0);
            }
    }
}

TEST_F(CharacterBoyTest, FirstHeadNodsTiltedAndLooksDiagonally)
{
    game::Puppet* p = boy();
    const engine::Vec2 eye1 = p->eyeBallOf(1)->position(), eye2 = p->eyeBallOf(2)->position();
    // Steps of 0.25 add up exactly in binary, so the loop does reach 4.0, the moment at which the
    // eye offsets below hold.
    for (double t = 1.0; t <= 4.0; t += 0.25) {
        at(t);
        EXPECT_GE(p->head(1)->rotation(), -10.0f - 1e-4f);
        EXPECT_LE(p->head(1)->rotation(), -9.0f + 1e-4f);
        EXPECT_GE(p->head(2)->rotation(), -1.0f - 1e-4f);
        EXPECT_LE(p->head(2)->rotation(), 1e-4f);
    }
    EXPECT_NEAR(p->eyeBallOf(1)->position().x - eye1.x, -3, 1e-4);
    EXPECT_NEAR(p->eyeBallOf(1)->position().y - eye1.y, 1, 1e-4);
    EXPECT_NEAR(p->eyeBallOf(2)->position().x - eye2.x, -3, 1e-4);
    EXPECT_NEAR(p->eyeBallOf(2)->position().y - eye2.y, 0, 1e-4);
}

}  // namespace
}  // namespace testing_game
