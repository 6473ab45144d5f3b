// Single-touch and keyboard dispatch: front-most first, claiming, swallowing, disabling.
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

using namespace engine;

// Listeners append to one shared record, so a test can check the order between nodes as well as
// what each of them heard.
class Events : public EngineFixture {
protected:
    std::vector<std::string> heard;

    EventDispatcher& events() { return director().events(); }

    // A listener on `on` that records "<name>:<phase>" and claims when told to.
    Ref<TouchListener> listen(Node& on, const std::string& name, bool claims = true, bool swallows = false)
    {
        auto l = TouchListener::create();
        l->swallowTouches = swallows;
        // Whether it claims is fixed when the listener is made, while swallowing and enabling can
        // be changed later through the returned Ref.
        l->onTouchBegan = [this, name, claims](const Touch&) {
            heard.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](const Touch&) { heard.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](const Touch&) { heard.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](const Touch&) { heard.push_back(name + ":cancelled"); };
        events().addListener(l, &on);
        return l;
    }

    // Each phase gets a frame of its own, so it has been dispatched by the time this returns and
    // is not merged with a later one.
    void touch(TouchPhase phase, Vec2 at = {1, 1})
    {
        events().queueTouch(phase, at);
        frames(1);
    }
    void tap()
    {
        touch(TouchPhase::Began);
        touch(TouchPhase::Ended);
    }
};

using Heard = std::vector<std::string>;

TEST_F(Events, FrontMostNodeHearsFirst)
{
    auto back = node();
    auto front = node();
    auto child = Node::create(context());
    auto behind = Node::create(context());
    back->addChild(child);
    // A negative order places this child behind its own parent, so it hears the touch after the
    // parent, while its sibling at the default order hears it before.
    back->addChild(behind, -1);
    listen(*back, "back", false);
    listen(*front, "front", false);
    listen(*child, "child", false);
    listen(*behind, "behind", false);
    touch(TouchPhase::Began);
    EXPECT_EQ(heard, (Heard{"front:began", "child:began", "back:began", "behind:began"}));
}

TEST_F(Events, LocalAndGlobalZReorderListeners)
{
    auto a = node();
    auto b = node();
    listen(*a, "a", false);
    listen(*b, "b", false);
    // Without this, b would hear first, since it was added later and both have the same order.
    a->setLocalZOrder(5);
    touch(TouchPhase::Began);
    // The global order outweighs the local one: b at global 1 comes before a, although a has local
    // 5.
    b->setGlobalZOrder(1);
    // Nobody claimed the touch, so this leaves no record, but it has to end before another one can
    // begin.
    touch(TouchPhase::Ended);
    touch(TouchPhase::Began);
    EXPECT_EQ(heard, (Heard{"a:began", "b:began", "b:began", "a:began"}));
}

TEST_F(Events, OnlyClaimersHearTheRestOfTheTouch)
{
    auto a = node();
    auto b = node();
    listen(*a, "a", true);
    // The node in front declines, which lets the touch go on to a but costs b the moved and ended
    // calls.
    listen(*b, "b", false);
    touch(TouchPhase::Began);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    EXPECT_EQ(heard, (Heard{"b:began", "a:began", "a:moved", "a:ended"}));
}

TEST_F(Events, CancelledReachesTheClaimerAndEndsTheTouch)
{
    auto a = node();
    listen(*a, "a");
    touch(TouchPhase::Began);
    touch(TouchPhase::Cancelled);
    // The cancel already closed the touch, so this has no claimer left to go to.
    touch(TouchPhase::Ended);
    EXPECT_EQ(heard, (Heard{"a:began", "a:cancelled"}));
}

TEST_F(Events, SwallowingClaimerHidesTheTouchFromThoseBehind)
{
    auto back = node();
    auto front = node();
    listen(*back, "back");
    auto l = listen(*front, "front", true, true);
    tap();
    // The flag is read at dispatch time, so changing it on a registered listener affects the next
    // tap. Both nodes then claim, and the ended calls also come front first.
    l->swallowTouches = false;
    tap();
    EXPECT_EQ(heard, (Heard{"front:began", "front:ended", "front:began", "back:began", "front:ended", "back:ended"}));
}

TEST_F(Events, ASwallowerThatDoesNotClaimLetsTheTouchThrough)
{
    auto back = node();
    auto front = node();
    listen(*back, "back");
    // It would swallow, but it declines the touch; swallowing takes effect together with a claim.
    listen(*front, "front", false, true);
    tap();
    EXPECT_EQ(heard, (Heard{"front:began", "back:began", "back:ended"}));
}

