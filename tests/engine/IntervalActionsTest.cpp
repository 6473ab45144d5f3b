// Each interval action's value at exact frames of 1/60 s and at its end, and the spline's
// points. The table's actions last 1 s and start between frames, so frame k shows t = k / 60.
#include <functional>
#include <limits>
#include <vector>

#include "engine/Actions.h"
#include "engine/ProgressTimer.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

using namespace engine;

// One sampling point: the frame is counted from the start of the action, not from the previous
// checkpoint, so the checkpoints of a case must stand in ascending order.
struct Checkpoint {
    int frame;
    std::vector<float> values;
};

// One row of the table. The setup runs before the action starts, so it fixes the value the action
// sets out from. The action is a factory because the table is static: each run gets a fresh action
// instead of sharing one that has already been used. The probe must return as many numbers as each
// checkpoint lists.
struct IntervalCase {
    const char* name;
    std::function<void(Node&)> setup;
    std::function<Ref<Action>()> action;
    std::function<std::vector<float>(Node&)> probe;
    std::vector<Checkpoint> expected;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }

std::vector<float> position(Node& n) { return {n.position().x, n.position().y}; }
std::vector<float> scale(Node& n) { return {n.scaleX(), n.scaleY()}; }
// Both components are read because a plain rotation has to move them together, while the two-angle
// actions drive them apart.
std::vector<float> rotation(Node& n) { return {n.rotationSkewX(), n.rotationSkewY()}; }
// Opacity is a whole number, so expected values are rounded: FadeIn at frame 15 is 255 × 0.25 =
// 63.75, shown as 64, and FadeOut is 191.25, shown as 191. From 254 to 255 the value is still 254
// at frame 1 and already 255 at frame 59.
std::vector<float> opacity(Node& n) { return {float(n.opacity())}; }
// Channels round like opacity: tinting from 255 down to 100 gives 255 − 155 × 0.25 = 216.25 at
// frame 15, so 216.
std::vector<float> color(Node& n) { return {float(n.color().r), float(n.color().g), float(n.color().b)}; }
// Two blinks in one second last 30 frames each, hidden for the first half and shown for the
// second: frames 1 to 14 hidden, 15 to 29 shown, 30 hidden again. At the end the visibility from
// before the action returns, even if that was hidden.
std::vector<float> visible(Node& n) { return {n.isVisible() ? 1.0f : 0.0f}; }
void nothing(Node&) {}

