/*
 * Plays the makeup level with simulated touches and passing time, then checks opacities,
 * positions, images, sounds, scheduled actions and stored values. Fixture helpers start the scene,
 * open the gift box or jump to a later phase; a test then picks a tool, rubs it over a target and
 * lifts. Two pieces of state decide what a touch does: whichTool, which is -1 while nothing is
 * held, and a tool's tray opacity, where 255 means ready and kUsedUp refuses a pick. Input stays
 * locked for a time after the box opens and after a tool returns, so waitUnlocked has to come
 * before the next pick.
 */
#include "game/minigames/MakeupSpa.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/ParticleSystem.h"
#include "game/minigames/MakeupSpaFixture.h"

namespace testing_game {
namespace {

using namespace game::makeup;
using engine::Vec2;

class MakeupSpaTest : public MakeupSpaFixture {};

// Pins the starting state that the later tests build on: the drawing order, which layers begin
// transparent, and where the tools and the box wait.
TEST_F(MakeupSpaTest, TheGirlIsBuiltInLayersAtHerFixedPlaces)
{
    // The pointer belongs to the running scene, so it is good only until the next startSpa or
    // scene change.
    game::MakeupSpa* s = startSpa();
    const auto& kids = s->children();
    std::vector<std::string> order;
    // The cast is unchecked, so the first twelve children have to be sprites; a node of another
    // type added among them would break this loop before the comparison reports anything.
    for (std::size_t i = 0; i < 12; ++i) order.push_back(static_cast<engine::Sprite*>(kids[i].get())->image());
    // Order matters here: the eye white and the eyeball come before the body, whose eye holes they
    // show through, and each dirty layer follows the clean one it covers.
    EXPECT_EQ(order, (std::vector<std::string>{"L5_Bg.png", "L5_Girl_EyeWhite.png", "L5_Girl_EyeBall.png",
                                               "L5_Girl_Body.png", "L5_Girl_Lip.png", "L5_Girl_EyeDirty.png",
                                               "L5_Girl_Tears.png", "L5_Girl_Tears.png", "L5_Girl_Facial.png",
                                               "L5_Girl_FacialDirty.png", "L5_Girl_Hair.png", "L5_Girl_HairDirty.png"}));
    EXPECT_TRUE(s->tearsRight->isFlippedX());
    // These layers are hidden by opacity, not by visibility, because the tools later use the same
    // opacity as their progress counter. A start value other than 0 would shift every move count
    // below.
    for (const engine::Sprite* hidden : {s->eyeDirty, s->tearsLeft, s->tearsRight, s->facialMask, s->facialDirty, s->hairDirty})
        EXPECT_EQ(hidden->opacity(), 0) << hidden->image();
    EXPECT_EQ(s->eyeBallHome, Vec2(535, 487));
    // Every tool waits 1500 right of its place; the extras are given there already.
    for (const TrayPlace& place : kTray) {
        // kSlide.x is -1500, so subtracting it gives the waiting place: the cream belongs at x 312
        // and waits at 1812.
        const Vec2 parked = place.item.extra ? place.at : place.at - kSlide;
        EXPECT_EQ(s->trayItem(place.item)->position(), parked) << place.image;
        EXPECT_EQ(s->trayItem(place.item)->localZOrder(), place.z) << place.image;
    }
    // The box waits by the same rule as the tools: 512 + 1500 = 2012.
    EXPECT_EQ(s->giftBox->position(), Vec2(2012, 188));
    // 254 looks opaque but is not yet 255, the value that the gift box test waits for before its
    // tap counts.
    EXPECT_EQ(s->giftBox->opacity(), 254);
    EXPECT_EQ(s->whichTool, -1);
    // The button keeps a scale of zero until the level has been won; the comb test taps it at the
    // end.
    EXPECT_EQ(s->backButton->scaleX(), 0.0f);
}

TEST_F(MakeupSpaTest, OnThePortraitCanvasEveryToolCanBeReached)
{
    // The canvas size has to be set before the scene is created, because the tool places depend on
    // it. That is why this test builds the scene itself instead of calling startSpa.
    makeRuntime({768, 1024});
    runScene(game::MakeupSpa::createScene(ctx()));
    game::MakeupSpa* s = spa();
    EXPECT_EQ(s->girlBody->position(), Vec2(543, 334)) << "the girl keeps her landscape place";
    for (engine::Sprite* t : s->tools) {
        // The box is measured while the tool is still parked, so kSlide.x is added to both edges
        // to get the span it will cover on the tray.
        const engine::Rect box = t->boundingBox();
        // Where it works, once it has slid in.
        EXPECT_GE(box.minX() + kSlide.x, 0) << t->image();
        EXPECT_LE(box.maxX() + kSlide.x, 768) << t->image();
    }
    // The towel is moved in to 75 from the right edge, x = 693, while the comb's 520 already fits
    // and is left alone.
    EXPECT_EQ(s->tools[Towel]->position().x + kSlide.x, 768 - 75.0f);
    EXPECT_EQ(s->tools[Comb]->position().x + kSlide.x, 520.0f) << "a tool that fits keeps its place";
}

// Covers both guards on the box: a tap during the fade-in is dropped, and after the accepted tap
// the tools stay locked even once they are visible.
TEST_F(MakeupSpaTest, TheGiftBoxIgnoresTapsWhileItFadesInAndWhileItOpens)
{
    game::MakeupSpa* s = startSpa();
    wait(3.5);  // slid in at 3.0 s, still fading in until 4.0 s
    ASSERT_EQ(s->giftBox->position(), Vec2(512, 188));
    // The box is already at its final place here, so a refused tap can be due only to its opacity,
    // not to a miss.
    tapInLevel(s->giftBox->position());
    EXPECT_EQ(audio_->count("TapButton49.mp3"), 0);
    EXPECT_EQ(s->tools[Cream]->opacity(), 255) << "the cream is still parked, untouched";
    waitUntil([&] { return s->giftBox->opacity() == 255; });
    tapInLevel(s->giftBox->position());
    EXPECT_EQ(audio_->count("TapButton49.mp3"), 1);
    EXPECT_EQ(s->tools[Cream]->position(), Vec2(312, 173)) << "moved onto the tray, invisible";
    EXPECT_EQ(s->tools[Cream]->opacity(), 0);
    // The tools land 2 s after the tap; the input stays locked for 4 s.
    wait(2.2);
    EXPECT_EQ(s->tools[Cream]->opacity(), 255);
    EXPECT_EQ(s->toolExtras[0]->opacity(), 255);
    EXPECT_EQ(s->tools[Spray]->opacity(), 255);
    // Both of these sounds come from opening the box; the cream test counts from here and expects
    // a third when the mask is finished.
    EXPECT_EQ(audio_->count("Sparkle107.mp3"), 2);
    pick(Cream);
    lift();
    EXPECT_EQ(s->whichTool, -1) << "locked";
    waitUnlocked();
    // This is where the box stood. The tap sound count staying at 1 shows that the spot no longer
    // reacts.
    tapInLevel({512, 188});
    EXPECT_EQ(audio_->count("TapButton49.mp3"), 1) << "the box has gone";
    pick(Cream);
    EXPECT_EQ(s->whichTool, int(Cream));
    EXPECT_EQ(s->dragTool->image(), "L5_Facial.png");
    EXPECT_EQ(s->tools[Cream]->opacity(), 0) << "its tray picture hides while it is held";
}

// Each counted move adds 5 to the mask's opacity, so 46 moves give 230. The 47th would give 235,
// and at that point the mask jumps to 255 and the tool is finished.
TEST_F(MakeupSpaTest, TheCreamCountsOnlyMovesOverTheFaceAndTheFortySeventhFinishesIt)
{
    game::MakeupSpa* s = startSpa();
    openGiftBox();
    pick(Cream);
    // Thirty moves outside the face would be worth 150 if position were ignored, so the 0 below
    // proves the hit test.
    rub({200, 600}, 30);
    EXPECT_EQ(s->facialMask->opacity(), 0) << "outside the face";
    rub(kFaceMiddle, 46);
    EXPECT_EQ(s->facialMask->opacity(), 230);
    EXPECT_EQ(s->whichTool, int(Cream));
    rub(kFaceMiddle, 1);
    EXPECT_EQ(s->facialMask->opacity(), 255);
    // whichTool is cleared by the finishing move itself, while the finger is still down; the lift
    // comes later and has nothing left to drop.
    EXPECT_EQ(s->whichTool, -1) << "done: the tool reacts no more";
    EXPECT_EQ(audio_->count("Sparkle107.mp3"), 3);
    wait(0.5);
    EXPECT_EQ(s->dragTool->position(), kParked) << "flown back and parked";
    // The extra lying beside the cream is dimmed together with it, so the two have to be kept in
    // step.
    EXPECT_EQ(s->tools[Cream]->opacity(), kUsedUp);
    EXPECT_EQ(s->toolExtras[0]->opacity(), kUsedUp);
    lift();
    waitUnlocked();
    pick(Cream);
    EXPECT_EQ(s->whichTool, -1) << "used up";
}

// Progress is tied to frames, not to motion events; otherwise a device that reports more often
// would finish a tool sooner.
TEST_F(MakeupSpaTest, MotionsFasterThanTheFramesCountOnceAFrame)
{
    // A mouse reports several motions a frame; the cream still takes 47 frames of moving.
    game::MakeupSpa* s = startSpa();
    openGiftBox();
    pick(Cream);
    // A held tool is drawn above the finger, so the finger has to go lower by kAboveFinger for the
    // cream to land on the face.
    const Vec2 finger = screenAt(kFaceMiddle - kAboveFinger);
    for (int frame = 0; frame < 46; ++frame) {
        // The motions of a frame differ by one unit each, so none is a repeat of the one before.
        // In all 46 × 3 = 138 are queued, far more than the 47 that would finish the mask if each
        // counted.
        for (int motion = 0; motion < 3; ++motion)
            director().events().queueTouch(engine::TouchPhase::Moved, finger + Vec2(float(motion), 0));
        frames(1);
    }
    // 46 frames × 5 = 230, the same value that 46 single moves give in the test above.
    EXPECT_EQ(s->facialMask->opacity(), 230);
    EXPECT_EQ(s->whichTool, int(Cream));
}

// Either tool may come first; what starts the next phase is that both are complete. Each round
// starts a fresh scene so that nothing carries over.
TEST_F(MakeupSpaTest, CreamAndSprayInEitherOrderTurnHerDirtyOneSecondAfterTheSecond)
{
    for (const bool creamFirst : {true, false}) {
        SCOPED_TRACE(creamFirst ? "cream first" : "spray first");
        game::MakeupSpa* s = startSpa();
        openGiftBox();
        const auto use = [&](int tool) {
            stroke(tool, tool == Cream ? kFaceMiddle : s->hair->position(), 47);
        };
        use(creamFirst ? Cream : Spray);
        EXPECT_FALSE(s->isScheduled("action3"));
        // Two seconds is twice the delay under test, so a phase change wrongly started by the
        // first tool would show here.
        wait(2.0);
        EXPECT_EQ(s->facialDirty->numberOfRunningActions(), 0) << "not after the first";
        pick(creamFirst ? Spray : Cream);
        rub(creamFirst ? s->hair->position() : kFaceMiddle, 47);
        // Taken right after the 47th move and before the lift, because the one-second delay runs
        // from the finishing move.
        const double second = now();
        // The spray's progress is kept in the tag of the dirty hair, since showing it through the
        // opacity would reveal the dirt too early.
        EXPECT_EQ(s->hairDirty->tag(), 255);
        EXPECT_TRUE(s->isScheduled("action3"));
        lift();
        ASSERT_GT(waitUntil([&] { return s->facialDirty->numberOfRunningActions() > 0; }, 3), 0);
        // One and a half frames of slack allow for the change being noticed on a frame boundary.
        EXPECT_NEAR(now() - second, 1.0, 1.5 / 60);
        EXPECT_EQ(s->hairDirty->opacity(), 0) << "nothing showed while the hair was sprayed";
    }
}

// An early drop costs time but no work: the mask's opacity belongs to the girl, not to the tool,
// so it survives the return flight.
TEST_F(MakeupSpaTest, AToolDroppedEarlyFliesBackAndKeepsItsProgress)
{
    game::MakeupSpa* s = startSpa();
    openGiftBox();
    pick(Cream);
    rub(kFaceMiddle, 20);
    lift();
    EXPECT_EQ(s->whichTool, -1);
    EXPECT_EQ(s->tools[Cream]->opacity(), 0) << "on its way back";
    wait(0.5);
    EXPECT_EQ(s->tools[Cream]->opacity(), 255);
    // 20 moves × 5 = 100, unchanged by the return.
    EXPECT_EQ(s->facialMask->opacity(), 100);
    pick(Cream);
    EXPECT_EQ(s->whichTool, -1) << "no pick within a second of the return";
    lift();
    waitUnlocked();
    pick(Cream);
    rub(kFaceMiddle, 27);
    EXPECT_EQ(s->facialMask->opacity(), 255) << "20 + 27 moves";
}

// The rubbing sound is started anew when its gate has run out, not on every move, which would
// stack up dozens of copies.
TEST_F(MakeupSpaTest, ARubbingSoundStartsOncePerGateLengthWhileRubbing)
{
    struct Case {
        int tool;
        const char* sound;
        int gateFrames;  // the gate's seconds as whole frames, rounded up
    };
    for (const Case c : {Case{Cream, "cotton rub.mp3", 38}, Case{Spray, "spray.mp3", 19}}) {
        SCOPED_TRACE(c.sound);
        game::MakeupSpa* s = startSpa();
        openGiftBox();
        pick(c.tool);
        std::vector<int> startedAt;
        // 46 moves is the most that fits before the 47th finishes the tool. It leaves room for a
        // second start of the longer sound, at about frame 38, and for starts near 19 and 38 with
        // the shorter one.
        for (int frame = 0; frame < 46; ++frame) {
            const int before = audio_->count(c.sound);
            moveToolTo(c.tool == Cream ? kFaceMiddle : s->hair->position());
            // Comparing the count before and after the move pins a start to its exact frame.
            if (audio_->count(c.sound) > before) startedAt.push_back(frame);
        }
        ASSERT_GE(startedAt.size(), 2u);
        for (std::size_t i = 1; i < startedAt.size(); ++i) EXPECT_NEAR(startedAt[i] - startedAt[i - 1], c.gateFrames, 1);
        lift();
        EXPECT_EQ(audio_->stopped.back(), s->rubEffectId) << "lifting stops the sound at once";
    }
}

TEST_F(MakeupSpaTest, ANewRubWithinTheShowersGateStaysSilent)
{
    game::MakeupSpa* s = startSpa();
    openGiftBox();
    // The gate is simply an action running on the scene, so a plain delay can stand for it. After
    // the 3 s wait about 2.3 s remain, much longer than the ten moves take.
    s->runAction(engine::act::delay(5.34));  // the gate as the shower leaves it
    wait(3.0);
    pick(Cream);
    rub(kFaceMiddle, 10);
    EXPECT_EQ(audio_->count("cotton rub.mp3"), 0);
    EXPECT_GT(s->facialMask->opacity(), 0) << "the cream works silently";
}

TEST_F(MakeupSpaTest, ThePupilsLeanAHundredthTowardsTheFingerAndComeBackWhenItLifts)
{
    game::MakeupSpa* s = startSpa();
    // Lets the opening pass before the pupils are measured.
    wait(2.1);
    // The farthest corners of the canvas move the pupils at most about 7 units, well inside the
    // eye holes the pupils look through.
    for (const Vec2 finger : {Vec2(0, 0), Vec2(1023, 767), Vec2(0, 767), Vec2(1023, 0), Vec2(535, 487)}) {
        touch(engine::TouchPhase::Began, 600, 600);
        touch(engine::TouchPhase::Moved, finger.x, finger.y);
        // The lean is the finger's distance from the eyes' home times 0.01. For a finger at (0, 0)
        // that is (-5.35, -4.87), a length of about 7.2 and the largest of the five; the last
        // finger stands on the home and gives zero.
        const Vec2 lean = s->eyeBall->position() - s->eyeBallHome;
        EXPECT_NEAR(lean.x, (finger.x - 535) * 0.01f, 1e-4f);
        EXPECT_NEAR(lean.y, (finger.y - 487) * 0.01f, 1e-4f);
        EXPECT_LE(lean.length(), 7.5f);
        touch(engine::TouchPhase::Ended, finger.x, finger.y);
        // An exact comparison: the pupils have to be set back to the stored home, since undoing
        // the lean by arithmetic could drift with each touch.
        EXPECT_EQ(s->eyeBall->position(), s->eyeBallHome);
    }
}

// The first smile comes at once, and later ones repeat at an interval that lies between 4 and 7
// seconds and stays the same within one run.
TEST_F(MakeupSpaTest, SheSmilesAtOnceAndAgainAtOneRhythm)
{
    game::MakeupSpa* s = startSpa();
    frames(1);
    EXPECT_EQ(s->lip->image(), "L5_Girl_Lip_Happy.png");
    std::vector<double> smiles;
    // Starting from the current picture keeps the opening smile out of the list, so smiles holds
    // just those that begin after it.
    std::string was = s->lip->image();
    while (now() < 30) {
        frames(1);
        if (s->lip->image() == "L5_Girl_Lip_Happy.png" && was != "L5_Girl_Lip_Happy.png") smiles.push_back(now());
        // The empty list restricts this check to the end of the opening smile, which lasts 2 s
        // from the start.
        if (s->lip->image() == "L5_Girl_Lip.png" && was == "L5_Girl_Lip_Happy.png" && smiles.empty()) {
            EXPECT_NEAR(now(), 2.0, 2.0 / 60);
        }
        was = s->lip->image();
    }
    // Three entries give the two gaps compared below; even at 7 s each these take 14 of the 30
    // seconds.
    ASSERT_GE(smiles.size(), 3u);
    const double interval = smiles[1] - smiles[0];
    EXPECT_GE(interval, 4.0);
    EXPECT_LE(interval, 7.0 + 1.0 / 60);
    EXPECT_NEAR(smiles[2] - smiles[1], interval, 1.5 / 60);
}

// Both moods share one timer for the return to the neutral mouth. Without a restart, the first
// call's timer would wipe the second mood after just 1 s.
TEST_F(MakeupSpaTest, ASecondMoodRestartsTheTwoSecondTimer)
{
    game::MakeupSpa* s = startSpa();
    frames(1);
    s->girlBody->stopAllActions();  // no idle smiles in between
    s->Happy();
    wait(1.0);
    s->Sad();
    // This is 2.9 s after Happy and 1.9 s after Sad, so a timer left from the first call would
    // already have fired.
    wait(1.9);
    EXPECT_EQ(s->lip->image(), "L5_Girl_Lip_Sad.png") << "2 s after the second call, not the first";
    wait(0.15);
    EXPECT_EQ(s->lip->image(), "L5_Girl_Lip.png");
}

// Stopping must take over from the running fade-in. The checks look at a half-faded streak so that
// a jump to full opacity would be caught.
TEST_F(MakeupSpaTest, StopCryingWhileAStreakFadesInFadesItOutFromWhereItIs)
{
    game::MakeupSpa* s = startSpa();
    frames(1);
    s->Crying();
    // Short enough to catch the streak partway; the two assertions below make sure it is, or the
    // rest would prove nothing.
    wait(0.3);
    const int reached = s->tearsLeft->opacity();
    ASSERT_GT(reached, 0);
    ASSERT_LT(reached, 255);
    s->stopCrying();
    frames(1);
    EXPECT_LT(s->tearsLeft->opacity(), reached);
    EXPECT_GT(s->tearsLeft->opacity(), 0) << "from where it was, not from full";
    wait(0.2);
    EXPECT_EQ(s->tearsLeft->opacity(), 0);
    EXPECT_EQ(s->lip->image(), "L5_Girl_Lip.png");
    const auto dropsNow = s->childCount();
    wait(1.5);
    // At a drop a second, 1.5 s would have added at least one child. Fewer children is allowed,
    // since drops already falling may be removed.
    EXPECT_LE(s->childCount(), dropsNow) << "no new tear drops";
}

// At 0.1 s a frame, ten to fifteen frames are 1.0 to 1.5 s. Six runs are timed because the length
// may differ from one to the next.
TEST_F(MakeupSpaTest, TheTremblingMouthsAngryRunLastsTenToFifteenFrames)
{
    game::MakeupSpa* s = startSpa();
    frames(1);
    // Stopping the body's actions ends the idle smiles, which would otherwise replace the angry
    // mouth and cut a run short.
    s->girlBody->stopAllActions();  // as phase 3 does before she cries
    for (int run = 0; run < 6; ++run) {
        s->Crying();
        ASSERT_GT(waitUntil([&] { return s->lip->image() == "L5_Girl_Lip_Anger.png"; }, 2), 0);
        const double from = now();
        ASSERT_GT(waitUntil([&] { return s->lip->image() != "L5_Girl_Lip_Anger.png"; }, 2), 0);
        EXPECT_GE(now() - from, 1.0 - 1e-6);
        EXPECT_LE(now() - from, 1.5 + 1.0 / 60);
    }
}

TEST_F(MakeupSpaTest, ToolsSlideInWithAnElasticInEase)
{
    game::MakeupSpa* s = startSpa();
    wait(2.0);
    s->setAction(4);
    // A steady slide would be about halfway by now, near x 1500, and far outside the allowed 60
    // around 2246.
    wait(0.5);
    // Elastic in: it trembles near its parking place and only then sweeps in.
    EXPECT_NEAR(s->tools[Tissue]->position().x, 746 + 1500.0f, 60);
    wait(0.55);
    EXPECT_EQ(s->tools[Tissue]->position(), Vec2(746, 168));
}

TEST_F(MakeupSpaTest, TurningDirtyMakesHerCryWithTearsEverySecond)
{
    game::MakeupSpa* s = startSpa();
    makeHerCry();
    EXPECT_EQ(s->hair->opacity(), 0);
    EXPECT_EQ(s->hairDirty->opacity(), 255);
    EXPECT_EQ(s->facialDirty->opacity(), 255);
    // Tools enter from the right and leave to the left, so a finished one ends 1500 left of its
    // place, here at -1188, and not back where it waited.
    EXPECT_EQ(s->tools[Cream]->position().x, 312 - 1500.0f) << "slid out";
    EXPECT_EQ(s->tools[Tissue]->position(), Vec2(746, 168)) << "slid in";
    EXPECT_GT(s->tearsLeft->opacity(), 0);
    EXPECT_GT(s->tearsRight->opacity(), 0);
    const auto drops = [&] {
        int n = 0;
        for (const auto& child : s->children()) {
            // Not every child need be a sprite, so the cast may give null; the && then adds 0
            // instead of reading an image.
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            n += sprite && sprite->image() == "L5_Girl_TearsDrop.png";
        }
        return n;
    };
    const int before = drops();
    wait(3.0);
    EXPECT_NEAR(drops() - before, 3, 1) << "one drop a second";
    // The mouth trembles between sad and angry, never smiling.
    std::vector<std::string> mouths;
    // One second of frames, with repeats of the same mouth folded into one entry, so a failure
    // lists each change just once.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        if (mouths.empty() || mouths.back() != s->lip->image()) mouths.push_back(s->lip->image());
    }
    for (const std::string& m : mouths) EXPECT_TRUE(m == "L5_Girl_Lip_Sad.png" || m == "L5_Girl_Lip_Anger.png") << m;
}

// One rub has to clear two streaks at once, and the phase may move on only when both are gone.
TEST_F(MakeupSpaTest, TheTissueWipesBothStreaksAndLeavesHerSad)
{
    game::MakeupSpa* s = startSpa();
    makeHerCry();
    wait(1.0);  // the paths' drops keep falling; the streaks are fully in
    pick(Tissue);
    EXPECT_EQ(s->tools[Tissue]->opacity(), 255) << "the box stays on the tray";
    // Between the streaks, a circle of 50 reaches both boxes.
    rub({533, 466}, 46);
    EXPECT_EQ(s->tearsLeft->opacity(), 0);
    EXPECT_EQ(s->tearsRight->opacity(), 0);
    EXPECT_EQ(s->whichTool, -1);
    EXPECT_TRUE(s->isScheduled("action5"));
    lift();
    ASSERT_GT(waitUntil([&] { return s->lip->image() == "L5_Girl_Lip_Sad.png"; }, 1), 0);
    // Crossing x 1024, the canvas's right edge, marks the moment the paper comes into view; the
    // extra second then lets it land and the tissue leave.
    ASSERT_GT(waitUntil([&] { return s->tools[Paper]->position().x < 1024; }, 3), 0);
    wait(1.0);
    EXPECT_EQ(s->tools[Paper]->position(), Vec2(708, 133));
    EXPECT_EQ(s->tools[Tissue]->position().x, 746 - 1500.0f);
}

TEST_F(MakeupSpaTest, ThePaperTurnsSoiledBelow230AndFinishesBelow30)
{
    game::MakeupSpa* s = startSpa();
    makeHerCry();
    wait(1.0);
    stroke(Tissue, {533, 466}, 46);
    ASSERT_GT(waitUntil([&] { return s->tools[Paper]->position().x < 1024; }, 3), 0);
    waitUnlocked();
    ASSERT_EQ(s->eyeDirty->opacity(), 255);
    pick(Paper);
    // Each move takes 5 off the dirt. Five moves leave 255 - 25 = 230, which is not below 230, so
    // the sheet stays clean; the sixth leaves 225 and soils it.
    rub(s->eyeDirty->position(), 5);
    EXPECT_EQ(s->dragTool->image(), "L5_Papper_1.png");
    rub(s->eyeDirty->position(), 1);
    EXPECT_EQ(s->dragTool->image(), "L5_Papper_2.png");
    lift();
    waitUnlocked();
    pick(Paper);
    EXPECT_EQ(s->dragTool->image(), "L5_Papper_1.png") << "a fresh sheet at the next pick";
    // With the six from before this makes 45 moves and leaves 30, which is still not below 30. The
    // next gives 25, and the rest is cleared in one step.
    rub(s->eyeDirty->position(), 39);
    EXPECT_EQ(s->whichTool, int(Paper));
    rub(s->eyeDirty->position(), 1);
    EXPECT_EQ(s->eyeDirty->opacity(), 0);
    EXPECT_TRUE(s->isScheduled("action6"));
}

// The girl foamed, rinsed and dried: the three washing tools, each enabling the next.
TEST_F(MakeupSpaTest, SoapShowerAndTowelWorkThroughTheBubblesInTurn)
{
    game::MakeupSpa* s = startSpa();
    skipToPhase(6);
    // The dimmed value serves for two cases, a tool not yet enabled and one already spent; both
    // refuse a pick.
    EXPECT_EQ(s->tools[Shower]->opacity(), kUsedUp) << "shown, not yet available";
    EXPECT_EQ(s->tools[Towel]->opacity(), kUsedUp);
    pick(Soap);
    // One pass is enough for the soap, as a single touch brings a bubble to full opacity.
    for (const Vec2 bubble : kBubbles) moveToolTo(bubble);
    for (const engine::Sprite* b : s->bubbles) EXPECT_EQ(b->opacity(), 255);
    EXPECT_EQ(s->whichTool, -1);
    lift();
    waitUnlocked();
    EXPECT_EQ(s->tools[Shower]->opacity(), 255);
    EXPECT_EQ(s->toolExtras[1]->opacity(), kUsedUp);

    pick(Shower);
    // The count is asserted first because front() on an empty child list would be undefined.
    ASSERT_EQ(s->dragTool->childCount(), 1u);
    auto* rain = dynamic_cast<engine::ParticleSystem*>(s->dragTool->children().front().get());
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->config().totalParticles, 1500);
    EXPECT_EQ(rain->position(), Vec2(55.5f, 212.5f));
    // The water lands 100 left of and 50 below the tool: a tool right on a bubble misses it.
    moveToolTo(kBubbles[0]);
    EXPECT_EQ(s->bubbles[0]->opacity(), 255);
    // Subtracting the offset puts the water, not the tool, on the bubble.
    for (const Vec2 bubble : kBubbles) moveToolTo(bubble - kWaterLands);
    for (const engine::Sprite* b : s->bubbles) {
        EXPECT_EQ(b->opacity(), kRinsed);
        EXPECT_EQ(b->image(), "L5_Girl_TearsDrop.png");
    }
    lift();
    waitUnlocked();
    EXPECT_EQ(s->tools[Towel]->opacity(), 255);

