// What the three girls do alike: swapped expression images, squashing legs and skirts.
#include <map>

#include "game/puppets/PuppetFixture.h"

namespace testing_game {
namespace {

// Runs the same checks on the three girls, mostly in a loop with a new puppet for each girl.
// Expressions are judged by the overlay's image and scale, walking by the scale of the leg or
// skirt sprites and by the number of actions on the nodes. Where markTime() is used, later at()
// calls count from it, even across several expression calls on one puppet.
class GirlPuppetTest : public PuppetFixture {};

const Who kGirls[] = {Who::Girl1, Who::Girl2, Who::Girl3};

// The caller passes the ending too: head 2 of Girl1 with "Happy.png" gives "Girl1_2_Happy.png".
std::string image(Who who, int head, const char* expression)
{
    return std::string(nameOf(who)) + "_" + std::to_string(head) + "_" + expression;
}

TEST_F(GirlPuppetTest, TalkingAlternatesTheTwoFramesThenTurnsNeutral)
{
    for (Who who : kGirls) {
        SCOPED_TRACE(nameOf(who));
        game::Puppet* p = make(who, 2, 1);
        markTime();
        p->talkingFace(1.5f);
        // Even tenths show Normal_2 and odd ones Normal_1, which is also the neutral image. The
        // last tenth, number 14, shows Normal_2, so the end at 1.5 s has to change the picture
        // itself.
        for (int tenth = 0; tenth < 15; ++tenth) {
            at(tenth * 0.1 + 0.05);
            const char* frame = tenth % 2 == 0 ? "Normal_2.png" : "Normal_1.png";
            EXPECT_EQ(p->expressionOverlay(1)->image(), image(who, 1, frame)) << "at " << tenth * 0.1 + 0.05;
            EXPECT_EQ(p->expressionOverlay(2)->image(), image(who, 2, frame));
        }
        at(1.5);
        EXPECT_TRUE(isNeutral(who, p));
        EXPECT_EQ(p->expressionOverlay(1)->numberOfRunningActions(), 0);
    }
}

TEST_F(GirlPuppetTest, NormalFaceDuringTalkingStopsOnTheNeutralFrame)
{
    game::Puppet* p = make(Who::Girl1, 1, 1);
    markTime();
    p->talkingFace(2);
    at(0.05);
    // Makes sure the frame that differs from the neutral one is up, so the change made by
    // normalFace, with no frame stepped in between, can be seen.
    ASSERT_EQ(p->expressionOverlay(1)->image(), "Girl1_1_Normal_2.png");
    p->normalFace();
    EXPECT_TRUE(isNeutral(Who::Girl1, p));
    at(0.55);
    EXPECT_TRUE(isNeutral(Who::Girl1, p));
    at(2.5);
    EXPECT_TRUE(isNeutral(Who::Girl1, p));
}

TEST_F(GirlPuppetTest, AnInterruptedHappyPulseLeavesScaleOne)
{
    for (Who who : kGirls) {
        SCOPED_TRACE(nameOf(who));
        game::Puppet* p = make(who, 2, 2);
        markTime();
        p->happyFace(0.25f);
        at(0.05);
        EXPECT_EQ(p->expressionOverlay(2)->image(), image(who, 2, "Happy.png"));
        EXPECT_GT(p->expressionOverlay(2)->scaleY(), 1.0f);
        EXPECT_EQ(p->expressionOverlay(2)->scaleX(), 1.0f);
        at(0.1);
        EXPECT_FLOAT_EQ(p->expressionOverlay(2)->scaleY(), 1.01f);
        // The pulse peaks at 1.01 after 0.1 s and is still under way when the 0.25 s run out.
        // isNeutral compares with exactly 1, so the scale has to be reset, not just left where it
        // stopped.
        at(0.25);
        EXPECT_TRUE(isNeutral(who, p)) << "the timer cut the pulse mid-way";
        at(0.6);
        EXPECT_TRUE(isNeutral(who, p));

        // The mark is still the one set before the first call, so 0.75 is 0.15 s into this second
        // pulse.
        p->happyFace(9);
        at(0.75);
        p->normalFace();
        EXPECT_TRUE(isNeutral(who, p));
    }
}

TEST_F(GirlPuppetTest, SadAndAngryFacesOfTheFirstTwoGirls)
{
    // These casts hold because make() builds exactly this class for the given Who; they are needed
    // to reach the sad and angry faces.
    auto* isabella = static_cast<game::CharacterGirl1*>(make(Who::Girl1, 1, 1));
    auto* olivia = static_cast<game::CharacterGirl2*>(make(Who::Girl2, 2, 2));
    isabella->sadFace(5);
    olivia->angryFace(1);
    EXPECT_EQ(isabella->expressionOverlay(2)->image(), "Girl1_2_Sad.png");
    EXPECT_EQ(olivia->expressionOverlay(1)->image(), "Girl2_1_Anger.png");
    wait(1);
    EXPECT_TRUE(isNeutral(Who::Girl2, olivia));
    // The sad face has four seconds left here. The angry one replaces it together with its timer,
    // so the face is neutral after one more second.
    isabella->angryFace(1);
    EXPECT_EQ(isabella->expressionOverlay(1)->image(), "Girl1_1_Anger.png");
    wait(1);
    EXPECT_TRUE(isNeutral(Who::Girl1, isabella));
}

// Every node of the puppet with the number of actions it runs.
std::map<const engine::Node*, int> actionCounts(const engine::Node* root)
{
    std::map<const engine::Node*, int> counts{{root, root->numberOfRunningActions()}};
    // A node has one parent, so no key comes up twice and merge loses nothing. The keys are plain
    // pointers and hold only while the puppet lives.
    for (const auto& child : root->children()) counts.merge(actionCounts(child.get()));
    return counts;
}

TEST_F(GirlPuppetTest, PartyWalkingTouchesOnlyTheSkirtHalves)
{
    for (Who who : kGirls) {
        SCOPED_TRACE(nameOf(who));
        game::Puppet* p = make(who, 2, 1);
        // Scaling starts the breathing and the arm sway, so it has to come before the first count;
        // otherwise those actions would be missing from it.
        p->setScaleXY(-0.34f, 0.34f);
        ASSERT_EQ(p->legL.size(), 1u);
        ASSERT_EQ(p->legR.size(), 1u);
        engine::Sprite* left = p->legL[0];
        engine::Sprite* right = p->legR[0];
        auto before = actionCounts(p);
        markTime();
        p->walking();
        auto after = actionCounts(p);
        for (const auto& [node, count] : after)
            if (node != left && node != right) {
                // A node that was not in the first count reads as 0 here, so one added by
                // walking() fails only if it runs an action.
                EXPECT_EQ(count, before[node]) << engine::describe(*node);
            }

        // A half goes down to 0.99 and back in two seconds, the right one a second after the left.
        // At 1.5 s they meet at 0.995, one rising and the other sinking; 3.0 s repeats 1.0 s.
        const struct {
            double t;
            float leftY, rightY;
        } kPoses[] = {{0.5, 0.995f, 1.0f}, {1.0, 0.99f, 1.0f}, {1.5, 0.995f, 0.995f}, {2.0, 1.0f, 0.99f}, {3.0, 0.99f, 1.0f}};
        for (const auto& pose : kPoses) {
            at(pose.t);
            EXPECT_NEAR(left->scaleY(), pose.leftY, 1e-6) << "at " << pose.t;
            EXPECT_NEAR(right->scaleY(), pose.rightY, 1e-6) << "at " << pose.t;
            EXPECT_EQ(left->scaleX(), 1.0f);
            EXPECT_EQ(right->scaleX(), 1.0f);
            EXPECT_EQ(left->rotation(), 0.0f);
        }
        EXPECT_NE(p->handL[0]->rotation(), 0.0f) << "the arms keep swaying";

        // This is 1.5 s into the second round, so both halves are away from 1 and have to be
        // brought back within a second.
        at(3.5);
        p->stopWalking();
        for (const auto& [node, count] : actionCounts(p))
            if (node != left && node != right) {
                EXPECT_EQ(count, after[node]) << engine::describe(*node);
            }
        at(4.5);
        EXPECT_EQ(left->scaleY(), 1.0f);
        EXPECT_EQ(right->scaleY(), 1.0f);
        EXPECT_EQ(left->numberOfRunningActions(), 0);
    }
}

TEST_F(GirlPuppetTest, SchoolWalkingSquashesEachLegInTurn)
{
    game::Puppet* p = make(Who::Girl2, 1, 1);
    ASSERT_EQ(p->legL.size(), 3u);
    markTime();
    p->walking();
    // Segments of one leg keep different times: at 0.5 s legL[1] is already fully squashed at 0.9
    // while legL[0] is half-way at 0.95. legR[0] follows legL[0] one second later.
    at(0.5);
    EXPECT_FLOAT_EQ(p->legL[1]->scaleY(), 0.9f);
    EXPECT_FLOAT_EQ(p->legR[1]->scaleY(), 1.0f);
    EXPECT_FLOAT_EQ(p->legL[0]->scaleY(), 0.95f);
    at(1.0);
    EXPECT_FLOAT_EQ(p->legL[0]->scaleY(), 0.9f);
    EXPECT_FLOAT_EQ(p->legR[0]->scaleY(), 1.0f);
    EXPECT_FLOAT_EQ(p->legL[2]->scaleY(), 1.0f);
    EXPECT_FLOAT_EQ(p->legR[2]->scaleY(), 0.9f);
    at(2.0);
    EXPECT_FLOAT_EQ(p->legL[0]->scaleY(), 1.0f);
    EXPECT_FLOAT_EQ(p->legR[0]->scaleY(), 0.9f);
    at(2.25);
    p->stopWalking();
    at(3.25);
    for (auto* leg : {&p->legL, &p->legR})
        for (auto* s : *leg) {
            EXPECT_EQ(s->scaleX(), 1.0f);
            EXPECT_EQ(s->scaleY(), 1.0f);
        }
}

TEST_F(GirlPuppetTest, EyesLookLeftThenRightEveryTenSeconds)
{
    for (Who who : kGirls) {
        SCOPED_TRACE(nameOf(who));
        game::Puppet* p = make(who, 2, 1);
        markTime();
        const engine::Vec2 rest = p->eyeBallOf(1)->position();
        // A round takes 9.9 s: the look to the left at 4.0 comes again at 13.9, after the one to
        // the right at 9.7.
        const struct {
            double t;
            float dx;
        } kLooks[] = {{3.5, 0}, {4.0, -3}, {4.2, 0}, {9.2, 0}, {9.7, 3}, {9.9, 0}, {13.9, -3}};
        for (const auto& look : kLooks) {
            at(look.t);
            EXPECT_NEAR(p->eyeBallOf(1)->position().x - rest.x, look.dx, 1e-4) << "at " << look.t;
            EXPECT_NEAR(p->eyeBallOf(1)->position().y, rest.y, 1e-4);
        }
        EXPECT_LE(p->head(1)->rotation(), 0.0f);
        EXPECT_GE(p->head(1)->rotation(), -1.0f);
    }
}

}  // namespace
}  // namespace testing_game
