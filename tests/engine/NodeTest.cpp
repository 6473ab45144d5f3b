// Node transforms, conversions, bounding boxes, children, drawing order and the one-shot
// and per-frame timers.
#include <vector>

#include "engine/Actions.h"
#include "engine/DrawList.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

using namespace engine;

// Compares the lower-left corner and the size with a tolerance, since rotated boxes come out of
// sines and cosines.
void expectRect(const Rect& got, const Rect& expected)
{
    EXPECT_NEAR(got.minX(), expected.minX(), 1e-3);
    EXPECT_NEAR(got.minY(), expected.minY(), 1e-3);
    EXPECT_NEAR(got.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(got.size.height, expected.size.height, 1e-3);
}

// One set of transform settings and the box they give. The anchor is a fraction of the content
// size and marks the point that lands on the position: anchor (0.82, 0.05) on a 100 × 50 node puts
// the corner at 200 − 82 = 118 and 300 − 2.5 = 297.5.
struct BoxCase {
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY;
    float rotationX, rotationY;
    bool flipX, flipY;
    Rect expected;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

// A 100 × 50 node at (200, 300).
const std::vector<BoxCase> kBoxes = {
    {"CentreAnchor", {0.5f, 0.5f}, 1, 1, 0, 0, false, false, {150, 275, 100, 50}},
    {"LowerLeftAnchor", {0, 0}, 1, 1, 0, 0, false, false, {200, 300, 100, 50}},
    {"OddAnchor", {0.82f, 0.05f}, 1, 1, 0, 0, false, false, {118, 297.5f, 100, 50}},
    {"AnchorOutside", {2, -1}, 1, 1, 0, 0, false, false, {0, 350, 100, 50}},
    {"Scaled", {0.5f, 0.5f}, 2, 0.5f, 0, 0, false, false, {100, 287.5f, 200, 25}},
    {"NegativeScaleMirrorsAboutTheAnchor", {0, 0}, -1, -1, 0, 0, false, false, {100, 250, 100, 50}},
    {"ScaleZeroIsEmptyAtTheAnchor", {0.82f, 0.05f}, 0, 0, 0, 0, false, false, {200, 300, 0, 0}},
    {"ScaleZeroOnOneAxis", {0, 0}, 0, 1, 0, 0, false, false, {200, 300, 0, 50}},
    {"QuarterTurnClockwise", {0, 0}, 1, 1, 90, 90, false, false, {200, 200, 50, 100}},
    {"HalfTurn", {0.5f, 0.5f}, 1, 1, 180, 180, false, false, {150, 275, 100, 50}},
    {"QuarterTurnAboutTheCentre", {0.5f, 0.5f}, 1, 1, -90, -90, false, false, {175, 250, 50, 100}},
    {"FortyFive", {0, 0}, 1, 1, 45, 45, false, false, {200, 300 - 70.7107f, 106.066f, 106.066f}},
    {"SkewXLeansTheVerticalEdges", {0, 0}, 1, 1, 45, 0, false, false, {200, 300, 135.3553f, 35.3553f}},
    {"FlipsDoNotMoveTheBox", {0.25f, 0.75f}, 1, 1, 0, 0, true, true, {175, 262.5f, 100, 50}},
    {"FlipAndTurn", {0, 0}, 1, 1, 90, 90, true, false, {200, 200, 50, 100}},
};

// The size and position are fixed in the test, so a row holds only what varies.
class BoundingBox : public EngineFixture, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBox, IsTheTransformedContentInTheParentsSpace)
{
    const BoxCase& c = GetParam();
    // A Sprite rather than a plain Node, because the rows also set flips. It is never added to a
    // parent, and its box is still given in the space a parent would have.
    Ref<Sprite> s(new Sprite(context()));
    s->setContentSize({100, 50});
    s->setPosition(200, 300);
    s->setAnchorPoint(c.anchor);
    s->setScale(c.scaleX, c.scaleY);
    // The angles turn clockwise. With both at 90 about the lower-left corner, the 100-wide edge
    // points down, so the box spans y from 200 to 300. With only the x component at 45, the bottom
    // edge stays level and the 50-high edge leans to (35.36, 35.36), giving a width of 135.36.
    s->setRotationSkew(c.rotationX, c.rotationY);
    s->setFlippedX(c.flipX);
    s->setFlippedY(c.flipY);
    // The box is the upright rectangle around the transformed corners, so it can be larger than
    // the content. Flips mirror only inside it and leave it unchanged.
    expectRect(s->boundingBox(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Engine, BoundingBox, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineFixture, ScaleZeroButtonTakesNoTouchAtItsPosition)
{
    auto button = node();
    button->setContentSize({80, 80});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(969, 713);
    // The box shrinks to a single point that is exactly the position tested. An empty box must not
    // contain even its own corner, or a button scaled away would still take touches.
    button->setScale(0);
    EXPECT_FALSE(button->boundingBox().containsPoint({969, 713}));
    // At full size the box reaches 40 to each side of the position.
    button->setScale(1);
    EXPECT_TRUE(button->boundingBox().containsPoint({969, 713}));
}

TEST_F(EngineFixture, ClockwiseRotationTurnsTheXAxisDownwards)
{
    auto n = node();
    n->setRotation(90);
    // Positive angles turn clockwise while y points up, so the x axis ends up pointing down.
    const Vec2 p = n->convertToWorldSpace({10, 0});
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, -10, 1e-5);
}

TEST_F(EngineFixture, ConversionsToAndFromTheWorldAreInverses)
{
    auto outer = node();
    outer->setContentSize({300, 200});
    outer->setAnchorPoint({0.3f, 0.6f});
    outer->setPosition(412.5f, 233.25f);
    outer->setScale(0.8f, 1.3f);
    // Two different angles on top of uneven scales shear the space, so an inverse that assumes
    // plain rotation and uniform scale would fail here.
    outer->setRotationSkew(17, 23);
    auto inner = Node::create(context());
    inner->setContentSize({40, 70});
    inner->setAnchorPoint({0.82f, 0.05f});
    inner->setPosition(-31, 96);
    // Negative scales inside a transformed parent check that the whole chain is inverted, and in
    // the right order.
    inner->setScale(-1, -1);
    inner->setRotation(-33);
    outer->addChild(inner);
    for (Vec2 p : {Vec2{0, 0}, Vec2{1024, 768}, Vec2{-70, 15.5f}, Vec2{512.25f, 384.75f}}) {
        const Vec2 back = inner->convertToWorldSpace(inner->convertToNodeSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        // Both orders are checked, world to node and back as well as node to world and back.
        const Vec2 there = inner->convertToNodeSpace(inner->convertToWorldSpace(p));
        EXPECT_NEAR(there.x, p.x, 1e-3);
        EXPECT_NEAR(there.y, p.y, 1e-3);
    }
}

TEST_F(EngineFixture, ChildPositionIsInTheParentsLowerLeftCornerSpace)
{
    auto parent = node();
    parent->setContentSize({200, 100});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(500, 400);
    auto child = Node::create(context());
    child->setPosition(0, 0);
    parent->addChild(child);
    // The parent's anchor only decides where its content lies: the corner is at (500 − 100, 400 −
    // 50) = (400, 350), and that corner, not the anchor, is the child's origin.
    const Vec2 w = child->convertToWorldSpace({0, 0});
    EXPECT_NEAR(w.x, 400, 1e-4);
    EXPECT_NEAR(w.y, 350, 1e-4);
    const Vec2 local = parent->convertToNodeSpace({500, 400});
    EXPECT_NEAR(local.x, 100, 1e-4);
    EXPECT_NEAR(local.y, 50, 1e-4);
}

TEST_F(EngineFixture, SqueezedLayerKeepsItsContentInTheMiddle)
{
    // A layer is placed by its lower-left corner and scales about its centre.
    auto layer = Layer::create(context());
    scene->addChild(layer);
    // Scaling about x = 512 moves the left edge to 512 − 0.8 × 512 = 102.4 and the right edge to
    // 921.6. A point at −70 outside the layer follows the same rule: 512 − 0.8 × 582 = 46.4.
    layer->setScaleX(0.8f);
    EXPECT_NEAR(layer->convertToWorldSpace({0, 0}).x, 102.4f, 1e-3);
    EXPECT_NEAR(layer->convertToWorldSpace({1024, 0}).x, 921.6f, 1e-3);
    EXPECT_NEAR(layer->convertToWorldSpace({-70, 0}).x, 46.4f, 1e-3);
    EXPECT_NEAR(layer->convertToNodeSpace({102.4f, 5}).x, 0, 1e-3);
    // Only x is scaled, so y passes through unchanged.
    EXPECT_NEAR(layer->convertToNodeSpace({102.4f, 5}).y, 5, 1e-3);
    expectRect(layer->boundingBox(), {102.4f, 0, 819.2f, 768});
}

TEST_F(EngineFixture, ChildrenByTagAndRemovalWithCleanup)
{
    auto parent = node();
    auto a = Node::create(context());
    auto b = Node::create(context());
    // The second argument is the local z order and the third the tag.
    parent->addChild(a, 3, 11);
    parent->addChild(b, -1, 12);
    EXPECT_EQ(parent->childByTag(12), b.get());
    EXPECT_EQ(a->localZOrder(), 3);
    EXPECT_TRUE(b->isRunning());
    b->runAction(act::moveBy(1, {10, 0}));
    // Due after 6 frames, so the 10 frames at the end of the test would set it off if the removal
    // had left it scheduled.
    b->scheduleOnce([] { FAIL() << "timer of a removed node"; }, 0.1f, "t");
    parent->removeChildByTag(12);
    EXPECT_EQ(parent->childByTag(12), nullptr);
    // The test's own reference keeps the node alive, so its state after the removal can be read.
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(b->numberOfRunningActions(), 0);
    EXPECT_FALSE(b->isScheduled("t"));
    a->removeFromParent();
    EXPECT_EQ(parent->childCount(), 0u);
    frames(10);
}

// A node that leaves its parent on its own as soon as it stops running.
class LeavesOnExit : public Node {
public:
    explicit LeavesOnExit(Context& context) : Node(context) {}
    // Calls back into the parent while the parent is still busy removing this node, so the child
    // list changes under the removal.
    void onExit() override
    {
        Node::onExit();
        removeFromParent();
    }
};

TEST_F(EngineFixture, AChildThatLeavesOnExitTakesOnlyItselfOut)
{
    auto parent = node();
    auto sibling = Node::create(context());
    auto leaver = Ref<Node>(new LeavesOnExit(context()));
    parent->addChild(leaver);
    // Added after the leaver, so it moves into the freed slot. A removal that kept an old index or
    // iterator across onExit would then erase the sibling.
    parent->addChild(sibling);
    parent->removeChild(leaver.get());
    ASSERT_EQ(parent->childCount(), 1u);
    EXPECT_EQ(parent->children().front().get(), sibling.get());
    EXPECT_EQ(leaver->parent(), nullptr);
}

TEST_F(EngineFixture, AddingAChildTwiceOrToItsOwnSubtreeIsRefused)
{
    auto parent = node();
    auto child = Node::create(context());
    parent->addChild(child);
    parent->addChild(child);
    // Would make a cycle, with the parent as a child of its own child.
    child->addChild(parent);
    EXPECT_EQ(parent->childCount(), 1u);
    EXPECT_EQ(child->childCount(), 0u);
    // One error for each refused call; the first addition logs nothing.
    EXPECT_EQ(logged(LogLevel::Error).size(), 2u);
}

// The red channel of every quad the frame draws, in drawing order.
std::vector<int> drawnReds(Director& director)
{
    // A quad takes six vertices, so stepping by six from each command's first vertex reads one
    // colour per quad, even where one command holds several quads.
    DrawList list;
    director.buildDrawList(list);
    std::vector<int> reds;
    for (const auto& cmd : list.commands())
        for (std::size_t v = cmd.firstVertex; v < cmd.firstVertex + cmd.vertexCount; v += 6)
            reds.push_back(list.vertices()[v].color.r);
    return reds;
}

TEST_F(EngineFixture, DrawingOrderFollowsZThenAddition)
{
    auto parent = LayerColor::create(context(), {1, 0, 0, 255}, {10, 10});
    scene->addChild(parent);
    const std::vector<std::pair<int, std::uint8_t>> kids = {{0, 2}, {-1, 3}, {0, 4}, {5, 5}, {-1, 6}};
    // Each child's red value serves as its name in the drawn list.
    for (auto [z, red] : kids) parent->addChild(LayerColor::create(context(), {red, 0, 0, 255}, {10, 10}), z);
    // Negative z draws behind the parent: 3 and 6 come first, then the parent's 1, then z 0 with 2
    // and 4 in order of addition, and last z 5.
    EXPECT_EQ(drawnReds(director()), (std::vector<int>{3, 6, 1, 2, 4, 5}));
}

TEST_F(EngineFixture, GlobalZOrderDrawsAcrossTheTree)
{
    auto back = LayerColor::create(context(), {1, 0, 0, 255}, {10, 10});
    auto front = LayerColor::create(context(), {2, 0, 0, 255}, {10, 10});
    scene->addChild(back);
    scene->addChild(front);
    // A global z above the default draws last, although this node was added first.
    back->setGlobalZOrder(1);
    EXPECT_EQ(drawnReds(director()), (std::vector<int>{2, 1}));
}

TEST_F(EngineFixture, OneShotTimerFiresOnceWhenItsDelayIsReached)
{
    auto n = node();
    int calls = 0;
    n->scheduleOnce([&] { ++calls; }, 2.0f, "registerTouch");
    // Two seconds are 120 frames, so this stops one short.
    frames(119);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(200);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(n->isScheduled("registerTouch"));
}

TEST_F(EngineFixture, SchedulingAKeyAgainReplacesIt)
{
    auto n = node();
    std::vector<int> calls;
    n->scheduleOnce([&] { calls.push_back(1); }, 1.0f, "k");
    frames(30);
    // The first timer was due at frame 60. The new one takes its key and counts from now, so it is
    // due at frame 90, while the other key fires at frame 45.
    n->scheduleOnce([&] { calls.push_back(2); }, 1.0f, "k");
    n->scheduleOnce([&] { calls.push_back(3); }, 0.25f, "other");
    frames(100);
    EXPECT_EQ(calls, (std::vector<int>{3, 2}));
}

TEST_F(EngineFixture, KeysAreUniquePerNodeOnly)
{
    auto a = node();
    auto b = node();
    int calls = 0;
    a->scheduleOnce([&] { ++calls; }, 0.5f, "k");
    b->scheduleOnce([&] { ++calls; }, 0.5f, "k");
    // Must leave the timer of the same name on the other node alone.
    a->unschedule("k");
    frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineFixture, TimersRunOnlyWhileTheNodeIsInTheRunningScene)
{
    auto n = Node::create(context());
    int calls = 0;
    n->scheduleOnce([&] { ++calls; }, 0.5f, "k");
    // The time spent outside the scene must not count towards the delay: the full 30 frames still
    // lie ahead once the node is added.
    frames(60);
    EXPECT_EQ(calls, 0);
    scene->addChild(n);
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineFixture, TimerCallbackMayRescheduleItsOwnKey)
{
    auto n = node();
    Node* raw = n.get();
    std::vector<int> at;
    int frame = 0;
    std::function<void()> tick = [&] {
        at.push_back(frame);
        // Schedules the key whose callback is running at this moment. The timer that has just
        // fired must be cleared without taking the new one with it.
        if (at.size() < 3) raw->scheduleOnce(tick, 0.25f, "tick");
    };
    n->scheduleOnce(tick, 0.25f, "tick");
    for (; frame < 100;) {
        // Counted up before the frame runs, so the callback records the number of the frame it
        // runs in.
        ++frame;
        frames(1);
    }
    EXPECT_EQ(at, (std::vector<int>{15, 30, 45}));
}

TEST_F(EngineFixture, PerFrameUpdateGetsTheFrameTimeUntilUnscheduled)
{
    auto n = node();
    // A plain pointer, since a callback holding a reference to the node that owns it would keep
    // the node alive.
    Node* raw = n.get();
    float total = 0;
    int calls = 0;
    n->scheduleUpdate([&, raw](float dt) {
        total += dt;
        // Unschedules from inside the callback, which must take effect from the next frame on.
        if (++calls == 10) raw->unscheduleUpdate();
    });
    frames(20);
    EXPECT_EQ(calls, 10);
    EXPECT_NEAR(total, 10.0f / 60, 1e-5);
}

TEST_F(EngineFixture, HoldOffReEnablesTheListenerTSecondsAfterTheLastCall)
{
    // Disable, cancel the pending enable, enable again after t.
    auto layer = node();
    auto listener = TouchListener::create();
    director().events().addListener(listener, layer.get());
    // Cancelling first means that only the latest call decides when the listener returns; each
    // call starts the wait afresh, whether it is longer or shorter than what was left.
    auto hold = [&](float seconds) {
        listener->setEnabled(false);
        layer->unschedule("EnableTouch");
        layer->scheduleOnce([&] { listener->setEnabled(true); }, seconds, "EnableTouch");
    };
    hold(1.0f);
    frames(30);
    // Replaces the wait begun 30 frames ago, so the listener returns 90 frames after the first
    // call, not 60.
    hold(1.0f);
    frames(59);
    EXPECT_FALSE(listener->isEnabled());
    frames(1);
    EXPECT_TRUE(listener->isEnabled());
    hold(0.5f);
    frames(10);
    // A shorter wait also replaces a longer one: 12 frames from here instead of the 20 still left
    // of the half second.
    hold(0.2f);
    frames(11);
    EXPECT_FALSE(listener->isEnabled());
    frames(1);
    EXPECT_TRUE(listener->isEnabled());
    frames(60);
    EXPECT_TRUE(listener->isEnabled());
}

TEST_F(EngineFixture, RemovedNodesAreReleasedWithTheirCallbacks)
{
    const long before = Node::liveCount();
    {
        auto n = node();
        // The action and the timer both hold a reference to the node that holds them, a cycle that
        // only breaks when the removal drops the callbacks. No frame runs before the count is
        // checked, so this cannot be put off until the next one.
        Ref<Node> self = n;
        n->runAction(act::seq({act::delay(5), act::call([self] { self->setVisible(false); })}));
        n->scheduleOnce([self] { self->setVisible(false); }, 5, "k");
        n->removeFromParent();
    }
    EXPECT_EQ(Node::liveCount(), before);
}

}  // namespace
}  // namespace engine_test
