// Sequences, spawns and repeats over the one stepping protocol: no time is lost between
// parts, instant parts fire exactly once on the frame their time comes, and structural
// changes made from inside a step are safe.
#include <vector>

#include "engine/Actions.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

using namespace engine;
using A = Ref<Action>;

// Counts engine frames alongside the engine, so a test can state on which frame a callback ran.
// Tests use step where whole frames matter and call stepFrame directly to feed one uneven stretch
// of time; the latter leaves the counter alone.
class CompositeActions : public EngineFixture {
protected:
    // Frames on which the callback ran, counted from the start of the test.
    std::vector<int> fired;
    int frame = 0;

    A recordFrame() { return act::call([this] { fired.push_back(frame); }); }
    void step(int n)
    {
        for (int i = 0; i < n; ++i) {
            // Counted before the engine runs, so a callback in the first frame records 1, not 0.
            ++frame;
            frames(1);
        }
    }
};

TEST_F(CompositeActions, SequenceCarriesLeftoverTimeIntoTheNextAction)
{
    auto n = node();
    n->runAction(act::seq({act::moveBy(0.5, {50, 0}), act::moveBy(0.5, {0, 50})}));
    // The first move uses 0.5 s and hands 0.25 s to the second, which is half of its length: y =
    // 25.
    director().stepFrame(0.75);
    EXPECT_NEAR(n->position().x, 50, 1e-4);
    EXPECT_NEAR(n->position().y, 25, 1e-4);
    director().stepFrame(0.25);
    EXPECT_NEAR(n->position().y, 50, 1e-4);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(CompositeActions, OneLongFrameRunsAWholeSequenceInOrder)
{
    auto n = node();
    std::vector<int> order;
    n->runAction(act::seq({act::delay(0.1), act::call([&] { order.push_back(1); }), act::delay(0.2),
                           act::call([&] { order.push_back(2); }), act::moveTo(0.3, {9, 9}),
                           act::call([&] { order.push_back(3); })}));
    // The frame is far longer than the 0.6 s of the sequence, so the three callbacks and the move
    // must all finish within one step, in the order listed.
    director().stepFrame(5.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(n->position(), Vec2(9, 9));
}

struct DueCase {
    double delay;
    int frame;
};

// Runs the same test for each pair of a delay and the frame on which it must be over.
class CallbackDue : public CompositeActions, public ::testing::WithParamInterface<DueCase> {};

TEST_P(CallbackDue, FiresOnTheFrameItsTimeComesExactlyOnce)
{
    auto n = node();
    n->runAction(act::seq({act::delay(GetParam().delay), recordFrame()}));
    // The 120 frames beyond the due one give a callback that fires twice time to show itself.
    step(GetParam().frame + 120);
    EXPECT_EQ(fired, (std::vector<int>{GetParam().frame}));
}

INSTANTIATE_TEST_SUITE_P(Engine, CallbackDue,
                         ::testing::Values(DueCase{0, 1}, DueCase{1.0 / 60, 1}, DueCase{0.1, 6}, DueCase{0.5, 30},
                                           DueCase{1.0, 60}, DueCase{1.8 / 28 * 29, 112}, DueCase{2.0, 120},
                                           DueCase{10.0, 600}));

TEST_F(CompositeActions, CallbacksSpreadOverASequenceFireOncePerFrameTheyAreDue)
{
    // The typewriter: one delay-then-callback per letter, each due one interval later.
    auto n = node();
    const double interval = 0.05;
    // Ten separate sequences run side by side on one node. 0.05 s is three frames, so the letters
    // fall due on frames 3, 6 and so on up to 30.
    for (int i = 1; i <= 10; ++i) n->runAction(act::seq({act::delay(interval * i), recordFrame()}));
    step(60);
    EXPECT_EQ(fired, (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30}));
}

TEST_F(CompositeActions, SpawnLastsAsLongAsItsLongestPart)
{
    auto n = node();
    n->runAction(act::seq({act::spawn({act::moveBy(0.5, {10, 0}), act::scaleTo(1, 2)}), recordFrame()}));
    // After 30 frames the move is complete and the scaling from 1 to 2 is half done, hence 1.5.
    // The callback waits for the longer part and comes on frame 60.
    step(30);
    EXPECT_NEAR(n->position().x, 10, 1e-4);
    EXPECT_NEAR(n->scale(), 1.5, 1e-4);
    step(40);
    EXPECT_EQ(fired, (std::vector<int>{60}));
}

TEST_F(CompositeActions, SpawnHandsOnTheTimeItsLongestPartLeft)
{
    auto n = node();
    n->runAction(act::seq({act::spawn({act::delay(0.25), act::delay(0.5)}), act::moveBy(1, {100, 0})}));
    // 0.75 s less the longer delay of 0.5 s leaves 0.25 s, so x = 25. Passing on what the shorter
    // delay left would give 50.
    director().stepFrame(0.75);
    EXPECT_NEAR(n->position().x, 25, 1e-4);
}

TEST_F(CompositeActions, RepeatRunsItsBodyNTimesAndHandsOnTheRest)
{
    auto n = node();
    int calls = 0;
    n->runAction(act::seq({act::repeat(act::seq({act::delay(1), act::call([&] { ++calls; })}), 2),
                           act::moveBy(1, {100, 0})}));
    // Two rounds take 2 s and the remaining 0.5 s goes to the move, so x = 50.
    director().stepFrame(2.5);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(n->position().x, 50, 1e-4);
}

TEST_F(CompositeActions, RepeatOfAZeroLengthBodyRunsItNTimesInOneFrame)
{
    auto n = node();
    n->runAction(act::repeat(recordFrame(), 3));
    step(5);
    EXPECT_EQ(fired, (std::vector<int>{1, 1, 1}));
}

TEST_F(CompositeActions, RepeatForeverOfAZeroLengthBodyRunsOncePerFrame)
{
    auto n = node();
    // No part of this body uses up time, so repeating until the frame's time is spent would never
    // end. One round per frame is the rule that prevents it.
    n->runAction(act::forever(act::seq({recordFrame(), act::delay(0), act::place({1, 1})})));
    step(4);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(n->numberOfRunningActions(), 1);
}

TEST_F(CompositeActions, RepeatForeverCatchesUpInALongFrame)
{
    auto n = node();
    int calls = 0;
    n->runAction(act::forever(act::seq({act::delay(0.25), act::call([&] { ++calls; })})));
    // 1.0 s holds four rounds of 0.25 s. The next 0.2 s is not enough for a fifth, but it is
    // remembered: 0.05 s more completes it.
    director().stepFrame(1.0);
    EXPECT_EQ(calls, 4);
    director().stepFrame(0.2);
    EXPECT_EQ(calls, 4);
    director().stepFrame(0.05);
    EXPECT_EQ(calls, 5);
}

TEST_F(CompositeActions, RepeatForeverPulsesWithoutDrift)
{
    // The ending button: 0.3 s to 0.9, 0.3 s to 1.0, for ever.
    auto n = node();
    n->setScale(0);
    n->runAction(act::forever(act::seq({act::scaleTo(0.3, 0.9f), act::scaleTo(0.3, 1.0f)})));
    step(18);
    EXPECT_FLOAT_EQ(n->scale(), 0.9f);
    step(18);
    EXPECT_FLOAT_EQ(n->scale(), 1.0f);
    // Each half pulse is 18 frames. Together with the 36 already run, this makes 100 full pulses
    // and one half, so the scale should be back at 0.9; time lost at each turn would have added up
    // by now.
    step(36 * 99 + 18);
    EXPECT_NEAR(n->scale(), 0.9f, 1e-5);
}

TEST_F(CompositeActions, StoppingAllActionsFromACallbackEndsTheSequenceThere)
{
    auto n = node();
    Node* raw = n.get();
    bool after = false;
    n->runAction(act::seq({act::call([raw] { raw->stopAllActions(); }), act::call([&] { after = true; })}));
    // The second action belongs to the same node and is stopped by the callback too. x stays
    // exactly 0, so it does not get even its first step.
    n->runAction(act::moveBy(1, {60, 0}));
    step(2);
    EXPECT_FALSE(after);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    EXPECT_EQ(n->position().x, 0);
}

TEST_F(CompositeActions, ACallbackMayStopAnotherNodesActionBeforeItSteps)
{
    auto first = node();
    auto second = node();
    Node* other = second.get();
    // The move is started before the callback is, yet x must stay 0: the callback has to take
    // effect before the move's first step in that frame.
    second->runAction(act::moveBy(1, {60, 0}));
    first->runAction(act::call([other] { other->stopAllActions(); }));
    step(3);
    EXPECT_EQ(second->position().x, 0);
}

TEST_F(CompositeActions, StoppingASpawnFromInsideStopsItsOtherParts)
{
    auto n = node();
    Node* raw = n.get();
    // The callback stands first in the spawn, so the move after it must be skipped within the very
    // step that stopped the spawn.
    n->runAction(act::spawn({act::call([raw] { raw->stopAllActions(); }), act::moveBy(1, {60, 0})}));
    step(10);
    EXPECT_EQ(n->position().x, 0);
}

TEST_F(CompositeActions, ActionsStartedFromACallbackStepFromTheNextFrame)
{
    auto n = node();
    Node* raw = n.get();
    n->runAction(act::seq({act::delay(0.5), act::call([raw] { raw->runAction(act::moveBy(1, {60, 0})); })}));
    // The callback comes on frame 30. The move it starts is counted as running at once but gets no
    // time from that frame, so x is still 0 and the full 60 frames follow.
    step(30);
    EXPECT_EQ(n->position().x, 0);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    step(60);
    EXPECT_NEAR(n->position().x, 60, 1e-4);
}

TEST_F(CompositeActions, AnActionRestartedFromItsOwnCallbackRunsAgainFromTheStart)
{
    auto n = node();
    Node* raw = n.get();
    A loop;
    int rounds = 0;
    // loop is captured by reference because it is still being assigned here. The action starts
    // itself again while its own callback is being carried out, so the restart must not be undone
    // when the old run ends. The third round reaches 3 and does not restart.
    loop = act::seq({act::delay(0.5), recordFrame(), act::call([&, raw] {
                         if (++rounds < 3) raw->runAction(loop);
                     })});
    n->runAction(loop);
    step(200);
    EXPECT_EQ(fired, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    loop = nullptr;
}

TEST_F(CompositeActions, NodeRemovesItselfInItsOwnSequence)
{
    // The inner block lets go of the test's own references, so once the scene drops the node, it
    // and its child should be gone and the count back at this value.
    const long before = Node::liveCount();
    {
        auto n = node();
        n->runAction(act::seq({act::moveBy(0.5, {0, -1500}), act::removeSelf(), recordFrame()}));
        auto child = Node::create(context());
        child->runAction(act::forever(act::rotateBy(1, 360)));
        n->addChild(child);
    }
    step(29);
    EXPECT_EQ(scene->childCount(), 1u);
    // Frame 30 ends the 0.5 s move, and the removal follows in the same frame. The callback after
    // it must not run, since removal with clean-up ends the sequence there.
    step(1);
    EXPECT_EQ(scene->childCount(), 0u);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(Node::liveCount(), before);
    // A few more frames after the node is destroyed, to bring out an action that is still being
    // stepped for it.
    step(5);
}

TEST_F(CompositeActions, RemoveSelfWithoutCleanupKeepsTheNodeForReuse)
{
    auto n = node();
    // With false the node leaves the scene but keeps its sequence, which halts after the removal.
    // Added again, it goes on from there, so the callback comes on frame 2.
    n->runAction(act::seq({act::removeSelf(false), recordFrame()}));
    step(1);
    EXPECT_EQ(n->parent(), nullptr);
    EXPECT_TRUE(fired.empty());
    scene->addChild(n);
    step(1);
    EXPECT_EQ(fired, (std::vector<int>{2}));
}

TEST_F(CompositeActions, RunningActionsCountsUnfinishedOnes)
{
    auto n = node();
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    n->runAction(act::delay(1));
    n->runAction(act::seq({act::delay(0.5), act::call([] {})}));
    n->runAction(act::forever(act::delay(0.1)));
    EXPECT_EQ(n->numberOfRunningActions(), 3);
    // At 0.5 s the sequence has ended and at 1 s the plain delay too. The endless action never
    // finishes by itself and has to be stopped.
    step(30);
    EXPECT_EQ(n->numberOfRunningActions(), 2);
    step(30);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    n->stopAllActions();
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(CompositeActions, ActionLockBusyWhileTheDelayRuns)
{
    // A handler acts only while the lock sprite runs nothing, then locks it with a delay.
    auto lock = node();
    int acted = 0;
    auto tap = [&] {
        if (lock->numberOfRunningActions() != 0) return;
        ++acted;
        lock->runAction(act::delay(1.0));
    };
    tap();
    // On frame 59 the one-second delay still runs, so the second tap is ignored. Frame 60 ends it
    // and the third tap acts, which makes two.
    step(59);
    tap();
    step(1);
    tap();
    EXPECT_EQ(acted, 2);
}

TEST_F(CompositeActions, StopActionByTagLeavesTheOthers)
{
    auto n = node();
    auto move = n->runAction(act::moveBy(1, {60, 0}));
    move->setTag(7);
    n->runAction(act::moveBy(1, {0, 60}));
    // Both moves are halfway when the tagged one is stopped: x stays at 30, without jumping back
    // or to its end, while y goes on to 60.
    step(30);
    n->stopActionByTag(7);
    EXPECT_EQ(n->actionByTag(7), nullptr);
    step(30);
    EXPECT_NEAR(n->position().x, 30, 1e-4);
    EXPECT_NEAR(n->position().y, 60, 1e-4);
}

TEST_F(CompositeActions, ActionsOfANodeOutsideTheRunningSceneWait)
{
    auto n = Node::create(context());
    n->runAction(act::moveBy(1, {60, 0}));
    // Time spent outside the scene is not saved up. After joining, the move starts from zero and
    // 30 frames bring it to 30, not 60.
    step(30);
    EXPECT_EQ(n->position().x, 0);
    scene->addChild(n);
    step(30);
    EXPECT_NEAR(n->position().x, 30, 1e-4);
}

}  // namespace
}  // namespace engine_test
