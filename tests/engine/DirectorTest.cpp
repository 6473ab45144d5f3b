// Scene changes (direct and through a fade), pause and end, on the virtual clock.
#include "engine/Actions.h"
#include "engine/DrawList.h"
#include "engine/LayerColor.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

using namespace engine;

// The counter is shared by the listeners that tapListener makes, so it tells how many touches
// began in total, not on which node. The test framework builds a new fixture for each test, so it
// starts at 0 every time.
class DirectorTest : public EngineFixture {
protected:
    int taps = 0;
    // The listener is bound to the given node, and returning true from the began callback claims
    // the touch.
    Ref<TouchListener> tapListener(Node& on)
    {
        auto l = TouchListener::create();
        l->onTouchBegan = [this](const Touch&) {
            ++taps;
            return true;
        };
        director().events().addListener(l, &on);
        return l;
    }
    // Both phases are just queued here; they are dispatched when the next frame is stepped, so a
    // call to frames() has to follow.
    void tap(Vec2 at = {10, 10})
    {
        director().events().queueTouch(TouchPhase::Began, at);
        director().events().queueTouch(TouchPhase::Ended, at);
    }
};

TEST_F(DirectorTest, SceneReplacesItselfFromItsOwnCallback)
{
    // The baseline already counts the fixture's scene. The test adds one scene and should lose
    // one, so an equal count at the end means the old scene was really released.
    const long before = Node::liveCount();
    auto next = Scene::create(context(), "Next");
    Scene* old = scene.get();
    bool after = false;
    {
        Ref<Scene> self = scene;
        // The callback holds a Ref to the scene that owns the action, which is an ownership cycle.
        // Stopping the old scene has to drop its actions, or the count below stays one too high.
        scene->runAction(act::seq({act::delay(0.5), act::call([this, self, next] {
                                       director().replaceScene(next);
                                       // The change has been requested but not made, so the old
                                       // scene still accepts an action, and that action must be
                                       // dropped along with the rest.
                                       self->runAction(act::moveBy(1, {5, 0}));
                                   }),
                                   act::call([&] { after = true; })}));
    }
    // With the fixture's Ref gone, the scene is kept by the director and by its own callback, so
    // its release depends on the change alone.
    scene = nullptr;
    // 29 frames are about 0.483 s, just short of the delay; the 30th reaches 0.5 s and runs the
    // callbacks.
    frames(29);
    EXPECT_EQ(director().runningScene(), old);
    frames(1);
    EXPECT_EQ(director().runningScene(), next.get());
    EXPECT_TRUE(next->isRunning());
    EXPECT_TRUE(after) << "the rest of the frame runs before the change";
    EXPECT_EQ(Node::liveCount(), before) << "the old scene is released with what its callbacks held";
    frames(5);
}