// The table is a function-local static, so it is built when the instantiation below first asks for
// it and then handed out by reference.
const std::vector<IntervalCase>& intervalCases()
{
    // A jump adds a parabola 4 · h · f · (1 − f) per hop to the straight line. JumpToOneHop at
    // frame 15: the line from 20 to 0 gives 15, the hop 4 × 50 × 0.25 × 0.75 = 37.5, together
    // 52.5. RotateTo turns by the shorter way, so 350 to 10 goes through 360, yet the last frame
    // shows the angle asked for, 10. Likewise 270 to −90 does not turn at all until the end
    // rewrites the number. Four spline points make three segments of 20 frames each.
    static const std::vector<IntervalCase> cases = {
        {"MoveTo", nothing, [] { return act::moveTo(1, {100, 200}); }, position,
         {{15, {25, 50}}, {30, {50, 100}}, {59, {98.3333f, 196.6667f}}, {60, {100, 200}}, {90, {100, 200}}}},
        {"MoveBy", [](Node& n) { n.setPosition(10, 10); }, [] { return act::moveBy(1, {40, -20}); }, position,
         {{15, {20, 5}}, {45, {40, -5}}, {60, {50, -10}}}},
        {"JumpByTwoHops", nothing, [] { return act::jumpBy(1, {100, 0}, 50, 2); }, position,
         {{15, {25, 50}}, {30, {50, 0}}, {45, {75, 50}}, {60, {100, 0}}}},
        {"JumpToOneHop", [](Node& n) { n.setPosition(0, 20); }, [] { return act::jumpTo(1, {100, 0}, 50, 1); },
         position, {{15, {25, 52.5f}}, {30, {50, 60}}, {60, {100, 0}}}},
        {"ScaleTo", nothing, [] { return act::scaleTo(1, 2, 3); }, scale,
         {{15, {1.25f, 1.5f}}, {30, {1.5f, 2}}, {60, {2, 3}}}},
        {"ScaleToZero", nothing, [] { return act::scaleTo(1, 0); }, scale, {{30, {0.5f, 0.5f}}, {60, {0, 0}}}},
        {"ScaleBy", [](Node& n) { n.setScale(0.5f); }, [] { return act::scaleBy(1, 2); }, scale,
         {{30, {0.75f, 0.75f}}, {60, {1, 1}}}},
        {"RotateTo", nothing, [] { return act::rotateTo(1, 90); }, rotation, {{30, {45, 45}}, {60, {90, 90}}}},
        {"RotateToSkewComponents", nothing, [] { return act::rotateTo(1, 10, -20); }, rotation,
         {{30, {5, -10}}, {60, {10, -20}}}},
        {"RotateToTakesTheShortWay", [](Node& n) { n.setRotation(350); }, [] { return act::rotateTo(1, 10); },
         rotation, {{30, {360, 360}}, {60, {10, 10}}}},
        {"RotateToSameAngleATurnAway", [](Node& n) { n.setRotation(270); }, [] { return act::rotateTo(1, -90); },
         rotation, {{30, {270, 270}}, {60, {-90, -90}}}},
        {"RotateBy", [](Node& n) { n.setRotation(30); }, [] { return act::rotateBy(1, 360); }, rotation,
         {{15, {120, 120}}, {60, {390, 390}}}},
        {"RotateBySkewComponents", nothing, [] { return act::rotateBy(1, -70, 70); }, rotation,
         {{30, {-35, 35}}, {60, {-70, 70}}}},
        {"FadeTo", nothing, [] { return act::fadeTo(1, 55); }, opacity, {{30, {155}}, {60, {55}}}},
        {"FadeIn", [](Node& n) { n.setOpacity(0); }, [] { return act::fadeIn(1); }, opacity,
         {{15, {64}}, {60, {255}}}},
        {"FadeOut", nothing, [] { return act::fadeOut(1); }, opacity, {{15, {191}}, {60, {0}}}},
        {"FadeBackToFullFromTheLeavingMark", [](Node& n) { n.setOpacity(254); }, [] { return act::fadeTo(1, 255); },
         opacity, {{1, {254}}, {59, {255}}, {60, {255}}}},
        {"TintTo", nothing, [] { return act::tintTo(1, 0, 100, 255); }, color,
         {{15, {191, 216, 255}}, {60, {0, 100, 255}}}},
        {"Delay", [](Node& n) { n.setPosition(3, 4); }, [] { return act::delay(1); }, position,
         {{30, {3, 4}}, {60, {3, 4}}}},
        {"BlinkHidesFirstAndRestores", nothing, [] { return act::blink(1, 2); }, visible,
         {{1, {0}}, {14, {0}}, {15, {1}}, {29, {1}}, {30, {0}}, {45, {1}}, {60, {1}}}},
        {"BlinkRestoresHidden", [](Node& n) { n.setVisible(false); }, [] { return act::blink(1, 1); }, visible,
         {{30, {1}}, {60, {0}}}},
        {"CardinalSplinePassesItsPoints", nothing,
         [] { return act::cardinalSplineTo(1, {{0, 0}, {30, 60}, {90, 60}, {120, 0}}, 0.5f); }, position,
         {{20, {30, 60}}, {40, {90, 60}}, {60, {120, 0}}}},
        {"CatmullRomByIsRelative", [](Node& n) { n.setPosition(100, 100); },
         [] { return act::catmullRomBy(1, {{0, 0}, {10, 0}, {10, 10}}); }, position,
         {{30, {110, 100}}, {60, {110, 110}}}},
        {"EaseChangesTheCurveNotTheEnd", nothing,
         [] { return act::easeIn(act::moveBy(1, {100, 0}), 2); }, position,
         {{30, {25, 0}}, {60, {100, 0}}}},
        {"ElasticOutOvershoots", nothing, [] { return act::easeElasticOut(act::moveBy(1, {0, 100}), 0.3f); },
         position, {{30, {0, 101.5625f}}, {60, {0, 100}}}},
    };
    return cases;
}