    pick(Towel);
    // 254 down by 5 until below 50, then none: 41 moves over each bubble the towel covers.
    rub(kFaceMiddle, 40);
    // 40 moves leave 254 - 200 = 54 at the lowest, still not below 50, so no bubble can have gone
    // yet.
    EXPECT_EQ(s->whichTool, int(Towel));
    // The towel may cover several bubbles in one move, so it can finish before 41 rounds; the
    // check on whichTool ends the loop then.
    for (int i = 0; i < 41 && s->whichTool != -1; ++i)
        for (const Vec2 bubble : kBubbles) moveToolTo(bubble);
    EXPECT_EQ(s->whichTool, -1);
    for (const engine::Sprite* b : s->bubbles) EXPECT_EQ(b->opacity(), 0);
    EXPECT_TRUE(s->isScheduled("action7"));
}

TEST_F(MakeupSpaTest, TheCombBringsHerHairBackAndTheLevelEndsWithTheProgressStored)
{
    game::MakeupSpa* s = startSpa();
    // Jumping to phase 7 passes over the step that turns the hair dirty, so that state is set by
    // hand.
    s->hair->setOpacity(0);
    s->hairDirty->setOpacity(255);
    skipToPhase(7);
    // Skipped straight here, the washing tools slid onto the tray instead of off it: used up.
    for (const int washing : {Soap, Shower, Towel}) s->tools[std::size_t(washing)]->setOpacity(kUsedUp);
    pick(Comb);
    // 20 moves reach 200, which is not above it; the 21st gives 210 and the hair snaps to 255.
    rub(s->hair->position(), 21);
    EXPECT_EQ(s->hair->opacity(), 255) << "10 a move, full once above 200";
    // The dirty hair needs 21 + 24 + 1 = 46 moves, more than the clean hair, so the comb stays in
    // the hand after the clean hair is already full.
    rub(s->hair->position(), 24);
    EXPECT_EQ(s->whichTool, int(Comb));
    rub(s->hair->position(), 1);
    EXPECT_EQ(s->hairDirty->opacity(), 0);
    lift();
    // The button starting to move is the first visible sign that the level has ended, and the
    // progress must be stored by then.
    ASSERT_GT(waitUntil([&] { return s->backButton->numberOfRunningActions() > 0; }, 2), 0);
    EXPECT_EQ(audio_->count("Sparkle104.mp3"), 1);
    EXPECT_EQ(store().getInt("whichLevel", 0), 6);
    EXPECT_EQ(store().getInt("whichLastLevel", 0), 5);
    // The global has to match the stored value, since the two are separate copies.
    EXPECT_EQ(game::whichLevel, 6);
    EXPECT_EQ(host_->count("requestNewInterstitial"), 1);
    ASSERT_GT(waitUntil([&] { return s->lip->image() == "L5_Girl_Lip_Happy.png"; }, 1), 0) << "she smiles again";
    wait(2.0);
    EXPECT_EQ(s->tools[Comb]->position().x, 520 - 1500.0f) << "the last tool has left the tray";
    // The next-level button leads into level 6.
    tapInLevel(s->backButton->position());
    EXPECT_EQ(host_->count("ShowFullScreenAd"), 1);
    wait(1.5);
    EXPECT_EQ(sceneName(), "ScootyBreaking");
}

// Leaving by the key has to silence what is playing first; the scene change itself needs about a
// second, hence the wait.
TEST_F(MakeupSpaTest, TheBackKeyStopsTheSoundsAndLeavesForTheLevelScreen)
{
    startSpa();
    wait(2.1);
    backKey();
    EXPECT_EQ(audio_->stopAllCount, 1);
    wait(1.1);
    EXPECT_EQ(sceneName(), "LevelScreen");
}

}  // namespace
}  // namespace testing_game
