// Level 5's touches: a touch begins by picking a tool (or opening the gift box), every move
// applies the held tool's rule to what lies under it, and the end sends the tool back to the
// tray with its progress kept.
#include <algorithm>
#include <functional>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Context.h"
#include "engine/ParticleSystem.h"
#include "game/minigames/MakeupSpa.h"
#include "game/shell/SceneHelpers.h"

namespace game {

using namespace engine::act;
using namespace makeup;

namespace {

// The sum is an int and is capped before it is narrowed, so 253 raised by 5 gives 255 and does not
// wrap round to 2. lowered clamps at 0 in the same way.
std::uint8_t raised(std::uint8_t value, int step) { return std::uint8_t(std::min(255, value + step)); }
std::uint8_t lowered(std::uint8_t value, int step) { return std::uint8_t(std::max(0, value - step)); }

}  // namespace

// Returns true on every path, also for a touch it ignores. The top bar is offered the tap before
// the input lock is tested, so a running lock does not keep the tap from it.
bool MakeupSpa::onTouchBegan(const engine::Touch& touch)
{
    storeTouch(touch);
    if (menuButton->opacity() != 255) return true;
    tapTopBar();
    if (inputLocked()) return true;
    if (hits(giftBox) && giftBox->opacity() == 255) {
        TapItem(ctx());
        setAction(2);
        return true;
    }
    // One tool at a time. The tissue and the paper leave their tray picture at kAvailable while
    // held, so the opacity test below would not stop a second pick.
    if (whichTool != -1) return true;
    for (int n = 0; n < kToolCount; ++n) {
        if (hits(tools[std::size_t(n)]) && tools[std::size_t(n)]->opacity() == kAvailable) {
            pickTool(n);
            break;
        }
    }
    return true;
}

void MakeupSpa::onTouchMoved(const engine::Touch& touch)
{
    storeTouch(touch);
    followFinger();
    if (whichTool == -1) return;
    // The rules work at the tool's point, not at the finger: a finger at (500, 340) rubs at (500,
    // 400).
    dragTool->setPosition(touchPoint + kAboveFinger);
    const engine::Vec2 at = dragTool->position();
    switch (whichTool) {
    case Cream: rubCream(at); break;
    case Spray: sprayHair(at); break;
    case Tissue: wipeTears(at); break;
    case Paper: wipeEyes(at); break;
    case Soap: soapFace(at); break;
    case Shower: showerFace(at); break;
    case Towel: dryFace(at); break;
    case Comb: combHair(at); break;
    default: break;
    }
}

void MakeupSpa::onTouchEnded(const engine::Touch& touch)
{
    storeTouch(touch);
    eyeBall->setPosition(eyeBallHome);
    ctx().sound().stopEffect(rubEffectId);
    // A tool that finished during a move has been let go already, so this is for one dropped
    // early. It becomes available again on landing; its progress stays in the girl's layers.
    if (whichTool != -1) {
        engine::Ref<engine::Sprite> tray(tools[std::size_t(whichTool)]);
        returnTool([tray] { tray->setOpacity(kAvailable); });
    }
    logTouchPosition();
}

// Measured from the eye's home, not from its last place, so the shift does not add up over many
// moves: a finger 300 units away shifts the eye by 3.
void MakeupSpa::followFinger() { eyeBall->setPosition(eyeBallHome + (touchPoint - eyeBallHome) * 0.01f); }

void MakeupSpa::pickTool(int n)
{
    const ToolLook& look = kTools[n];
    whichTool = n;
    // Drops the rain an earlier shower pick hung on this shared sprite; otherwise the next tool
    // would rain too.
    dragTool->removeAllChildren();
    TapItem(ctx());
    dragTool->setImage(look.dragged);
    if (n == Shower) {
        auto rain = engine::ParticleSystem::createRain(ctx());
        rain->setTotalParticles(kRain.particles);
        // As many drops a second as keep every one of them falling: a full shower.
        rain->setEmissionRate(float(kRain.particles) / kRain.life);
        rain->setPosVar(kRain.posVar);
        rain->setEndSize(kRain.endSize);
        rain->setLife(kRain.life);
        rain->setLifeVar(kRain.lifeVar);
        rain->setSpeed(kRain.speed);
        rain->setRotation(kRain.rotation);
        rain->config().startColor = {kRain.red, kRain.green, kRain.blue, 0.8f};
        rain->config().endColor = {kRain.red, kRain.green, kRain.blue, 0.0f};
        // Behind the shower head: the water comes out of its face.
        dragTool->addChild(rain, -1);
        rain->setPosition(kRain.at);
    }
    dragTool->setPosition(touchPoint + kAboveFinger);
    if (look.hiddenWhileHeld) tools[std::size_t(n)]->setOpacity(kHeld);
}

// The delay on the layer itself is the timer: while it or another action of the layer runs, calls
// return at once. However many moves come in, the rubbing sound starts at most once in 0.63 s.
void MakeupSpa::soundGate(const char* sound, float seconds)
{
    if (numberOfRunningActions() > 0) return;
    rubEffectId = playSound(ctx(), sound);
    runAction(delay(seconds));
}

void MakeupSpa::returnTool(std::function<void()> arrived)
{
    const int t = whichTool;
    reSetWhichTool();
    background->runAction(delay(kReturnLock));
    // The callback runs at 0.45 s, before the sprite is parked. The lock of 1.0 s outlasts the
    // flight, so the tray picture has its new opacity by the time the lock ends.
    dragTool->runAction(seq({moveTo(kReturnFlight, tools[std::size_t(t)]->position()), call(std::move(arrived)),
                             place(kParked)}));
}

// Needs a held tool, because whichTool selects the tray sprite. That sprite is captured here since
// whichTool is reset before the callback runs. A rule passes its own callback when more than the
// tool's picture must change on landing.
void MakeupSpa::toolDone(std::function<void()> doneCallback)
{
    if (!doneCallback) {
        engine::Ref<engine::Sprite> tray(tools[std::size_t(whichTool)]);
        doneCallback = [tray] { tray->setOpacity(kUsedUp); };
    }
    returnTool(std::move(doneCallback));
}

void MakeupSpa::toolSparkle(engine::Vec2 at) { setParticle(this, at, false); }

void MakeupSpa::rubCream(engine::Vec2 at)
{
    const ToolLook& look = kTools[Cream];
    if (facialMask->boundingBox().containsPoint(at) && facialMask->opacity() != 255) {
        facialMask->setOpacity(raised(facialMask->opacity(), kRubStep));
        soundGate(look.rubSound, look.gateSeconds);
    }
    if (facialMask->opacity() <= kCreamDoneAbove) return;
    engine::Ref<engine::Sprite> jar(tools[Cream]), panel(toolExtras[0]);
    toolDone([jar, panel] {
        jar->setOpacity(kUsedUp);
        panel->setOpacity(kUsedUp);
    });
    // Full opacity is also the mark sprayHair looks for: cream and spray may finish in either
    // order, and the second one schedules phase 3.
    facialMask->setOpacity(255);
    toolSparkle(facialMask->position());
    if (hairDirty->tag() == 255) schedulePhase(3);
}

// Progress is counted in the tag, so spraying does not fade the hair and its opacity is left for
// combHair.
void MakeupSpa::sprayHair(engine::Vec2 at)
{
    const ToolLook& look = kTools[Spray];
    if (hairDirty->boundingBox().containsPoint(at) && hairDirty->tag() < 255) {
        hairDirty->setTag(hairDirty->tag() + kRubStep);
        soundGate(look.rubSound, look.gateSeconds);
    }
    if (hairDirty->tag() <= kSprayDoneAbove) return;
    toolDone(nullptr);
    hairDirty->setTag(255);
    toolSparkle(look.sparkleAt);
    if (facialMask->opacity() == 255) schedulePhase(3);
}

void MakeupSpa::wipeTears(engine::Vec2 at)
{
    wipeStreak(tearsLeft, at);
    // The first streak may have completed the job and released the tissue, so the tool is checked
    // again. One move can wipe both streaks if the circle touches both.
    if (whichTool == Tissue) wipeStreak(tearsRight, at);
}

void MakeupSpa::wipeStreak(engine::Sprite* streak, engine::Vec2 at)
{
    const ToolLook& look = kTools[Tissue];
    if (!streak->boundingBox().intersectsCircle(at, kTissueReach) || streak->opacity() == 0) return;
    streak->setOpacity(lowered(streak->opacity(), kRubStep));
    soundGate(look.rubSound, look.gateSeconds);
    // From 255, the 45th rub gives 30 and is not enough; the 46th gives 25 and clears the streak.
    if (streak->opacity() >= kTearGoneBelow) return;
    streak->setOpacity(0);
    toolSparkle(look.sparkleAt);
    if (tearsLeft->opacity() != 0 || tearsRight->opacity() != 0) return;
    toolDone(nullptr);
    stopCrying();
    startIdleLoop(true);
    schedulePhase(5);
}

void MakeupSpa::wipeEyes(engine::Vec2 at)
{
    const ToolLook& look = kTools[Paper];
    if (eyeDirty->boundingBox().containsPoint(at) && eyeDirty->opacity() != 0) {
        eyeDirty->setOpacity(lowered(eyeDirty->opacity(), kRubStep));
        soundGate(look.rubSound, look.gateSeconds);
        if (eyeDirty->opacity() < kPaperSoiledBelow) dragTool->setImage(kSoiledPaper);
    }
    if (eyeDirty->opacity() >= kPaperDoneBelow) return;
    toolDone(nullptr);
    eyeDirty->setOpacity(0);
    toolSparkle(look.sparkleAt);
    schedulePhase(6);
}

void MakeupSpa::soapFace(engine::Vec2 at)
{
    const ToolLook& look = kTools[Soap];
    for (engine::Sprite* bubble : bubbles) {
        if (!bubble->boundingBox().containsPoint(at) || bubble->opacity() == 255) continue;
        soundGate(look.rubSound, look.gateSeconds);
        bubble->setOpacity(255);
    }
    for (const engine::Sprite* bubble : bubbles)
        if (bubble->opacity() != 255) return;
    engine::Ref<MakeupSpa> self(this);
    // The shower slid in dimmed and cannot be picked until this callback frees it; showerFace
    // frees the towel likewise. The reference to the layer keeps it alive until the soap lands.
    toolDone([self] {
        self->tools[Soap]->setOpacity(kUsedUp);
        self->tools[Shower]->setOpacity(kAvailable);
        self->toolExtras[1]->setOpacity(kUsedUp);
        self->toolExtras[2]->setOpacity(kUsedUp);
    });
    toolSparkle(look.sparkleAt);
    facialMask->setOpacity(0);
    facialDirty->setOpacity(0);
}

void MakeupSpa::showerFace(engine::Vec2 at)
{
    const ToolLook& look = kTools[Shower];
    const engine::Vec2 water = at + kWaterLands;
    for (engine::Sprite* bubble : bubbles) {
        if (!bubble->boundingBox().containsPoint(water) || bubble->opacity() != 255) continue;
        soundGate(look.rubSound, look.gateSeconds);
        // 254 looks like 255 but tells water from foam, so a bubble is rinsed once and the loop
        // below can find the foam that is left.
        bubble->setOpacity(kRinsed);
        bubble->setImage("L5_Girl_TearsDrop.png");
    }
    for (const engine::Sprite* bubble : bubbles)
        if (bubble->opacity() == 255) return;
    engine::Ref<MakeupSpa> self(this);
    toolDone([self] {
        self->tools[Shower]->setOpacity(kUsedUp);
        self->tools[Towel]->setOpacity(kAvailable);
    });
    toolSparkle(look.sparkleAt);
}

void MakeupSpa::dryFace(engine::Vec2)
{
    const ToolLook& look = kTools[Towel];
    // The towel works with its whole box, so one move can dry several bubbles. From 254, the 41st
    // pass gives 49, which drops straight to 0.
    const engine::Rect towel = dragTool->boundingBox();
    for (engine::Sprite* bubble : bubbles) {
        if (!bubble->boundingBox().intersectsRect(towel) || bubble->opacity() == 0) continue;
        soundGate(look.rubSound, look.gateSeconds);
        const std::uint8_t left = lowered(bubble->opacity(), kRubStep);
        bubble->setOpacity(left < kTowelDryBelow ? 0 : left);
    }
    for (const engine::Sprite* bubble : bubbles)
        if (bubble->opacity() > 0) return;
    toolDone(nullptr);
    toolSparkle(look.sparkleAt);
    schedulePhase(7);
}

void MakeupSpa::combHair(engine::Vec2 at)
{
    const ToolLook& look = kTools[Comb];
    if (hairDirty->boundingBox().containsPoint(at) && hairDirty->opacity() != 0) {
        hairDirty->setOpacity(lowered(hairDirty->opacity(), kRubStep));
        // Clean hair comes in twice as fast as the dirty hair fades. From 0 it reaches 210 on the
        // 21st stroke and jumps to 255; later strokes fade hairDirty without sound.
        if (hair->opacity() < 255) {
            soundGate(look.rubSound, look.gateSeconds);
            const std::uint8_t fuller = raised(hair->opacity(), kCombHairStep);
            hair->setOpacity(fuller > kHairCleanAbove ? 255 : fuller);
        }
    }
    if (hairDirty->opacity() >= kCombDoneBelow) return;
    toolDone(nullptr);
    hairDirty->setOpacity(0);
    toolSparkle(look.sparkleAt);
    schedulePhase(8);
}

}  // namespace game
