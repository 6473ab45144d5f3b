// The mechanism the four characters share: head swap, expression timer, scaling, limbs.
#include <cmath>

#include "engine/Random.h"
#include "game/puppets/PuppetFixture.h"

namespace testing_game {
namespace {

// Checks what the girls and the boy have in common, mostly by running one scenario over the whole
// cast table. A test makes a puppet on the stage, calls it, steps the clock and reads the sprites.
// Several independent actions run at once on different nodes: the head swap on the puppet itself,
// the expression timer on its shadow, breathing on the body and the sway on the arms. Many tests
// make sure that starting or stopping one of them leaves the others alone and that a second call
// replaces the first.
struct Cast {
    Who who;
    int outfit;
};

// Girl3 has one row because her createCharacter takes no outfit; the 2 given for her only ends up
// in the label.
const Cast kEveryone[] = {{Who::Girl1, 1}, {Who::Girl1, 2}, {Who::Girl2, 1}, {Who::Girl2, 2},
                          {Who::Girl3, 2}, {Who::Boy, 1},   {Who::Boy, 2}};

std::string label(const Cast& c) { return std::string(nameOf(c.who)) + " outfit " + std::to_string(c.outfit); }

class PuppetTest : public PuppetFixture {};

TEST_F(PuppetTest, GlancesOneSecondThenRestsFiveToEightSeconds)
{
    for (const Cast& c : kEveryone) {
        for (int variant : {1, 2, 3}) {
            SCOPED_TRACE(label(c) + " faceVariant " + std::to_string(variant));
            restart();
            // Draws the rest time in advance, from a generator expected to match the one in the
            // new runtime. That is why restart() comes first for each case: earlier puppets would
            // have used up some of the numbers.
            engine::Random same(1);
            game::Puppet* p = make(c.who, c.outfit, variant);
            markTime();
            // Variant 1 rests on head 1 and glances with head 2; variants 2 and 3 do it the other
            // way round.
            engine::Sprite* resting = p->head(variant == 1 ? 1 : 2);
            engine::Sprite* glance = p->head(variant == 1 ? 2 : 1);
            at(59.0 / 60);
            EXPECT_TRUE(glance->isVisible());
            EXPECT_FALSE(resting->isVisible());
            at(1.0);
            EXPECT_TRUE(resting->isVisible());
            EXPECT_FALSE(glance->isVisible());

            const float rest = same.range(5.0f, 8.0f);
            ASSERT_GE(rest, 5.0f);
            ASSERT_LT(rest, 8.0f);
            // The rest ends on the first whole frame at or after its time: 6.01 s is 360.6 frames
            // and gives 361. The small subtraction keeps a rounding error just above a whole
            // number from adding a frame.
            const long restFrames = long(std::ceil(rest * 60.0 - 1e-6));
            at(1.0 + (restFrames - 1) / 60.0);
            EXPECT_TRUE(resting->isVisible());
            at(1.0 + restFrames / 60.0);
            EXPECT_TRUE(glance->isVisible());
            EXPECT_FALSE(resting->isVisible());
            at(2.0 + restFrames / 60.0);
            EXPECT_TRUE(resting->isVisible());
        }
    }
}

TEST_F(PuppetTest, StoppingThePuppetNodeEndsTheHeadSwapUntilFaceRotate)
{
    game::Puppet* p = make(Who::Girl1, 1, 1);
    // The head swap is an action of the puppet node, so this ends it during the opening glance,
    // and head 2 stays up.
    p->stopAllActions();
    wait(10);
    EXPECT_TRUE(p->head(2)->isVisible()) << "stuck on the glance head";
    // Puts the resting head back within the call, before any frame is stepped.
    p->faceRotate();
    EXPECT_TRUE(p->head(1)->isVisible());
    EXPECT_FALSE(p->head(2)->isVisible());
    wait(8.05);
    EXPECT_TRUE(p->head(2)->isVisible()) << "the swap runs again";
}

TEST_F(PuppetTest, LatestExpressionWinsAndCountsFromItsOwnCall)
{
    for (const Cast& c : kEveryone) {
        SCOPED_TRACE(label(c));
        game::Puppet* p = make(c.who, c.outfit, 1);
        const std::string thinking = std::string(nameOf(c.who)) + "_1_Thinking.png";
        markTime();
        p->happyFace(3);
        at(1.0);
        p->thinkingFace(4);
        EXPECT_EQ(p->expressionOverlay(1)->image(), thinking);
        EXPECT_EQ(p->expressionOverlay(2)->image(), std::string(nameOf(c.who)) + "_2_Thinking.png");
        // The happy face would have ended at 3.0, while the thinking one, called at 1.0 for four
        // seconds, lasts until 5.0. For the boy only the opacity can tell here, since his neutral
        // image is the thinking one.
        at(3.05);
        EXPECT_FALSE(isNeutral(c.who, p)) << "the older timer came back";
        // This is frame 299, the last one before the end.
        at(5.0 - 1.0 / 60);
        EXPECT_FALSE(isNeutral(c.who, p));
        at(5.0);
        EXPECT_TRUE(isNeutral(c.who, p));
        EXPECT_EQ(p->expressionOverlay(1)->numberOfRunningActions(), 0);
    }
}

TEST_F(PuppetTest, AShorterLaterExpressionEndsEarlyAndLeavesNoStrayReturn)
{
    game::Puppet* p = make(Who::Girl1, 2, 2);
    markTime();
    p->happyFace(5);
    at(1.0);
    p->thinkingFace(1);
    at(2.0);
    EXPECT_TRUE(isNeutral(Who::Girl1, p));
    at(2.5);
    p->happyFace(10);
    // The first call's timer would have struck at 5.0, in the middle of this second happy face,
    // which runs from 2.5 to 12.5.
    at(5.05);
    EXPECT_EQ(p->expressionOverlay(1)->image(), "Girl1_1_Happy.png");
    at(12.5);
    EXPECT_TRUE(isNeutral(Who::Girl1, p));
}

TEST_F(PuppetTest, NormalFaceCancelsThePendingTimer)
{
    game::Puppet* p = make(Who::Girl2, 1, 2);
    p->thinkingFace(1);
    wait(0.5);
    p->normalFace();
    EXPECT_TRUE(isNeutral(Who::Girl2, p));
    // The shadow carries the expression timer, so a count of zero means that the timer is gone and
    // not merely ignored.
    EXPECT_EQ(p->dropShadow->numberOfRunningActions(), 0);
    p->thinkingFace(5);
    // The clock is now at 1.5 s. A surviving first timer would have struck at 1.0 and cleared the
    // new face.
    wait(1);
    EXPECT_FALSE(isNeutral(Who::Girl2, p));
}

TEST_F(PuppetTest, HidingTheShadowKeepsTheExpressionTimer)
{
    game::Puppet* p = make(Who::Boy, 2, 1);
    // Opacity does not touch actions, so the timer on the shadow goes on. Stopping the shadow's
    // actions instead would leave the expression up.
    p->dropShadow->setOpacity(0);
    p->thinkingFace(1);
    wait(1);
    EXPECT_TRUE(isNeutral(Who::Boy, p));
}

TEST_F(PuppetTest, MirrorsAboutTheFeet)
{
    for (const Cast& c : kEveryone) {
        SCOPED_TRACE(label(c));
        game::Puppet* p = make(c.who, c.outfit, 1);
        p->setPosition(400, 100);
        engine::Sprite* dress = p->body();
        const engine::Vec2 foot = dress->anchorPointInPoints();
        p->setScaleXY(0.25f, 0.25f);
        // Takes one corner of the shadow in world space. After mirroring it has to be as far left
        // of x = 400 as it was right of it: 430 would become 370.
        const engine::Vec2 shadowRight = p->dropShadow->convertToWorldSpace({0, 0});
        p->setScaleXY(-0.25f, 0.25f);
        const engine::Vec2 feet = dress->convertToWorldSpace(foot);
        EXPECT_NEAR(feet.x, 400, 1e-3);
        EXPECT_NEAR(feet.y, 100, 1e-3);
        const engine::Vec2 shadowCentre = p->dropShadow->convertToWorldSpace(
            {p->dropShadow->contentSize().width / 2, p->dropShadow->contentSize().height / 2});
        const engine::Vec2 shadowLeft = p->dropShadow->convertToWorldSpace({0, 0});
        EXPECT_NEAR(shadowLeft.x - 400, -(shadowRight.x - 400), 1e-3);
        EXPECT_NEAR(shadowLeft.y, shadowRight.y, 1e-3);
        EXPECT_GE(shadowCentre.y, 100 - 1e-3) << "the shadow lies at or above the feet";

        // Breathing changes the height only and works about the anchor at the feet, so the sign of
        // the x scale and the place of the feet must both survive it.
        wait(0.25);
        EXPECT_EQ(dress->scaleX(), -0.25f) << "breathing keeps the mirror";
        EXPECT_GT(dress->scaleY(), 0.25f);
        EXPECT_LE(dress->scaleY(), float(0.25 + 0.002));
        const engine::Vec2 stillFeet = dress->convertToWorldSpace(foot);
        EXPECT_NEAR(stillFeet.x, 400, 1e-3);
        EXPECT_NEAR(stillFeet.y, 100, 1e-3);
    }
}

TEST_F(PuppetTest, BreathingFollowsItsFourSteps)
{
    game::Puppet* p = make(Who::Girl1, 1, 1);
    markTime();
    p->setScaleXY(0.5f, 0.5f);
    // Breathing adds a fixed 0.002 to the scale, whatever its size. The sum is made in double and
    // then narrowed, to land on the float that is expected.
    const float up = float(0.5 + 0.002);
    // Up in 0.5 s, then down, up and down in a second each, which makes a round of 3.5 s. The row
    // at 4.0 is the first step of the second round.
    const struct {
        double t;
        float sy;
    } kSteps[] = {{0.5, up}, {1.5, 0.5f}, {2.5, up}, {3.5, 0.5f}, {4.0, up}};
    for (const auto& step : kSteps) {
        at(step.t);
        EXPECT_FLOAT_EQ(p->body()->scaleY(), step.sy) << "at " << step.t;
        EXPECT_EQ(p->body()->scaleX(), 0.5f);
    }
}

TEST_F(PuppetTest, AnimatedScalingSuspendsBreathingThenBreathesAboutTheNewScale)
{
    game::Puppet* p = make(Who::Boy, 1, 1);
    p->setScaleXY(0.25f, 0.25f);
    markTime();
    p->setScaleToActionXY(0.7f, 0.7f, 2.0f);
    // Half-way from 0.25 to 0.7 is 0.475. Breathing would show as a difference between the y and
    // the x scale.
    at(1.0);
    EXPECT_NEAR(p->body()->scaleX(), 0.475f, 1e-5);
    EXPECT_NEAR(p->body()->scaleY(), 0.475f, 1e-5) << "no breathing during the scaling";
    at(2.0);
    EXPECT_FLOAT_EQ(p->body()->scaleX(), 0.7f);
    EXPECT_FLOAT_EQ(p->body()->scaleY(), 0.7f);
    // Breathing starts anew when the scaling ends at 2.0, so its first peak is at 2.5, around 0.7
    // and no longer around 0.25.
    at(2.5);
    EXPECT_FLOAT_EQ(p->body()->scaleY(), float(0.7 + 0.002));
    at(3.5);
    EXPECT_FLOAT_EQ(p->body()->scaleY(), 0.7f);
    EXPECT_FLOAT_EQ(p->body()->scaleX(), 0.7f);
}

TEST_F(PuppetTest, ArmsSwayAboutTheirRestAngle)
{
    // Angles by segment, from the shoulder outwards, with the right arm opposite to the left. The
    // boy has two segments and uses the first two values.
    const float kGirlL[] = {1, -2, 2}, kGirlR[] = {-1, 2, -2};
    for (const Cast& c : kEveryone) {
        SCOPED_TRACE(label(c));
        game::Puppet* p = make(c.who, c.outfit, 1);
        markTime();
        p->setScaleXY(1, 1);
        ASSERT_EQ(p->handL.size(), c.who == Who::Boy ? 2u : 3u);
        at(0.5);
        for (std::size_t i = 0; i < p->handL.size(); ++i) {
            EXPECT_FLOAT_EQ(p->handL[i]->rotation(), kGirlL[i]);
            EXPECT_FLOAT_EQ(p->handR[i]->rotation(), kGirlR[i]);
        }
        at(1.5);
        for (auto* s : p->handL) EXPECT_NEAR(s->rotation(), 0, 1e-4);
    }
}

TEST_F(PuppetTest, ScalingAgainRestartsTheSwayInsteadOfStackingIt)
{
    game::Puppet* p = make(Who::Girl2, 2, 1);
    p->setScaleXY(0.3f, 0.3f);
    wait(0.7);
    p->setScaleXY(-0.3f, 0.3f);
    p->setScaleToActionXY(0.5f, 0.5f, 0.4f);
    wait(1);
    // Three scaling calls have been made by now. One action per segment shows that each call
    // removed the sway of the one before.
    for (auto* arm : {&p->handL, &p->handR})
        for (auto* s : *arm) EXPECT_EQ(s->numberOfRunningActions(), 1);
    // A posed segment gets its sway back.
    p->handL[1]->stopAllActions();
    // The sway must not take this angle as its new middle: half a second after the scaling the
    // segment is at -2, as if it had started from 0.
    p->handL[1]->setRotation(40);
    p->setScaleXY(0.3f, 0.3f);
    wait(0.5);
    EXPECT_FLOAT_EQ(p->handL[1]->rotation(), -2);
}

TEST_F(PuppetTest, WalkingAgainDoesNotStackLegLoops)
{
    for (const Cast& c : kEveryone) {
        SCOPED_TRACE(label(c));
        game::Puppet* p = make(c.who, c.outfit, 1);
        p->walking();
        wait(0.4);
        p->walking();
        for (auto* leg : {&p->legL, &p->legR})
            for (auto* s : *leg) EXPECT_EQ(s->numberOfRunningActions(), 1);
    }
}

TEST_F(PuppetTest, BodyTreeDrawsInCreationOrder)
{
    struct Case {
        Cast cast;
        std::vector<std::string> dressChildren;
    };
    // The lists run from back to front. Only first limb segments appear, because a further segment
    // is a child of the one before it. In the party outfit the two equal dress images stand where
    // the legs would be.
    const Case kCases[] = {
        {{Who::Girl1, 1},
         {"Girl1_Dress1.png", "Girl1_HandL_1.png", "Girl1_LegL_1.png", "Girl1_LegR_1.png", "Girl1_HandR_1.png",
          "dropShadow.png", "Girl1_1_Face.png", "Girl1_2_Face.png"}},
        {{Who::Girl2, 2},
         {"Girl2_PartyDressUp1.png", "Girl2_HandL_1.png", "Girl2_PartyDress.png", "Girl2_PartyDress.png",
          "Girl2_HandR_1.png", "dropShadow.png", "Girl2_1_Face.png", "Girl2_2_Face.png"}},
        {{Who::Boy, 2},
         {"Boy_2_Leg_R_1.png", "Boy_2_Hand_R_1.png", "Boy_2_Leg_L_1.png", "Boy_2_Hand_L_1.png", "dropShadow.png",
          "Boy_1_Face.png", "Boy_2_Face.png"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(label(c.cast));
        game::Puppet* p = make(c.cast.who, c.cast.outfit, 1);
        std::vector<std::string> images;
        for (const auto& child : p->body()->children())
            images.push_back(static_cast<engine::Sprite*>(child.get())->image());
        EXPECT_EQ(images, c.dressChildren);
        EXPECT_EQ(p->legL[0]->parent(), p->body());
        for (std::size_t i = 1; i < p->handL.size(); ++i) EXPECT_EQ(p->handL[i]->parent(), p->handL[i - 1]);
    }
}

TEST_F(PuppetTest, HeadPartsLieBehindAndInFrontOfTheHead)
{
    // Eye white and eyeball behind the head image; the girls' hair over the overlay, the boy's overlay over the hair.
    for (Cast c : {Cast{Who::Girl3, 2}, Cast{Who::Boy, 1}}) {
        SCOPED_TRACE(label(c));
        game::Puppet* p = make(c.who, c.outfit, 1);
        std::vector<std::pair<std::string, int>> parts;
        // Among children with the same z order, the position in this list decides which one lies
        // on top, so the order is compared along with the numbers.
        for (const auto& child : p->head(1)->children())
            parts.emplace_back(static_cast<engine::Sprite*>(child.get())->image(), child->localZOrder());
        const std::string n = std::string(nameOf(c.who)) + "_1_";
        const std::pair<std::string, int> overlay{neutralImage(c.who, 1), 0}, hair{n + "Hair.png", 0};
        std::vector<std::pair<std::string, int>> expected{{n + "EyeWhite.png", -1}, {n + "EyeBall.png", -1}};
        if (c.who == Who::Boy) {
            expected.push_back(hair);
            expected.push_back(overlay);
        } else {
            expected.push_back(overlay);
            expected.push_back(hair);
        }
        EXPECT_EQ(parts, expected);
    }
}

TEST_F(PuppetTest, AnOutfitTheCharacterLacksLeavesAnInertPuppet)
{
    // Girl1 has no outfit 3, so there is no body, shadow or limb. The calls below must all cope
    // with that, and the log must hold at least one problem.
    game::Puppet* p = make(Who::Girl1, 3, 1);
    EXPECT_EQ(p->body(), nullptr);
    EXPECT_EQ(p->dropShadow, nullptr);
    EXPECT_TRUE(p->handL.empty());
    p->setScaleXY(-0.25f, 0.25f);
    p->setScaleToActionXY(1, 1, 1);
    p->walking();
    p->stopWalking();
    p->happyFace(1);
    p->normalFace();
    p->faceRotate();
    wait(2);
    EXPECT_FALSE(log_->problems.empty());
}

TEST_F(PuppetTest, APuppetDroppedWithPendingTimersLeavesNothingBehind)
{
    const long before = engine::Node::liveCount();
    {
        engine::Ref<game::CharacterBoy> boy = game::CharacterBoy::create(ctx());
        boy->createCharacter(1, 1);
        boy->setScaleToActionXY(1, 1, 5);
        boy->talkingFace(5);
        // Keeps the node with the expression timer alive after its puppet has gone, so the timer's
        // end must not reach for the puppet. The block releases this reference before the nodes
        // are counted.
        engine::Ref<engine::Sprite> kept(boy->dropShadow);
        stage_->addChild(boy);
        wait(0.5);
        boy->removeFromParent();
        boy = nullptr;
        // Longer than the five seconds of both the scaling and the talking, so whatever was still
        // pending would have come due.
        wait(6);
    }
    EXPECT_EQ(engine::Node::liveCount(), before);
}

}  // namespace
}  // namespace testing_game