TEST_F(Events, DisabledListenersHearNothing)
{
    auto a = node();
    auto l = listen(*a, "a");
    l->setEnabled(false);
    tap();
    EXPECT_TRUE(heard.empty());
    l->setEnabled(true);
    touch(TouchPhase::Began);
    // Disabling in the middle of a touch withholds its end even from a listener that had claimed
    // it, so a listener can't count on an ended call for every began.
    l->setEnabled(false);
    touch(TouchPhase::Ended);
    EXPECT_EQ(heard, (Heard{"a:began"}));
}

TEST_F(Events, ASecondFingerIsIgnored)
{
    auto a = node();
    listen(*a, "a");
    touch(TouchPhase::Began, {1, 1});
    // While one touch is in progress a further began is dropped and not stored, so the single
    // ended below closes the first touch.
    touch(TouchPhase::Began, {50, 50});
    touch(TouchPhase::Ended);
    EXPECT_EQ(heard, (Heard{"a:began", "a:ended"}));
}

TEST_F(Events, TouchCarriesItsLocations)
{
    auto a = node();
    auto l = TouchListener::create();
    std::vector<Vec2> seen;
    l->onTouchBegan = [&](const Touch& t) {
        seen.push_back(t.location);
        return true;
    };
    l->onTouchEnded = [&](const Touch& t) {
        seen.push_back(t.location);
        // The start location stays at the began position, (10, 20), however far the touch has
        // moved since.
        seen.push_back(t.startLocation);
    };
    events().addListener(l, a.get());
    touch(TouchPhase::Began, {10, 20});
    touch(TouchPhase::Ended, {30, 40});
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 20}, {30, 40}, {10, 20}}));
}

TEST_F(Events, NodesOutsideTheRunningSceneHearNothing)
{
    auto loose = Node::create(context());
    listen(*loose, "loose");
    auto a = node();
    listen(*a, "a");
    // Passing false skips the cleanup, so the listener stays registered; it is silent because its
    // node is no longer in the running scene.
    a->removeFromParent(false);
    tap();
    EXPECT_TRUE(heard.empty());
}

TEST_F(Events, RemovingANodeWithCleanupDropsItsListeners)
{
    auto a = node();
    listen(*a, "a");
    const auto before = events().listenerCount();
    a->removeFromParent();
    // The count falls as soon as the node is removed, with no frame stepped in between.
    EXPECT_EQ(events().listenerCount(), before - 1);
}

