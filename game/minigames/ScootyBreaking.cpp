/*
 * Plays the breaking of the scooter as three tasks in a row, where finishing the hammer's and the
 * pin's brings in the next tool and finishing the dustbin's ends the level. A touch picks a tool
 * by setting its opacity to kHeld, moves carry it and test it against its targets, and lifting the
 * finger sends it back. The hit that completes a tool's task changes that opacity, so heldTool
 * stops finding the tool and timed actions alone move it from then on. The tools share the hint
 * markers, so a finished task has to leave them ready for the next one.
 */
#include "game/minigames/ScootyBreaking.h"

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Context.h"
#include "game/shell/SceneHelpers.h"

namespace game {

using namespace engine::act;

namespace {

// Isabella's hand image is larger than the hand it shows, so that the level-4 gift, placed at
// its own point in the same image, sits in her fist. The hammer's point (77.78, 10.35) is moved
// by the same offset of the wrist in that image, so that its handle runs through her fist too.
constexpr engine::Vec2 kHammerInHand{77.78f + 9.24f, 10.35f + 44.64f};

struct ToolPlace {
    const char* image;
    engine::Vec2 start;  // off the screen on the right
    engine::Vec2 rest;
};
// Indexed by Tool, whose values start at 1, hence the empty first entry. The pin and the dustbin
// share one rest place, which works because the dustbin sets off only after the pin has flown out.
constexpr ToolPlace kTools[4] = {
    {},
    {"L6_Hammer.png", {1434, 109}, {934, 109}},
    {"L6_Pin.png", {1304, 164}, {804, 164}},
    {"L6_DustBin.png", {1332, 177}, {804, 164}},
};
// The hammer is held by the end of its handle.
constexpr engine::Vec2 kHammerGrip{0.97f, 0.07f};
constexpr engine::Vec2 kOffRight{1500, 125};
constexpr double kFlySeconds = 0.5;

// The hammer's targets, tested in this order on every move.
enum Target { kHeadLightTarget, kScratch2Target, kScratch1Target };
struct Blow {
    int marker;
    engine::Vec2 blowAt;  // where the hammer jumps to swing
    float turnBack;       // the angle it swings back to
};
// Indexed by Target. The marker numbers must match the ones pickTool hands out: 3 for the
// headlight, 2 and 1 for the scratches of the same number.
constexpr Blow kBlows[3] = {
    {3, {522, 485}, 0},
    {2, {556, 342}, -10},
    {1, {546, 201}, -10},
};
// A target's test point is its position moved by this, taken as a point of the layer.
constexpr engine::Vec2 kBlowReach{100, 100};
constexpr float kSwingTo = 70;
constexpr double kSwingSeconds = 0.3;
constexpr float kSwingPeriod = 0.3f;
constexpr float kBlowTouchHold = 1.2f;

constexpr engine::Rect kPinTarget{293, 124, 50, 50};
constexpr engine::Vec2 kPinStuckAt{365, 95};
constexpr int kPinStuckZ = 6;  // behind the scooter
constexpr double kHissSeconds = 3.0;
constexpr double kDeflateSeconds = 2.0;

constexpr engine::Rect kDustbinTarget{380, 614, 50, 50};
constexpr engine::Vec2 kDustbinMarkerAt{263, 642};
constexpr engine::Vec2 kTippedAt{264, 700};
constexpr engine::Vec2 kSmokeAt{264, 632};
// The same point as the dustbin's start in kTools, so it leaves the way it came.
constexpr engine::Vec2 kDustbinLeavesTo{1332, 177};
constexpr engine::Vec2 kLastSparkleAt{259, 361};
constexpr int kSmokeParticles = 1000;
constexpr int kSmokeZ = 10;

constexpr int kToolZ = 50;
constexpr int kHintZ = 30;

}  // namespace

// createTools has to run before the hammer's entrance, which reads restAt. While it waits the
// hammer already has a running action, so onTouchBegan refuses it until it lands, 5.4 s after the
// start.
bool ScootyBreaking::init()
{
    applyCompactLayout();
    buildGarage(this);
    createGirl();
    buildScooter(kScooterAt, ScooterState::Whole);
    createTools();
    createMenuAndNextButtons(kButtonInset, kButtonZ);
    // The hammer flies in 5 s after the start.
    tools[kHammer]->runAction(
        seq({delay(5.0), easeElasticInOut(moveTo(0.4, restAt[kHammer]), 1.0f)}));
    createHintMarkers(kHintZ);
    touchLogCount = 0;
    scheduleOnce([this] { registerTouch(); }, 2.0f, "registerTouch");
    return true;
}

void ScootyBreaking::createGirl()
{
    girl = addGirl<CharacterGirl1>(this);
    // With fewer than three sprites in handL she gets no hammer and girlHammer stays null, so test
    // it before any use.
    if (girl->handL.size() < 3) return;
    girlHammer = createSprite(girl->handL[2], "L6_Hammer.png", kHammerInHand, -1, 1.0f, 1.0f);
    girlHammer->setFlippedX(true);
    girlHammer->setRotation(60);
}

void ScootyBreaking::createTools()
{
    for (int i = kHammer; i <= kDustbin; ++i)
        tools[i] = createSprite(this, kTools[i].image, kTools[i].start, kToolZ, 1.0f, 1.0f);
    tools[kHammer]->setAnchorPoint(kHammerGrip);
    for (int i = kHammer; i <= kDustbin; ++i) restAt[i] = onCanvas(*tools[i], kTools[i].rest);
}

bool ScootyBreaking::onTouchBegan(const engine::Touch& touch)
{
    storeTouch(touch);
    // The tap goes on to the tools as well.
    tapTopBar();
    for (int i = kHammer; i <= kDustbin; ++i) {
        engine::Sprite* tool = tools[i];
        if (hits(tool) && tool->opacity() == kAtRest && tool->numberOfRunningActions() == 0) {
            pickTool(i);
            break;
        }
    }
    return true;
}

void ScootyBreaking::pickTool(int tool)
{
    TapItem(ctx());
    tools[tool]->setOpacity(kHeld);
    tools[tool]->setPosition(touchPoint);
    switch (tool) {
    case kHammer:
        showHintMarker(1, partInLayer(scratches[1]));
        showHintMarker(2, partInLayer(scratches[2]));
        showHintMarker(3, partInLayer(headLight));
        break;
    case kPin: showHintMarker(1, partInLayer(flatTyre)); break;
    case kDustbin: showHintMarker(1, kDustbinMarkerAt); break;
    }
}

// The state is read back from the opacities, so no separate variable can disagree with them. A
// tool flying home after a drop still counts as held until its closing fade ends.
int ScootyBreaking::heldTool() const
{
    for (int i = kHammer; i <= kDustbin; ++i)
        if (tools[i]->opacity() == kHeld) return i;
    return 0;
}

void ScootyBreaking::onTouchMoved(const engine::Touch& touch)
{
    storeTouch(touch);
    const int tool = heldTool();
    if (tool == 0) return;
    tools[tool]->setPosition(touchPoint);
    switch (tool) {
    case kHammer: hammerBlows(); break;
    case kPin:
        // The pin's whole box is tested, not the finger, so the hit can come before the finger
        // reaches the tyre. The tyre's opacity is 0 only while it is still full of air.
        if (tools[kPin]->boundingBox().intersectsRect(kPinTarget) && flatTyre->opacity() == 0) pinHits();
        break;
    case kDustbin:
        // One patch can stand for all four, because emptyDustbin starts their fades together.
        if (tools[kDustbin]->boundingBox().intersectsRect(kDustbinTarget) && dust[1]->opacity() == 0) dustbinHits();
        break;
    }
}

void ScootyBreaking::hammerBlows()
{
    const engine::Sprite* targets[3] = {headLight, scratches[2], scratches[1]};
    // A scratch sprite that is still invisible has not been made yet, so invisible means intact.
    // Both arrays follow the order of Target, which puts scratch 2 before scratch 1.
    const bool intact[3] = {headLight->tag() != kBrokenTag, !scratches[2]->isVisible(), !scratches[1]->isVisible()};
    const engine::Rect reach = tools[kHammer]->boundingBox();
    for (int t = kHeadLightTarget; t <= kScratch1Target; ++t) {
        const engine::Vec2 test = scooter->convertToNodeSpace(convertToWorldSpace(targets[t]->position() + kBlowReach));
        if (intact[t] && reach.containsPoint(test)) return strike(t);
    }
}

void ScootyBreaking::strike(int target)
{
    const Blow& blow = kBlows[target];
    // The target counts as intact until blowLanded runs at the end of the swing. The hold of 1.2 s
    // outlasts that: two turns of 0.3 s, plus 0.1 s for the headlight, make at most 0.7 s.
    HoldTouchOFF(kBlowTouchHold);
    hintMarkers[blow.marker]->setOpacity(0);
    engine::Sprite* hammer = tools[kHammer];
    hammer->setPosition(blow.blowAt);
    engine::Ref<ScootyBreaking> self(this);
    std::vector<A> swing{easeElasticIn(rotateTo(kSwingSeconds, kSwingTo), kSwingPeriod),
                         easeElasticIn(rotateTo(kSwingSeconds, blow.turnBack), kSwingPeriod)};
    if (target == kHeadLightTarget) swing.push_back(fadeTo(0.1, kHeld));
    swing.push_back(call([self, target] { self->blowLanded(target); }));
    hammer->runAction(seq(swing));
}

void ScootyBreaking::blowLanded(int target)
{
    playSound(ctx(), "dart_hit_target.mp3");
    engine::Sprite* part = nullptr;
    if (target == kHeadLightTarget) {
        headLight->setImage(kHeadLightBroken);
        headLight->setTag(kBrokenTag);
        part = headLight;
    } else {
        part = scratches[target == kScratch2Target ? 2 : 1];
        part->setVisible(true);
    }
    setParticle(this, partInLayer(part), false);
    // Progress is read from the parts themselves, so the three blows may land in any order and
    // only the last one goes on.
    if (!scratches[1]->isVisible() || !scratches[2]->isVisible() || headLight->tag() != kBrokenTag) return;
    // Without kHeld, neither a moving nor a lifted finger can disturb the hammer's flight out.
    tools[kHammer]->setOpacity(kHammerDone);
    tools[kHammer]->runAction(moveTo(kFlySeconds, kOffRight));
    tools[kPin]->runAction(moveTo(kFlySeconds, restAt[kPin]));
    // Undoes what dropTool and strike did to the markers, visibility off and opacity 0. Marker 1
    // is needed again for the pin; parked far away, it shows nothing until then.
    for (int i = 1; i <= 3; ++i) {
        hintMarkers[i]->setPosition(kParked);
        hintMarkers[i]->setVisible(true);
    }
    hintMarkers[1]->setOpacity(255);
    hintMarkers[2]->setOpacity(255);
}

void ScootyBreaking::pinHits()
{
    engine::Sprite* pin = tools[kPin];
    // No longer held, the pin stays in the tyre when the finger lifts instead of flying back to
    // its rest place.
    pin->setOpacity(kStuck);
    pin->setLocalZOrder(kPinStuckZ);
    pin->setPosition(kPinStuckAt);
    hintMarkers[1]->setOpacity(0);
    hissEffectId = playSound(ctx(), "shower.mp3");
    engine::Ref<ScootyBreaking> self(this);
    // The tyre is flat after 2 s, while the hiss runs for 3 s. The pin is gone at 3.5 s, and only
    // then does the dustbin start, arriving at 4 s.
    pin->runAction(seq({delay(kHissSeconds), call([self] { self->ctx().sound().stopEffect(self->hissEffectId); }),
                        moveTo(kFlySeconds, kOffRight), call([self] {
                            self->tools[kDustbin]->runAction(moveTo(kFlySeconds, self->restAt[kDustbin]));
                            self->parkHintMarker(1, 255);
                            setParticle(self.get(), self->partInLayer(self->flatTyre), false);
                        })}));
    scooter->runAction(moveTo(kDeflateSeconds, kScooterFlatAt));
    flatTyre->runAction(fadeTo(kDeflateSeconds, 255));
}

void ScootyBreaking::dustbinHits()
{
    engine::Sprite* dustbin = tools[kDustbin];
    dustbin->setOpacity(kStuck);
    hintMarkers[1]->setOpacity(0);
    engine::Ref<ScootyBreaking> self(this);
    // The steps add up to 6 s from the hit to the end of the level: 0.3 to tip, 3 emptying, 1 to
    // leave, 1 of rest, then 0.7 for the sparkle.
    dustbin->runAction(seq({
        spawn({moveTo(0.3, kTippedAt), rotateTo(0.3, 180)}),
        call([self] { self->emptyDustbin(); }),
        delay(3.0),
        spawn({moveTo(1.0, kDustbinLeavesTo), rotateTo(1.0, 0)}),
        delay(1.0),
        call([self] { setParticle(self.get(), kLastSparkleAt, false); }),
        delay(0.7),
        call([self] { self->finishLevel(); }),
    }));
}

void ScootyBreaking::emptyDustbin()
{
    playSound(ctx(), "effect_fadai.mp3");
    auto cloud = engine::ParticleSystem::createSmoke(ctx());
    cloud->setTotalParticles(kSmokeParticles);
    cloud->setPosition(kSmokeAt);
    cloud->setDuration(2.0f);
    cloud->setLife(1.0f);
    cloud->setLifeVar(1.0f);
    cloud->setSpeed(300);
    cloud->setRotation(180);
    // The dust of the bin: the colour of the dust patches it leaves, thinning as it falls.
    engine::ParticleConfig& look = cloud->config();
    look.startColor = {0.66f, 0.58f, 0.49f, 0.85f};
    look.startColorVar = {0.05f, 0.05f, 0.05f, 0.1f};
    look.endColor = {0.52f, 0.45f, 0.37f, 0.0f};
    look.angleVar = 25;
    look.posVar = {40, 0};
    addChild(cloud, kSmokeZ);
    smoke = cloud.get();
    // The patches take 2 s to appear, as long as the cloud's set duration, and are complete before
    // the dustbin leaves.
    for (int i = 1; i <= 4; ++i) dust[i]->runAction(fadeTo(2.0, 255));
}

void ScootyBreaking::onTouchEnded(const engine::Touch& touch)
{
    storeTouch(touch);
    if (const int tool = heldTool()) dropTool(tool);
    logTouchPosition();
}

void ScootyBreaking::dropTool(int tool)
{
    // kAtRest comes last, so the tool can be picked again only once it is home, 0.4 s after the
    // drop.
    tools[tool]->runAction(seq({moveTo(0.3, restAt[tool]), fadeTo(0.1, kAtRest)}));
    // Only the visibility goes off here; the zero opacity that strike gave a broken target's
    // marker is left as it is.
    if (tool == kHammer)
        for (int i = 1; i <= 3; ++i) hintMarkers[i]->setVisible(false);
    if (tool == kPin) hintMarkers[1]->setVisible(false);
}

}  // namespace game
