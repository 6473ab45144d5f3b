/*
 * Runs the scooter level from scripted touches and checks it through the live nodes, the node dump
 * and a log of timed events. The level is a chain: the hammer breaks the headlight and two
 * scratches, the pin lets the air out of a tyre and the dustbin is poured out, each tool arriving
 * once the one before is finished. Opacity doubles as a tool's state: 255 is free, 254 held, 253
 * stuck on its target, and 150 marks the finished hammer. Helpers play whole stages, so they have
 * to be called in that order.
 */
#include "game/minigames/ScootyBreaking.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "game/minigames/LevelRunFixture.h"

namespace testing_game {
namespace {

using game::ScootyBreaking;

// Resting places on the layer. The pin and the dustbin share one, which works because the dustbin
// flies in only after the pin has left.
constexpr engine::Vec2 kHammerRest{934, 109}, kToolRest{804, 164};
// Where the hint markers stand on the layer.
constexpr engine::Vec2 kScratch1Marker{267, 211}, kScratch2Marker{281, 368}, kHeadLightMarker{263, 532};
// The tyre and the dustbin are both shown by marker 1, which is moved to the current target.
constexpr engine::Vec2 kTyreMarker{269, 100}, kDustbinMarker{263, 642};

class ScootyBreakingTest : public LevelRunFixture {
protected:
    // Each test starts the level afresh, so level times count from a new start.
    void SetUp() override { startLevel(6); }

    // Gives null once another scene is showing, so the accessors built on it may be used only
    // while the level is still running.
    ScootyBreaking* level() const { return dynamic_cast<ScootyBreaking*>(screen()); }
    engine::Sprite* tool(int i) const { return level()->tools[std::size_t(i)]; }
    engine::Sprite* marker(int i) const { return level()->hintMarkers[std::size_t(i)]; }

    // A point of the level's layer as the script's canvas point "x y" (the layer is squeezed).
    std::string at(engine::Vec2 p) const
    {
        // Touches are given in canvas points while the tests think in layer points. Without this
        // conversion a touch would miss, because the layer is scaled.
        const engine::Vec2 c = level()->convertToWorldSpace(p);
        char text[64];
        std::snprintf(text, sizeof text, "%.2f %.2f", double(c.x), double(c.y));
        return text;
    }
    std::string line(const std::string& command, engine::Vec2 p) const { return command + " " + at(p) + "\n"; }
    std::string dragLine(engine::Vec2 from, engine::Vec2 to, double seconds) const
    {
        return "drag " + at(from) + " " + at(to) + " " + std::to_string(seconds) + "\n";
    }
    // Where a hint marker stands on the layer now.
    engine::Vec2 markerPlace(int i) const { return marker(i)->position(); }

    // The node dump of a direct child of the level's layer showing the image.
    Json layerChild(const std::string& image)
    {
        const Json root = tree();
        // Returns the first match, which is why the four markers, all showing round.png, are read
        // through marker() instead.
        for (const Json& child : root["children"][0]["children"])
            if (child["image"] == image) return child;
        // Records the failure without ending the test, and the caller goes on with an empty node.
        ADD_FAILURE() << image << " is not on the layer";
        return {};
    }
    static engine::Vec2 pos(const Json& node) { return {node["pos"][0].get<float>(), node["pos"][1].get<float>()}; }

    // A finger down at from, moved a frame at a time towards to; it lifts on the first frame
    // on which hit() holds. The level time of that frame, or -1 when it never holds.
    double dragUntil(engine::Vec2 from, engine::Vec2 to, double seconds, const std::function<bool()>& hit)
    {
        play(line("down", from));
        // 0.4 s gives 24 moves, and the last one lands exactly on the end point since i / frames
        // is then 1.
        const long frames = std::lround(seconds * 60);
        for (long i = 1; i <= frames; ++i) {
            const engine::Vec2 p = from + (to - from) * (float(i) / float(frames));
            play(line("move", p));
            // Tested after every move, so the returned time is accurate to a frame. Lifting at
            // once also keeps the finger from dragging on after the hit.
            if (hit()) {
                const double when = levelTime();
                play(line("up", p));
                return when;
            }
        }
        play(line("up", to));
        return -1;
    }