TEST_F(DirectorTest, FadeStartsTheNewSceneAtOnceAndEndsAfterItsLength)
{
    auto next = Scene::create(context(), "Next");
    auto mover = Node::create(context());
    next->addChild(mover);
    mover->runAction(act::moveBy(1, {60, 0}));
    Scene* old = scene.get();
    director().replaceScene(next, 1.0f);
    // This frame makes the change at its end, so the fade and the mover both start from zero after
    // it.
    frames(1);
    EXPECT_EQ(director().runningScene(), next.get());
    EXPECT_TRUE(director().isInTransition());
    EXPECT_TRUE(old->isRunning());
    // 30 frames are half of the 1 s fade, where the darkness peaks, and half of the move: 60 * 0.5
    // = 30.
    frames(30);
    EXPECT_NEAR(director().transitionDarkness(), 1.0f, 1e-4);
    EXPECT_NEAR(mover->position().x, 30, 1e-3) << "the new scene runs while the fade goes on";
    // At 45 of 60 frames the second half is half over, so the darkness has come down from 1 to
    // 0.5.
    frames(15);
    EXPECT_NEAR(director().transitionDarkness(), 0.5f, 1e-4);
    frames(14);
    EXPECT_TRUE(director().isInTransition());
    frames(1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_FALSE(old->isRunning());
    EXPECT_EQ(director().transitionDarkness(), 0);
}

TEST_F(DirectorTest, FadeShowsTheOldSceneForItsFirstHalf)
{
    // The red values 1 and 2 serve as tags that tell which scene was drawn.
    auto oldMark = LayerColor::create(context(), {1, 0, 0, 255}, {5, 5});
    scene->addChild(oldMark);
    auto next = Scene::create(context(), "Next");
    next->addChild(LayerColor::create(context(), {2, 0, 0, 255}, {5, 5}));
    director().replaceScene(next, 2.0f);
    // Reads the tag from the first vertex of a freshly built list. The list must not be empty,
    // which the layer in each scene ensures.
    auto firstRed = [&] {
        DrawList list;
        director().buildDrawList(list);
        return int(list.vertices().front().color.r);
    };
    frames(1);
    // 59 frames are just under 1 s, half of the 2 s fade; one more frame crosses over to the new
    // scene.
    frames(59);
    EXPECT_EQ(firstRed(), 1);
    frames(1);
    EXPECT_EQ(firstRed(), 2);
}

TEST_F(DirectorTest, NoInputReachesEitherSceneDuringAFade)
{
    tapListener(*scene);
    auto next = Scene::create(context(), "Next");
    tapListener(*next);
    director().replaceScene(next, 1.0f);
    frames(1);
    // One tap is offered in each of the first 59 frames of the fade. The 60th frame, which ends
    // it, gets none, so the count of 1 below comes from the tap made afterwards.
    for (int i = 0; i < 59; ++i) {
        tap();
        frames(1);
    }
    EXPECT_EQ(taps, 0);
    frames(1);
    tap();
    frames(1);
    EXPECT_EQ(taps, 1);
}

TEST_F(DirectorTest, ANewChangeDuringAFadeEndsTheFadeAtOnce)
{
    Scene* first = scene.get();
    auto second = Scene::create(context(), "Second");
    auto third = Scene::create(context(), "Third");
    director().replaceScene(second, 1.0f);
    frames(10);
    // At this point the second scene counts as running while the first is still fading out. The
    // new change must stop the first before its own fade begins, or three scenes would be alive in
    // the transition.
    director().replaceScene(third, 1.0f);
    frames(1);
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(director().runningScene(), third.get());
    frames(60);
    EXPECT_FALSE(second->isRunning());
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(DirectorTest, ReplacingTheRunningSceneByItselfChangesNothing)
{
    auto n = node();
    n->runAction(act::moveBy(1, {60, 0}));
    // The fade length is ignored too: the move goes on without a restart and reaches 60 * 0.5 = 30
    // after 30 frames.
    director().replaceScene(scene, 1.0f);
    frames(30);
    EXPECT_TRUE(scene->isRunning());
    EXPECT_FALSE(director().isInTransition());
    EXPECT_NEAR(n->position().x, 30, 1e-3);
    EXPECT_EQ(logged(LogLevel::Warning, {"already running"}).size(), 1u);
}

TEST_F(DirectorTest, PauseStopsActionsTimersAndUpdates)
{
    auto n = node();
    int timer = 0, updates = 0;
    n->runAction(act::moveBy(1, {60, 0}));
    n->scheduleOnce([&] { ++timer; }, 0.5f, "k");
    n->scheduleUpdate([&](float) { ++updates; });
    frames(15);
    director().pause();
    // Two seconds are longer than both the move and the timer, so paused time that leaked into
    // either would show.
    frames(120);
    EXPECT_NEAR(n->position().x, 15, 1e-3);
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(updates, 15);
    director().resume();
    // 15 frames before the pause and 15 after it make 0.5 s of running time: the timer is just due
    // and the move is half done.
    frames(15);
    EXPECT_NEAR(n->position().x, 30, 1e-3);
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(updates, 30);
}

TEST_F(DirectorTest, EndStopsTheRunningSceneAndTime)
{
    auto n = node();
    n->runAction(act::moveBy(1, {60, 0}));
    director().end(3);
    // The end takes hold before the first of these frames advances any action, so the node has not
    // moved at all.
    frames(10);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(director().exitStatus(), 3);
    EXPECT_FALSE(scene->isRunning());
    EXPECT_EQ(n->position().x, 0);
}

TEST_F(DirectorTest, ClockAdvancesByTheFedFrameTimes)
{
    frames(90);
    // The tolerance is too tight for a sum kept in single precision.
    EXPECT_NEAR(director().clock(), 1.5, 1e-9);
    EXPECT_EQ(director().frame(), 90u);
}

}  // namespace
}  // namespace engine_test