// The fixture is already a GoogleTest class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class IntervalActions : public EngineFixture, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalActions, HaveTheirValueAtExactFramesAndAtTheEnd)
{
    const IntervalCase& c = GetParam();
    auto n = node();
    c.setup(*n);
    n->runAction(c.action());
    // The action is started between frames, so frame 0 is the state before its first step.
    int frame = 0;
    for (const Checkpoint& cp : c.expected) {
        // Only the difference is run, since the same node and action carry on through all
        // checkpoints: for MoveTo that is 15, 15, 29, 1 and 30 frames.
        frames(cp.frame - frame);
        frame = cp.frame;
        const auto got = c.probe(*n);
        // An assertion rather than an expectation, because the loop below indexes both lists by
        // the size of the first.
        ASSERT_EQ(got.size(), cp.values.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], cp.values[i], 1e-3) << "frame " << cp.frame << ", value " << i;
    }
    // The last checkpoint of each case is at frame 60 or later, so its one-second action must have
    // been taken off the node by now. A new case has to keep to this or the check fails.
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Engine, IntervalActions, ::testing::ValuesIn(intervalCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every action finishes on the frame its time is reached, whatever its length.
class IntervalEnd : public EngineFixture, public ::testing::WithParamInterface<int> {};

TEST_P(IntervalEnd, FinishesOnTheFrameItsTimeIsReached)
{
    // The length is given in frames, which makes the last frame exact to state.
    const int framesLong = GetParam();
    auto n = node();
    // Dividing by 60.0 keeps the fraction; whole-number division would turn every length below 60
    // into 0.
    n->runAction(act::moveTo(framesLong / 60.0, {60, 0}));
    // Stops one frame short of the end. For a length of 1 this runs no frame, and the node still
    // stands at its start.
    frames(framesLong - 1);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    EXPECT_LT(n->position().x, 60);
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    // Compared exactly: the end must be the target itself, not a sum of steps that comes close to
    // it.
    EXPECT_EQ(n->position().x, 60);
}

// Lengths such as 6 / 60 and 24 / 60 have no exact binary form, so they show whether rounding in
// the frame times makes an action end a frame early or late. 600 frames gives such errors the
// longest time to add up.
INSTANTIATE_TEST_SUITE_P(Engine, IntervalEnd, ::testing::Values(1, 6, 24, 30, 60, 120, 600));

// Both actions run on the same node at once, one along x and one along y. Each must add its own
// share to the current position. If either wrote its start plus its progress, it would wipe out
// the other's movement and one axis would stay at 0 instead of showing 50 and 25 at half time.
TEST_F(EngineFixture, MoveToKeepsWhatOthersMovedMeanwhile)
{
    auto n = node();
    n->runAction(act::moveTo(1, {100, 0}));
    n->runAction(act::moveBy(1, {0, 50}));
    frames(30);
    EXPECT_NEAR(n->position().x, 50, 1e-3);
    EXPECT_NEAR(n->position().y, 25, 1e-3);
    frames(30);
    EXPECT_NEAR(n->position().x, 100, 1e-3);
    EXPECT_NEAR(n->position().y, 50, 1e-3);
}

TEST_F(EngineFixture, ZeroLengthIntervalEndsOnItsFirstFrame)
{
    auto n = node();
    n->runAction(act::fadeOut(0));
    // Starting the action changes nothing yet; even a zero-length one waits for a frame to take
    // effect.
    EXPECT_EQ(n->opacity(), 255);
    frames(1);
    EXPECT_EQ(n->opacity(), 0);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(EngineFixture, UndefinedLengthsCountAsZeroAndInfiniteOnesNeverEnd)
{
    auto n = node();
    int calls = 0;
    // Not-a-number and, in the next sequence, a negative length pass in no time, so the callback
    // behind each runs in the same first frame.
    n->runAction(act::seq({act::delay(std::nan("")), act::call([&] { ++calls; })}));
    n->runAction(act::seq({act::delay(-1), act::call([&] { ++calls; })}));
    // Adding 100 instead of 1 makes it plain in a failure which callback ran.
    n->runAction(act::seq({act::delay(std::numeric_limits<double>::infinity()), act::call([&] { calls += 100; })}));
    frames(1);
    EXPECT_EQ(calls, 2);
    frames(600);
    EXPECT_EQ(calls, 2);
    // The one left is the sequence behind the infinite delay; the other two have finished.
    EXPECT_EQ(n->numberOfRunningActions(), 1);
}

TEST_F(EngineFixture, ProgressFromToSweepsTheTimer)
{
    auto timer = ProgressTimer::create(context(), nullptr);
    scene->addChild(timer);
    timer->setPercentage(80);
    // Sets out from the percentage the timer has now: from 80 to 100, so 90 at half time.
    timer->runAction(act::progressTo(1, 100));
    frames(30);
    EXPECT_NEAR(timer->percentage(), 90, 1e-3);
    // The first action still has half a second to go and would otherwise write the percentage
    // alongside the second.
    timer->stopAllActions();
    // The start is given here, so the 90 reached above plays no part: 100 to 0 in 30 frames is 50
    // after 15.
    timer->runAction(act::progressFromTo(0.5, 100, 0));
    frames(15);
    EXPECT_NEAR(timer->percentage(), 50, 1e-3);
    frames(15);
    EXPECT_EQ(timer->percentage(), 0);
}

}  // namespace
}  // namespace engine_test