    // The hammer from its rest to the headlight and the two scratches in turn, with real
    // drags, waiting out each blow.
    void breakWithTheHammer()
    {
        waitUntilLevelTime(5.5);
        engine::Vec2 finger = kHammerRest;
        // After a blow the hammer is still held, so the next drag may start where the finger
        // stopped instead of at the rest.
        for (engine::Vec2 target : {kHeadLightMarker, kScratch2Marker, kScratch1Marker}) {
            // Each drag lifts while the blow is running, which the level ignores. The 1.3 s
            // outlasts the 1.2 s blow, so the next touch is accepted.
            play(dragLine(finger, target, 0.4) + "wait 1.3\n");
            finger = target;
        }
        // A failed assertion here ends this helper but not the calling test, which then carries on
        // with the hammer unfinished.
        ASSERT_EQ(tool(ScootyBreaking::kHammer)->opacity(), ScootyBreaking::kHammerDone);
        // Leaves time for the pin to reach its rest, which the callers rely on when they pick it
        // up straight away.
        play("wait 0.6\n");
    }
    // The pin from its rest to the tyre; the level time of the hit.
    double letTheAirOut()
    {
        // The opacity reaching kStuck is the sign of a hit, since it changes in the same frame.
        const double hit = dragUntil(kToolRest, kTyreMarker, 0.4,
                                     [&] { return tool(ScootyBreaking::kPin)->opacity() == ScootyBreaking::kStuck; });
        // By about 4 s after the hit the pin has flown out and the dustbin has come to rest, so it
        // can be picked directly after this call.
        play("wait 4.2\n");
        return hit;
    }
    // Returns right after the hit, without waiting for the pouring, so that tests can time the
    // stages that follow. It relies on the dustbin already being at its rest.
    double emptyTheDustbin()
    {
        return dragUntil(kToolRest, kDustbinMarker, 0.6,
                         [&] { return tool(ScootyBreaking::kDustbin)->opacity() == ScootyBreaking::kStuck; });
    }
};

// Fixes the stage's layout and drawing order, plus the hammer in the girl's hand, which is a
// separate sprite from the one the player drags.
TEST_F(ScootyBreakingTest, StageFollowsItsLayoutWithTheGirlsHammerInHerHand)
{
    const Json root = tree();
    const Json layer = root["children"][0];
    std::vector<std::pair<std::string, int>> order;
    for (const Json& child : layer["children"])
        order.emplace_back(child["image"].is_string() ? child["image"].get<std::string>() : child["type"].get<std::string>(),
                           child["z"].get<int>());
    const std::vector<std::pair<std::string, int>> expected = {
        {"L4_Bg_1.png", 0},        {"L6_Door_0.png", 2},    {"L6_Bg.png", 2},     {"CharacterGirl1", 5},
        {"L6_Scooty.png", 7},      {"round.png", 30},       {"round.png", 30},    {"round.png", 30},
        {"round.png", 30},         {"L6_Hammer.png", 50},   {"L6_Pin.png", 50},   {"L6_DustBin.png", 50},
        {"setting_Menu.png", 50},  {"setting_Back.png", 50},
    };
    // Compares z values as well as order. The scooter's 7 matters later: the stuck pin is moved to
    // 6 so that it goes behind it.
    EXPECT_EQ(order, expected);
    EXPECT_EQ(pos(layerChild("setting_Menu.png")), engine::Vec2(60 - 130, 708));
    EXPECT_EQ(pos(layerChild("setting_Back.png")), engine::Vec2(1024 - 60 + 130, 708));
    EXPECT_EQ(layerChild("setting_Back.png")["scale"], Json::array({0, 0}));
    // The pin waits 500 right of its rest, 804 + 500. The dustbin's waiting place does not follow
    // that rule, so it has to be checked on its own.
    EXPECT_EQ(pos(layerChild("L6_Pin.png")), engine::Vec2(1304, 164));
    EXPECT_EQ(pos(layerChild("L6_DustBin.png")), engine::Vec2(1332, 177));
    // An anchor this close to the lower right corner makes the picture stretch up and to the left
    // of its position, so touches in these tests aim at (-100, 40) from it.
    EXPECT_EQ(tool(ScootyBreaking::kHammer)->anchorPoint(), engine::Vec2(0.97f, 0.07f));

    game::CharacterGirl1* girl = level()->girl;
    // Guards the index below; the hand piece that carries the hammer is the third one.
    ASSERT_GE(girl->handL.size(), 3u);
    engine::Sprite* inHand = level()->girlHammer;
    EXPECT_EQ(inHand->parent(), girl->handL[2]);
    EXPECT_EQ(inHand->image(), "L6_Hammer.png");
    EXPECT_EQ(inHand->position(), engine::Vec2(77.78f + 9.24f, 10.35f + 44.64f)) << "through her fist";
    EXPECT_EQ(inHand->localZOrder(), -1);
    EXPECT_TRUE(inHand->isFlippedX());
    EXPECT_EQ(inHand->rotation(), 60);
}

// A tool still in flight must refuse a touch, or its fly-in and the drag would both move it.
TEST_F(ScootyBreakingTest, HammerFliesInFiveSecondsAfterTheStartAndOnlyThenCanBeTaken)
{
    waitUntilLevelTime(4.9);
    EXPECT_EQ(pos(layerChild("L6_Hammer.png")), engine::Vec2(1434, 109));
    // Still on its way in: a touch on it is ignored.
    waitUntilLevelTime(5.2);
    // Read at this moment because the hammer is moving; aiming at a fixed point would miss it and
    // prove nothing.
    const engine::Vec2 flying = tool(ScootyBreaking::kHammer)->position();
    EXPECT_LT(flying.x, 1434);
    play(line("tap", flying + engine::Vec2(-100, 40)));
    // The tap sound belongs to an accepted pick, so silence shows that the touch was refused.
    EXPECT_TRUE(soundTimes("TapButton49.mp3").empty());
    waitUntilLevelTime(5.45);
    EXPECT_EQ(pos(layerChild("L6_Hammer.png")), kHammerRest);
    play(line("down", kHammerRest + engine::Vec2(-100, 40)));
    EXPECT_EQ(soundTimes("TapButton49.mp3").size(), 1u);
    // 254 marks the hammer as held while it still looks opaque.
    EXPECT_EQ(layerChild("L6_Hammer.png")["opacity"], 254);
}

// Follows one full round of the hammer: markers appear on picking, each goes with its target, and
// after the third blow the markers are reset for the tools to come.
TEST_F(ScootyBreakingTest, HeldHammerShowsItsMarkersAndEachVanishesAsItsTargetBreaks)
{
    waitUntilLevelTime(5.5);
    play(line("down", kHammerRest) + line("move", {700, 300}));
    ScootyBreaking* l = level();
    // Markers on the two scratches and the headlight, converted from the scooter.
    EXPECT_EQ(markerPlace(1), kScratch1Marker);
    EXPECT_EQ(markerPlace(2), kScratch2Marker);
    EXPECT_EQ(markerPlace(3), kHeadLightMarker);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(marker(i)->isVisible());
    EXPECT_FALSE(marker(4)->isVisible());

    // blowAt is the place the hammer jumps to for the blow, which differs from the marker under
    // the finger. turnedBack is its rotation when the blow lands.
    struct Step {
        int marker;
        engine::Vec2 blowAt;
        float turnedBack;
    };
    // Broken in the order headlight, scratch 1, scratch 2: any order will do.
    const Step steps[] = {{3, {522, 485}, 0}, {1, {546, 201}, -10}, {2, {556, 342}, -10}};
    std::set<int> hit;
    for (const Step& step : steps) {
        play(line("move", markerPlace(step.marker)));
        const double moved = levelTime();
        EXPECT_EQ(tool(ScootyBreaking::kHammer)->position(), step.blowAt);
        hit.insert(step.marker);
        // Just the markers of broken targets have faded; the set grows with each step, so earlier
        // ones are checked again.
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(marker(i)->opacity(), hit.count(i) ? 0 : 255) << i;
        play("wait 0.7\n");
        const auto hits = soundTimes("dart_hit_target.mp3");
        ASSERT_EQ(hits.size(), hit.size());
        // The headlight's blow lands 0.7 s after the move and a scratch's after 0.6 s, each within
        // one and a half frames.
        EXPECT_NEAR(hits.back() - moved, step.marker == 3 ? 0.7 : 0.6, 1.5 / 60);
        EXPECT_FLOAT_EQ(tool(ScootyBreaking::kHammer)->rotation(), step.turnedBack);
        // Together with the 0.7 s above this makes 1.3 s, just past the end of the blow, so the
        // next move counts.
        play("wait 0.6\n");
    }
    EXPECT_EQ(l->headLight->image(), "L6_ScootyHeadLight_2.png");
    // The tag records that the headlight is broken, and the two-target test reads it to tell which
    // target was struck.
    EXPECT_EQ(l->headLight->tag(), 10);
    EXPECT_TRUE(l->scratches[1]->isVisible() && l->scratches[2]->isVisible());
    EXPECT_EQ(soundTimes("Sparkle107.mp3").size(), 3u);
    // The hammer is done and flies out; the pin flies in; the markers wait, 1 and 2 opaque again.
    EXPECT_EQ(tool(ScootyBreaking::kHammer)->opacity(), 150);
    play("wait 0.5\n");
    EXPECT_EQ(pos(layerChild("L6_Hammer.png")), engine::Vec2(1500, 125));
    EXPECT_EQ(pos(layerChild("L6_Pin.png")), kToolRest);
    // The markers are moved to a parking place instead of being made invisible. Markers 1 and 2
    // get their opacity back, but 3 stays at 0.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(markerPlace(i), game::GarageStage::kParked);
        EXPECT_TRUE(marker(i)->isVisible());
    }
    EXPECT_EQ(marker(1)->opacity(), 255);
    EXPECT_EQ(marker(2)->opacity(), 255);
    EXPECT_EQ(marker(3)->opacity(), 0);
}

// A lift during the blow goes unnoticed, so the hammer ends up held with no finger on it; this
// fixes how the level recovers from that.
TEST_F(ScootyBreakingTest, AfterABlowTheHammerStaysHeldUntilTheNextTouch)
{
    waitUntilLevelTime(5.5);
    const engine::Vec2 headLight = kHeadLightMarker;
    // The finger lifts within the blow's 1.2 s: the lift is not seen.
    play(line("down", kHammerRest) + line("move", headLight) + "wait 0.5\n" + line("up", headLight));
    play("wait 1.0\n");
    // 1.5 s after the move the blow is over, yet the hammer is still marked as held and has not
    // gone home.
    EXPECT_EQ(tool(ScootyBreaking::kHammer)->opacity(), 254);
    EXPECT_EQ(tool(ScootyBreaking::kHammer)->position(), engine::Vec2(522, 485));
    // A new touch anywhere that moves drags it again (away from every target)...
    play(line("down", {700, 400}) + line("move", {720, 420}));
    EXPECT_EQ(tool(ScootyBreaking::kHammer)->position(), engine::Vec2(720, 420));
    // ...and one that ends sends it back to its rest.
    play(line("up", {720, 420}) + "wait 0.45\n");
    EXPECT_EQ(tool(ScootyBreaking::kHammer)->position(), kHammerRest);
    EXPECT_EQ(tool(ScootyBreaking::kHammer)->opacity(), 255);
    // Still a single hit, so neither the stray drag nor the return struck the headlight again.
    EXPECT_EQ(soundTimes("dart_hit_target.mp3").size(), 1u);
}

// Two targets under the hammer at once must cost one blow, not two, and the headlight is tested
// before scratch 2.
TEST_F(ScootyBreakingTest, AHammerOverTwoTargetsBreaksOnlyTheFirstInOrder)
{
    waitUntilLevelTime(5.5);
    // After a scratch blow the hammer is turned by −10 and its box is tall enough for two
    // test points: scratch 2's and the headlight's.
    play(line("down", kHammerRest) + line("move", kScratch1Marker) + "wait 1.3\n");
    ScootyBreaking* l = level();
    ASSERT_TRUE(l->scratches[1]->isVisible());
    // Builds the point compared with the hammer's box: the part's position plus (100, 100), taken
    // from the layer's space to the scooter's.
    auto testPoint = [&](const engine::Node* part) {
        return l->scooter->convertToNodeSpace(l->convertToWorldSpace(part->position() + engine::Vec2(100, 100)));
    };
    const engine::Vec2 headLightPoint = testPoint(l->headLight), scratchPoint = testPoint(l->scratches[2]);
    engine::Sprite* hammer = tool(ScootyBreaking::kHammer);
    ASSERT_FLOAT_EQ(hammer->rotation(), -10);
    // Negative stands for not found, which is unambiguous because the search starts at x 200. Both
    // loops stop at the first place that covers the two points.
    engine::Vec2 both{-1, -1};
    for (float y = 300; y < 700 && both.x < 0; y += 1)
        for (float x = 200; x < 600 && both.x < 0; x += 2) {
            // Moves the hammer directly, with no frame played in between, so the level does not
            // react while the search runs.
            hammer->setPosition({x, y});
            const engine::Rect box = hammer->boundingBox();
            if (box.containsPoint(headLightPoint) && box.containsPoint(scratchPoint)) both = {x, y};
        }
    ASSERT_GE(both.x, 0) << "no place covers both";
    // Takes the hammer off the place just found, so that the scripted move is what brings it
    // there.
    hammer->setPosition({700, 400});
    // No new touch is needed, as the finger from the first blow was not lifted. 0.8 s is long
    // enough for the headlight's hit at 0.7 s.
    play(line("move", both) + "wait 0.8\n");
    EXPECT_EQ(l->headLight->tag(), 10);
    EXPECT_FALSE(l->scratches[2]->isVisible());
    // One hit from scratch 1 and one from the headlight; a blow on scratch 2 as well would make
    // three.
    EXPECT_EQ(soundTimes("dart_hit_target.mp3").size(), 2u);
}

// Checks the pin's effect against a timeline from the hit: tyre flat by 2 s, hiss stopped at 3 s,
// dustbin in place by 4 s.
TEST_F(ScootyBreakingTest, PinSticksInTheTyreWhichHissesForExactlyThreeSeconds)
{
    breakWithTheHammer();
    ScootyBreaking* l = level();
    play(line("down", kToolRest));
    EXPECT_EQ(markerPlace(1), kTyreMarker);
    EXPECT_TRUE(marker(1)->isVisible());
    // The pin is put down once without a hit, which also shows that such a drop does not use it
    // up.
    play(line("up", kToolRest) + "wait 0.5\n");
    const double hit = dragUntil(kToolRest, kTyreMarker, 0.4,
                                 [&] { return tool(ScootyBreaking::kPin)->opacity() == ScootyBreaking::kStuck; });
    ASSERT_GT(hit, 0);
    const Json pin = layerChild("L6_Pin.png");
    EXPECT_EQ(pin["opacity"], 253);
    // One below the scooter's 7, so the pin is drawn behind it, yet still in front of the girl at
    // 5.
    EXPECT_EQ(pin["z"], 6);
    EXPECT_EQ(pos(pin), engine::Vec2(365, 95));
    EXPECT_EQ(marker(1)->opacity(), 0);
    const auto hiss = events("sound");
    unsigned hissId = 0;
    double hissAt = -1;
    // Keeps the id of the hiss so that the stop event can be matched to this very sound and not to
    // another one.
    for (const Json& s : hiss)
        if (s["file"] == "shower.mp3") {
            hissId = s["id"];
            hissAt = s["t"].get<double>();
        }
    ASSERT_GT(hissId, 0u);
    waitUntilLevelTime(hit + 2.05);
    EXPECT_EQ(l->scooter->position(), game::GarageStage::kScooterFlatAt);
    EXPECT_EQ(l->flatTyre->opacity(), 255);
    waitUntilLevelTime(hit + 3.05);
    const auto stops = events("stopSound");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0]["id"], hissId);
    // Both times come from the event log, so the length can be held to a far tighter limit than
    // one frame.
    EXPECT_NEAR(stops[0]["t"].get<double>() - hissAt, 3.0, 1e-6);
    // Used once: it cannot be taken again on its way out, nor once it has gone.
    play(line("tap", pos(layerChild("L6_Pin.png"))));
    waitUntilLevelTime(hit + 4.05);
    // The opacity stays at 253 on the way out, and that is what refuses the tap; going back to 255
    // would make the pin usable again.
    EXPECT_EQ(layerChild("L6_Pin.png")["opacity"], 253);
    EXPECT_EQ(pos(layerChild("L6_Pin.png")), engine::Vec2(1500, 125));
    EXPECT_EQ(pos(layerChild("L6_DustBin.png")), kToolRest);
    // Marker 1 is parked and opaque again, ready to be used for the dustbin.
    EXPECT_EQ(markerPlace(1), game::GarageStage::kParked);
    EXPECT_EQ(marker(1)->opacity(), 255);
}