TEST_F(Events, AListenerAddedDuringATouchHearsTheNextOne)
{
    auto a = node();
    auto b = node();
    auto l = TouchListener::create();
    l->onTouchBegan = [&](const Touch&) {
        // This adds to the listeners while they are being walked. The newcomer must wait although
        // its node is in front, or it would join a touch already under way.
        listen(*b, "late");
        heard.push_back("a:began");
        return false;
    };
    events().addListener(l, a.get());
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    EXPECT_EQ(heard, (Heard{"a:began"}));
    touch(TouchPhase::Began);
    // The first touch left one entry. The second adds one from the late listener and one from a,
    // whose handler registers yet another listener that again has to wait.
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(Events, AHandlerMayRemoveItsOwnNode)
{
    auto back = node();
    listen(*back, "back");
    // Taken before the front node exists, so returning to this count shows that the node was
    // freed.
    const long before = Node::liveCount();
    {
        auto front = node();
        // The handler gets a plain pointer so that it does not itself become an owner of the node.
        Node* raw = front.get();
        auto l = TouchListener::create();
        l->onTouchBegan = [this, raw](const Touch&) {
            heard.push_back("front:began");
            // This drops the listener while its own callback is running, so the dispatcher has to
            // keep the callback alive until it returns. The claim made afterwards earns no ended
            // call, and the touch still reaches the node behind.
            raw->removeFromParent();
            return true;
        };
        l->onTouchEnded = [this](const Touch&) { heard.push_back("front:ended"); };
        events().addListener(l, raw);
    }
    tap();
    EXPECT_EQ(heard, (Heard{"front:began", "back:began", "back:ended"}));
    EXPECT_EQ(Node::liveCount(), before);
}

TEST_F(Events, ASceneChangeFromAHandlerDropsTheTouch)
{
    auto a = node();
    listen(*a, "a");
    auto next = Scene::create(context(), "Next");
    auto b = Node::create(context());
    next->addChild(b);
    listen(*b, "b");
    touch(TouchPhase::Began);
    // The change falls between began and ended. The old claimer has left the running scene and the
    // new one never saw the began, so neither hears the ended; the tap after it works normally.
    director().replaceScene(next);
    frames(1);
    touch(TouchPhase::Ended);
    tap();
    EXPECT_EQ(heard, (Heard{"a:began", "b:began", "b:ended"}));
}

TEST_F(Events, KeysReachEveryEnabledKeyboardListenerFrontFirst)
{
    auto back = node();
    auto front = node();
    std::vector<std::string> keys;
    auto make = [&](Node& on, const std::string& name) {
        auto k = KeyboardListener::create();
        // Just releases are recorded, so the press queued below leaves no entry.
        k->onKeyReleased = [&keys, name](KeyCode code) {
            keys.push_back(name + (code == KeyCode::Back ? ":back" : ":other"));
        };
        events().addListener(k, &on);
        return k;
    };
    make(*back, "back");
    auto f = make(*front, "front");
    // Keys have no claiming: the release goes to both listeners, front first, until the front one
    // is disabled.
    events().queueKey(KeyCode::Back, true);
    events().queueKey(KeyCode::Back, false);
    frames(1);
    f->setEnabled(false);
    events().queueKey(KeyCode::Space, false);
    frames(1);
    EXPECT_EQ(keys, (std::vector<std::string>{"front:back", "back:back", "back:other"}));
}

TEST_F(Events, InputQueuedBetweenFramesArrivesBeforeTheFramesActions)
{
    auto a = node();
    int timerFired = 0;
    // The delay is exactly one frame, so the timer is due in the same frame that delivers the
    // touch.
    a->scheduleOnce([&] { ++timerFired; }, 1.0f / 60, "k");
    auto l = TouchListener::create();
    // -1 can't come from the timer count, so it would reveal a handler that never ran.
    int seenTimer = -1;
    l->onTouchBegan = [&](const Touch&) {
        seenTimer = timerFired;
        return true;
    };
    events().addListener(l, a.get());
    touch(TouchPhase::Began);
    EXPECT_EQ(seenTimer, 0);
    // Shows that the timer did fire in that frame, so the 0 seen by the handler is a matter of
    // order and not of a timer that was late.
    EXPECT_EQ(timerFired, 1);
}

TEST_F(Events, SeveralMovesInOneFrameArriveAsTheLastOne)
{
    auto a = node();
    auto l = TouchListener::create();
    std::vector<std::string> seen;
    // Logs the current and the previous x, which shows both what was merged and where each step
    // started from.
    auto record = [&](const char* phase, const Touch& t) {
        seen.push_back(std::string(phase) + " " + std::to_string(int(t.location.x)) + " from " +
                       std::to_string(int(t.previousLocation.x)));
    };
    l->onTouchBegan = [&](const Touch& t) {
        record("began", t);
        return true;
    };
    l->onTouchMoved = [&](const Touch& t) { record("moved", t); };
    l->onTouchEnded = [&](const Touch& t) { record("ended", t); };
    events().addListener(l, a.get());
    // A mouse reports several motions a frame; a key between them keeps both sides.
    events().queueTouch(TouchPhase::Began, {0, 0});
    events().queueTouch(TouchPhase::Moved, {1, 0});
    // Replaces the move to 1 that is still waiting. The previous location is the last one
    // delivered, so the handler sees 2 from 0.
    events().queueTouch(TouchPhase::Moved, {2, 0});
    frames(1);
    events().queueTouch(TouchPhase::Moved, {3, 0});
    events().queueTouch(TouchPhase::Moved, {4, 0});
    events().queueTouch(TouchPhase::Moved, {5, 0});
    // The key splits the run of moves: 3, 4 and 5 become one move to 5, and 6 stays separate.
    // Merging across the key would change the order of input.
    events().queueKey(KeyCode::Other, false);
    events().queueTouch(TouchPhase::Moved, {6, 0});
    frames(1);
    events().queueTouch(TouchPhase::Moved, {7, 0});
    events().queueTouch(TouchPhase::Moved, {8, 0});
    // The end is never merged with the moves before it: 7 and 8 arrive as a move to 8, and then
    // the end comes from 8.
    events().queueTouch(TouchPhase::Ended, {9, 0});
    frames(1);
    EXPECT_EQ(seen, (Heard{"began 0 from 0", "moved 2 from 0", "moved 5 from 2", "moved 6 from 5", "moved 8 from 6",
                           "ended 9 from 8"}));
}

}  // namespace
}  // namespace engine_test