namespace engine_test {
namespace {

using engine::CardinalSplineTo;
using engine::Vec2;

// The parameter t runs from 0 to 1 within a single segment, not along a whole path.
struct SplineCase {
    float tension;
    float t;
    Vec2 expected;
};

class SplinePoint : public ::testing::TestWithParam<SplineCase> {};

// Segment p1 = (0, 0) → p2 = (10, 0) with neighbours p0 = (-10, 10) and p3 = (20, 10).
TEST_P(SplinePoint, LiesOnTheHermiteCurveOfTheSegment)
{
    const SplineCase& c = GetParam();
    // The outer two points only shape the tangents; the curve runs between the middle two. With
    // tension 1 and t = 0.25 the blend is 3t² − 2t³ = 0.15625, so x = 1.5625. Halving the tangents
    // with tension 0.5 halves the sag from −1.25 to −0.625.
    const Vec2 p = CardinalSplineTo::pointAt({-10, 10}, {0, 0}, {10, 0}, {20, 10}, c.tension, c.t);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4);
}

// Catmull-Rom (tension 0) at the middle is (−p0 + 9 p1 + 9 p2 − p3) / 16; tension 1 has no
// tangents, so the middle is the chord's middle.
INSTANTIATE_TEST_SUITE_P(Engine, SplinePoint,
                         ::testing::Values(SplineCase{0, 0, {0, 0}}, SplineCase{0, 1, {10, 0}},
                                           SplineCase{0, 0.5f, {5, -1.25f}}, SplineCase{1, 0.5f, {5, 0}},
                                           SplineCase{0.5f, 0.5f, {5, -0.625f}}, SplineCase{1, 0.25f, {1.5625f, 0}}));

TEST_F(EngineFixture, ClosedSplinePathPlacesTheNodeFromTheFirstFrame)
{
    auto n = node();
    // Far from the path, to show that the spline's points are absolute and the old position is
    // dropped at once.
    n->setPosition(500, 500);
    const std::vector<Vec2> path = {{741, 430}, {719, 476}, {731, 556}, {741, 430}};
    // Three segments share three seconds, 60 frames each. The last point equals the first, so the
    // repeat joins up without a jump when a round ends at frame 180.
    n->runAction(engine::act::forever(engine::act::cardinalSplineTo(3, path, 1.0f)));
    frames(1);
    EXPECT_LT(n->position().distance({741, 430}), 1);
    frames(59);
    EXPECT_NEAR(n->position().x, 719, 1e-2);
    EXPECT_NEAR(n->position().y, 476, 1e-2);
    frames(120);
    EXPECT_NEAR(n->position().x, 741, 1e-2);
    EXPECT_NEAR(n->position().y, 430, 1e-2);
}

}  // namespace
}  // namespace engine_test