// Covers the return of all three tools in one run. A drop hides the marker for the hammer and the
// pin, while the dustbin's stays.
TEST_F(ScootyBreakingTest, ADropAwayFromTheTargetSendsTheToolBack)
{
    struct Case {
        int tool;
        engine::Vec2 rest;
        bool markerStays;
    };
    const Case cases[] = {{ScootyBreaking::kHammer, kHammerRest, false},
                          {ScootyBreaking::kPin, kToolRest, false},
                          {ScootyBreaking::kDustbin, kToolRest, true}};
    waitUntilLevelTime(5.5);
    for (const Case& c : cases) {
        // Brings the level on to the next tool. The cases must therefore keep this order, and each
        // has to leave its tool free at its rest.
        if (c.tool == ScootyBreaking::kPin) breakWithTheHammer();
        if (c.tool == ScootyBreaking::kDustbin) letTheAirOut();
        const engine::Vec2 beside{600, 600};
        play(dragLine(c.rest, beside, 0.3));
        EXPECT_TRUE(marker(1)->isVisible() == c.markerStays) << c.tool;
        // The held mark is kept during the flight back, so a touch cannot catch the tool halfway.
        EXPECT_EQ(tool(c.tool)->opacity(), 254) << "held until it is back";
        play("wait 0.3\n");
        // The tool has arrived by 0.3 s but is given free slightly later, which is why the opacity
        // is checked after another 0.1 s.
        EXPECT_EQ(tool(c.tool)->position(), c.rest) << c.tool;
        play("wait 0.1\n");
        EXPECT_EQ(tool(c.tool)->opacity(), 255);
        if (c.markerStays) {
            // Dropped beside its target, the dustbin's marker keeps pulsing where it was.
            EXPECT_EQ(markerPlace(1), engine::Vec2(263, 642));
            // The scale is compared with itself a moment later, as a pulse has no fixed value to
            // test for.
            const float before = marker(1)->scaleX();
            play("wait 0.1\n");
            EXPECT_NE(marker(1)->scaleX(), before);
            EXPECT_EQ(marker(1)->opacity(), 255);
        }
        // Picked again, it follows the finger.
        play(line("down", c.rest) + line("move", {700, 500}));
        EXPECT_EQ(tool(c.tool)->position(), engine::Vec2(700, 500));
        // The half second lets the tool come home and be free, which the helper of the next case
        // needs.
        play(line("up", {700, 500}) + "wait 0.5\n");
    }
}

// Follows the pouring from the hit to the end of the level: particles from 0.3 s, dust settled by
// 2.4 s, dustbin gone by 4.35 s and the end at 6 s.
TEST_F(ScootyBreakingTest, DustbinPoursAThousandParticlesTheDustSettlesAndTheLevelEnds)
{
    breakWithTheHammer();
    letTheAirOut();
    ScootyBreaking* l = level();
    // The particle system does not exist until the dustbin is poured, so code that reads smoke
    // earlier has to expect null.
    EXPECT_EQ(l->smoke, nullptr);
    play(line("down", kToolRest));
    EXPECT_TRUE(marker(1)->isVisible());
    EXPECT_EQ(markerPlace(1), kDustbinMarker);
    play(line("up", kToolRest) + "wait 0.5\n");
    const double hit = emptyTheDustbin();
    ASSERT_GT(hit, 0);
    EXPECT_EQ(marker(1)->opacity(), 0);
    waitUntilLevelTime(hit + 0.4);
    ASSERT_NE(l->smoke, nullptr);
    ASSERT_EQ(soundTimes("effect_fadai.mp3").size(), 1u);
    EXPECT_NEAR(soundTimes("effect_fadai.mp3")[0] - hit, 0.3, 1.5 / 60);
    EXPECT_EQ(tool(ScootyBreaking::kDustbin)->position(), engine::Vec2(264, 700));
    // Upside down, with the smoke starting 68 below it, 700 - 632, at the same x.
    EXPECT_FLOAT_EQ(tool(ScootyBreaking::kDustbin)->rotation(), 180);
    EXPECT_EQ(l->smoke->position(), engine::Vec2(264, 632));
    EXPECT_EQ(l->smoke->localZOrder(), 10);
    EXPECT_EQ(l->smoke->config().totalParticles, 1000);
    std::size_t most = 0;
    // 90 steps of about one frame watch 1.5 s. The peak is kept because the number of living
    // particles rises and falls.
    for (int i = 0; i < 90; ++i) {
        play("wait 0.0167\n");
        most = std::max(most, l->smoke->particleCount());
    }
    // The lower limit shows a dense pour, and the upper one that the configured total is not
    // exceeded.
    EXPECT_GT(most, 800u);
    EXPECT_LE(most, 1000u);
    waitUntilLevelTime(hit + 2.4);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(l->dust[std::size_t(i)]->opacity(), 255);
    waitUntilLevelTime(hit + 4.35);
    EXPECT_EQ(tool(ScootyBreaking::kDustbin)->position(), engine::Vec2(1332, 177));
    EXPECT_FLOAT_EQ(tool(ScootyBreaking::kDustbin)->rotation(), 0);
    // Progress must not be written while the dust is still settling; it belongs to the end of the
    // level.
    EXPECT_TRUE(events("store", hit).empty());
    waitUntilLevelTime(hit + 6.1);
    const auto ends = soundTimes("Sparkle104.mp3");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0] - hit, 6.0, 1.5 / 60);
    EXPECT_EQ(l->backButton->numberOfRunningActions(), 1);
}

TEST_F(ScootyBreakingTest, AFullPlayWithDragsWritesTheProgressInOrderAndTheNextButtonLeadsOn)
{
    breakWithTheHammer();
    letTheAirOut();
    emptyTheDustbin();
    // The end comes 6 s after the hit, so 7 s includes the last writes.
    play("wait 7\n");
    std::vector<std::string> writes;
    for (const std::string& raw : lines) {
        const Json j = Json::parse(raw);
        // The first half second is skipped because starting the level may log events of its own.
        // The raw lines count from the start of the run, so levelStart has to be added.
        if (j["t"].get<double>() < levelStart + 0.5) continue;
        if (j["ev"] == "store") writes.push_back(j["key"].get<std::string>() + "=" + j["value"].dump());
        if (j["ev"] == "flush") writes.push_back("flush");
        if (j["ev"] == "host") writes.push_back(j["method"].get<std::string>());
    }
    // The order is part of the check: each key is flushed before the next is written, so an
    // interruption between them leaves the new level stored.
    EXPECT_EQ(writes, (std::vector<std::string>{"requestNewInterstitial", "whichLevel=7", "flush", "whichLastLevel=6",
                                                "flush"}));
    EXPECT_EQ(game::whichLevel, 7);
    const double tapped = levelTime();
    play(line("tap", pos(layerChild("setting_Back.png"))) + "wait 2\n");
    const auto shown = events("host", tapped);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0]["method"], "ShowFullScreenAd");
    // The target depends on whether level 7 is built; if not, the button has to lead to the level
    // screen instead of failing.
    const char* expected = game::levelBuilt(7) ? game::levelClassName(7) : "LevelScreen";
    EXPECT_EQ(events("scene").back()["name"], expected);
}

TEST_F(ScootyBreakingTest, TheNextButtonWaitsForTheEndAndAButtonLeadsAwayOnce)
{
    waitUntilLevelTime(2.5);
    play(line("tap", {1024 - 60 + 130, 708}) + "wait 1.5\n");
    // At 2.5 s the next button still has a scale of zero, so its place must not react: no ad is
    // requested and the scene stays.
    EXPECT_TRUE(events("host", 0.5).empty());
    EXPECT_EQ(events("scene").back()["name"], "ScootyBreaking");
    // Tapped twice, the menu button still changes the scene once.
    // Tapped twice and the back key pressed while it bounces, the menu button still changes
    // the scene once.
    play(line("tap", {60 - 130, 708}) + "wait 0.2\n" + line("tap", {60 - 130, 708}) + "key back\nwait 2\n");
    EXPECT_EQ(soundTimes("TapButton53.mp3").size(), 1u);
    const auto scenes = events("scene", 0.5);
    // Three requests to leave, two taps and a key, must give one scene change; a second would
    // replace a scene already on its way.
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "LevelScreen");
}

TEST_F(ScootyBreakingTest, BackKeyStopsTheSoundsAndReturnsToTheLevelScreen)
{
    breakWithTheHammer();
    // Half a second after the hit the hiss is still running, so there is a sound for the key to
    // stop.
    play(dragLine(kToolRest, kTyreMarker, 0.4) + "wait 0.5\nkey back\nwait 1.2\n");
    EXPECT_EQ(events("stopAllSounds").size(), 1u);
    EXPECT_EQ(events("scene").back()["name"], "LevelScreen");
    // Leaving before the end stores nothing, so the level has to be played again from the start.
    EXPECT_TRUE(events("store", 0.5).empty());
}

}  // namespace
}  // namespace testing_game
