/*
 * Runs the repair as a chain: wiping the dust, burning off the scratches, pumping the tyre,
 * rebuilding the headlight and switching it on. The first three steps keep their progress in
 * opacities and each sends in or unlocks what follows. The headlight puzzle keeps its state in the
 * tag of headLightLayer, which goes from NotReachable through ReadyToOpen, ZoomedIn and Rebuilt to
 * SwitchedOn. Every touch is offered to all the steps, and the guards at the head of each method
 * decide which one reacts. Actions on the door serve as a timer and as the gate for sounds.
 */
#include "game/minigames/ScootyRepair.h"

#include <algorithm>
#include <string>

#include "engine/Actions.h"
#include "engine/Context.h"
#include "game/minigames/ScootyRepairTables.h"
#include "game/shell/SceneHelpers.h"

namespace game {

using namespace engine::act;
using namespace scooty_repair;

namespace {

// The part's home is the corner of this square, not its centre, so the square reaches from there
// towards larger x and y.
engine::Rect snapSquare(int part) { return {kPartHome[part], {kSnapSquare, kSnapSquare}}; }

}  // namespace

// buildTools fills restAt, so it must come before the entrance that reads it. Only the dust
// remover enters by itself; finishDust and finishScratches send in the other two tools.
bool ScootyRepair::init()
{
    applyCompactLayout();
    buildGarage(this);
    girl = addGirl<CharacterGirl2>(this);
    buildScooter(kScooterOnFlatTyre, ScooterState::Broken);
    buildTools();
    createMenuAndNextButtons(kButtonInset, kButtonZ);
    tools[DustRemover]->runAction(
        seq({delay(kEntranceDelay), easeElasticInOut(moveTo(kEntranceSeconds, restAt[DustRemover]), kEntrancePeriod)}));
    buildHeadlightPuzzle();
    createHintMarkers(50);
    touchLogCount = 0;
    scheduleOnce([this] { registerTouch(); }, 2.0f, "registerTouch");
    return true;
}

void ScootyRepair::buildTools()
{
    for (int i = 1; i <= kTools; ++i) {
        const ToolLook& look = kToolLooks[i];
        tools[std::size_t(i)] = createSprite(this, look.image, look.start, look.z, 1.0f, 1.0f);
    }
    pumpHandle = createSprite(tools[AirPump], "L7_AirPump_2.png", kHandleDown, -1, 1.0f, 1.0f);
    pumpPipe = createSprite(tools[AirPump], "L7_AirPump_Pipe_1.png", kPipeAt, 10, 1.0f, 1.0f);
    flame = createSprite(tools[ScratchRemover], "L7_ScratchRemoverFire_1.png", kFlameAt, -1, 1.0f, 1.0f);
    flame->runAction(forever(animate({"L7_ScratchRemoverFire_2.png", "L7_ScratchRemoverFire_1.png"}, kFlameFrame)));
    restAt[DustRemover] = onCanvas(*tools[DustRemover], kToolRest);
    restAt[ScratchRemover] = onCanvas(*tools[ScratchRemover], kToolRest);
    restAt[AirPump] = onCanvas(*tools[AirPump], kPumpAt);
    // The prompt moves with the pump: if onCanvas shifts the pump 40 to the left, the prompt goes
    // 40 to the left as well.
    pumpPromptAt = kPumpPrompt + (restAt[AirPump] - kPumpAt);
}

void ScootyRepair::buildHeadlightPuzzle()
{
    auto layer = engine::Layer::create(ctx());
    // On the portrait canvas too the puzzle keeps the landscape canvas's size, so that it
    // scales about the same centre and the small headlight still sits over the scooter's.
    layer->setContentSize({1024, 768});
    addChild(layer, 20);
    headLightLayer = layer.get();
    headLightLayer->setTag(NotReachable);
    for (int i = 1; i <= kParts; ++i) {
        const std::string image = "L7_HeadLightPart_" + std::to_string(i) + ".png";
        // Each part exists twice at the same home. The loose copy is scattered and dragged; the
        // placed one waits at scale 0, and its scale of 1 is the record that the part is in.
        looseParts[std::size_t(i)] = createSprite(headLightLayer, image, kPartHome[i], 20, 1.0f, 1.0f);
        placedParts[std::size_t(i)] = createSprite(headLightLayer, image, kPartHome[i], 20, 1.0f, 1.0f);
        placedParts[std::size_t(i)]->setScale(0);
        // Zoomed in, the layer's coordinates are the canvas's.
        scatterAt[std::size_t(i)] = onCanvas(*looseParts[std::size_t(i)], kPartScatter[i]);
    }
    headLightFrame = createSprite(headLightLayer, "L7_HeadLight_1.png", {512, 384}, 0, 1.0f, 1.0f);
    // The layer scales about its centre, so this puts the small headlight right over the
    // scooter's.
    headLightLayer->setScale(kSmallScale);
    headLightLayer->setPosition(kSmallAt);
}

bool ScootyRepair::isHeld(int tool) const { return tools[std::size_t(tool)]->opacity() == kHeld; }

bool ScootyRepair::onTouchBegan(const engine::Touch& touch)
{
    storeTouch(touch);
    if (!tapTopBar()) tapHeadlight();
    pickTool();
    pumpStroke();
    // The touch that opens the headlight also gets here with the tag already at ZoomedIn; the zoom
    // running on the layer is what keeps it from picking a part.
    pickPart();
    return true;
}

void ScootyRepair::onTouchMoved(const engine::Touch& touch)
{
    storeTouch(touch);
    if (isHeld(DustRemover)) {
        wipeDust();
    } else if (isHeld(ScratchRemover)) {
        burnScratches();
    }
    dragPart();
}

// A part let go outside its square flies back to where it was scattered. One that snapped in has
// already cleared selectedPart, so it stays.
void ScootyRepair::onTouchEnded(const engine::Touch& touch)
{
    storeTouch(touch);
    if (isHeld(DustRemover)) {
        dropTool(DustRemover, true);
    } else if (isHeld(ScratchRemover)) {
        dropTool(ScratchRemover, false);
    } else if (selectedPart != 0) {
        engine::Sprite* part = looseParts[std::size_t(selectedPart)];
        part->runAction(moveTo(kDropBackSeconds, scatterAt[std::size_t(selectedPart)]));
        selectedPart = 0;
    }
    logTouchPosition();
}

void ScootyRepair::tapHeadlight()
{
    if (!headLightLayer->boundingBox().containsPoint(touchPoint)) return;
    if (headLightLayer->tag() == ReadyToOpen) openHeadlight();
    else if (headLightLayer->tag() == Rebuilt) switchOn();
}

void ScootyRepair::openHeadlight()
{
    TapItem(ctx());
    // The tag changes before the zoom starts, so a second tap during the zoom does nothing.
    headLightLayer->setTag(ZoomedIn);
    hideMarker(1);
    auto veil = engine::LayerColor::create(ctx(), {0, 0, 0, 255});
    veil->setScale(kDimmerScale);
    veil->setOpacity(kDimmerOpacity);
    // One level below the puzzle's 20, so the veil darkens the garage but not the headlight.
    addChild(veil, 19);
    dimmer = veil.get();
    engine::Ref<ScootyRepair> self(this);
    // This only starts the parts' own moves, so the layer's sequence ends while they are still
    // flying. That is why pickPart checks the part's actions as well as the layer's.
    auto fallApart = call([self] {
        for (int i = 1; i <= kParts; ++i)
            self->looseParts[std::size_t(i)]->runAction(moveTo(kScatterSeconds, self->scatterAt[std::size_t(i)]));
    });
    // Scale 1 at position (0, 0) makes the layer's coordinates equal to the scene's. Picking and
    // dragging rely on this when they set a part to touchPoint directly.
    headLightLayer->runAction(
        seq({spawn({scaleTo(kZoomSeconds, 1.0f), moveTo(kZoomSeconds, {0, 0})}), delay(kScatterAfter), fallApart}));
}

void ScootyRepair::switchOn()
{
    TapItem(ctx());
    headLightLayer->setTag(SwitchedOn);
    hideMarker(1);
    headLightFrame->setImage("L7_HeadLight_3.png");
    headLightFrame->runAction(forever(seq({scaleTo(0.2, 1.1f), delay(0.2), scaleTo(0.2, 1.0f)})));
    finishLevel();
}

void ScootyRepair::pickTool()
{
    for (int i : {DustRemover, ScratchRemover}) {
        engine::Sprite* tool = tools[std::size_t(i)];
        if (!hits(tool) || tool->opacity() != kAtRest || tool->numberOfRunningActions() > 0) continue;
        TapItem(ctx());
        tool->setOpacity(kHeld);
        tool->setPosition(touchPoint);
        if (i == DustRemover) {
            // A marker has the number of its patch, or of its scratch below, which is how rubAway
            // finds the marker to hide.
            for (int d = 1; d <= kDustPatches; ++d) showHintMarker(d, partInLayer(dust[std::size_t(d)]));
        } else {
            for (int s = 1; s <= kScratches; ++s) showHintMarker(s, partInLayer(scratches[std::size_t(s)]));
        }
    }
}

void ScootyRepair::pumpStroke()
{
    // The pipe's animation is the stroke's lock: until its pulses end, further taps on the handle
    // are ignored.
    if (!hits(pumpHandle) || pumpPipe->numberOfRunningActions() > 0 || flatTyre->opacity() == 0) return;
    TapItem(ctx());
    hintMarkers[1]->setVisible(false);
    // This must come before the door gets the prompt's sequence below, since any action on the
    // door shuts the sound gate and the stroke would be silent.
    soundGate("spray.mp3", kSpraySound);
    pumpHandle->runAction(seq({moveTo(kHandleUpSeconds, kHandleUp), moveTo(kHandleDownSeconds, kHandleDown)}));
    engine::Sprite* pipe = pumpPipe;
    pumpPipe->runAction(repeat(seq({delay(kPipeBefore), call([pipe] { pipe->setImage("L7_AirPump_Pipe_2.png"); }),
                                    delay(kPipeShown), call([pipe] { pipe->setImage("L7_AirPump_Pipe_1.png"); })}),
                               kPipePulses));
    const int before = flatTyre->opacity();
    // The floor of 0 matters because of the cast: a result of −5 would otherwise become 251 and
    // show the tyre almost fully flat again.
    flatTyre->runAction(fadeTo(kInflateSeconds, std::uint8_t(std::max(0, before - kPumpStep))));
    // The scooter and the headlight layer rise by the same amount, so the small headlight stays
    // over the scooter's own.
    scooter->runAction(moveBy(kInflateSeconds, kRise));
    headLightLayer->runAction(moveBy(kInflateSeconds, kRise));
    engine::Ref<ScootyRepair> self(this);
    door->runAction(seq({delay(kPromptAfter), call([self] {
                             if (self->flatTyre->opacity() < kPumpPromptBelow) self->parkHintMarker(1, 0);
                             else self->prompt(self->pumpPromptAt);
                         })}));
    // The test uses the opacity from before this stroke, so the stroke that starts below the limit
    // is the last one.
    if (before < kPumpDoneBelow) finishPump();
}

void ScootyRepair::finishPump()
{
    parkHintMarker(1, 0);
    // The fade this stroke started runs on from where it began and leaves a trace of 5.
    flatTyre->setOpacity(0);
    engine::Ref<ScootyRepair> self(this);
    tools[AirPump]->runAction(seq({moveTo(kFlySeconds, kToolGone), delay(kMarkerAfterFly), call([self] {
                                       self->promptWhile(ReadyToOpen, kHeadlightPrompt);
                                   })}));
    // The headlight can be tapped at once, while the pump is still flying out. If the player does
    // so, promptWhile finds another tag and stays silent.
    headLightLayer->setTag(ReadyToOpen);
}

void ScootyRepair::pickPart()
{
    // Parts are picked only once the zoom and the scattering are over, where the layer's
    // coordinates are the scene's; a part flying back is not picked either.
    if (headLightLayer->tag() != ZoomedIn || headLightLayer->numberOfRunningActions() > 0) return;
    for (int i = 1; i <= kParts; ++i) {
        engine::Sprite* part = looseParts[std::size_t(i)];
        // A placed part's loose copy is invisible but still lies where it snapped in, so without
        // the scale test it could be picked up again.
        if (!part->boundingBox().containsPoint(touchPoint) || placedParts[std::size_t(i)]->scale() == 1.0f) continue;
        // Returning, not continuing, means that a tap on a flying part picks nothing, not even
        // another part beneath it.
        if (part->numberOfRunningActions() > 0) return;
        TapItem(ctx());
        selectedPart = i;
        part->setPosition(touchPoint);
        return;
    }
}

template <std::size_t N, class Touches>
bool ScootyRepair::rubMarks(const std::array<engine::Sprite*, N>& marks, Touches touches, const char* sound,
                            double soundSeconds)
{
    // Marks are numbered from 1, so both this loop and the final check pass over slot 0. Marks
    // already at 0 are skipped, which gives each its sparkle only once. The strength of rubbing
    // depends on the number of move events, as each takes off one step.
    for (std::size_t i = 1; i < N; ++i) {
        engine::Sprite* mark = marks[i];
        const engine::Vec2 at = partInLayer(mark);
        if (!touches(mark, at) || mark->opacity() == 0) continue;
        if (rubAway(mark, int(i), sound, soundSeconds)) setParticle(this, at, false);
    }
    return std::all_of(marks.begin() + 1, marks.end(), [](const engine::Sprite* mark) { return mark->opacity() == 0; });
}

void ScootyRepair::wipeDust()
{
    engine::Sprite* remover = tools[DustRemover];
    remover->setPosition(touchPoint);
    // A patch is wiped when its centre lies inside the remover's box. The torch works the other
    // way round: one point of the flame has to lie inside the scratch's picture.
    const auto under = [remover](const engine::Sprite*, engine::Vec2 at) {
        return remover->boundingBox().containsPoint(at);
    };
    if (rubMarks(dust, under, "cotton rub.mp3", kRubSound)) finishDust();
}

void ScootyRepair::finishDust()
{
    HoldTouchOFF(kTaskDoneHold);
    // This ends the held state, so later moves do not finish the task again and lifting the finger
    // does not call the remover back.
    tools[DustRemover]->setOpacity(kFinished);
    tools[ScratchRemover]->runAction(moveTo(kFlySeconds, restAt[ScratchRemover]));
    tools[DustRemover]->runAction(moveTo(kFlySeconds, kToolGone));
    // rubAway left these markers at opacity 0; they go back to 255 because the scratches use the
    // same numbers.
    for (int i = 1; i <= kDustPatches; ++i) parkHintMarker(i, 255);
}

void ScootyRepair::burnScratches()
{
    engine::Sprite* torch = tools[ScratchRemover];
    torch->setPosition(touchPoint);
    // The burning point is given in the flame's own coordinates, so it goes through world space to
    // follow the torch wherever it is held.
    const engine::Vec2 burning = convertToNodeSpace(flame->convertToWorldSpace(kBurningPoint));
    // The scratch's picture, centred on where it lies in the layer.
    const auto burnt = [burning](const engine::Sprite* scratch, engine::Vec2 at) {
        const engine::Size size = scratch->contentSize();
        const engine::Rect area{at.x - size.width / 2, at.y - size.height / 2, size.width, size.height};
        return area.containsPoint(burning);
    };
    if (rubMarks(scratches, burnt, "spray.mp3", kSpraySound)) finishScratches();
}

void ScootyRepair::finishScratches()
{
    HoldTouchOFF(kTaskDoneHold);
    tools[ScratchRemover]->setOpacity(kFinished);
    tools[ScratchRemover]->runAction(moveTo(kFlySeconds, kToolGone));
    engine::Ref<ScootyRepair> self(this);
    tools[AirPump]->runAction(seq({moveTo(kFlySeconds, restAt[AirPump]), delay(kMarkerAfterFly), call([self] {
                                       self->prompt(self->pumpPromptAt);
                                   })}));
    // This runs at once, whereas the pump's prompt comes after its flight, so parking marker 1
    // here does not remove the prompt.
    for (int i = 1; i <= kScratches; ++i) parkHintMarker(i, 255);
}

bool ScootyRepair::rubAway(engine::Sprite* mark, int marker, const char* sound, double soundSeconds)
{
    // Kept as an int so that it can go below zero and still be compared with kGoneBelow. A faint
    // remainder under that limit is cleared in one go, and true is returned for that last touch
    // only.
    const int left = mark->opacity() - kWipeStep;
    mark->setOpacity(std::uint8_t(std::max(0, left)));
    hintMarkers[std::size_t(marker)]->setVisible(false);
    soundGate(sound, soundSeconds);
    if (left >= kGoneBelow) return false;
    mark->setOpacity(0);
    hintMarkers[std::size_t(marker)]->setOpacity(0);
    return true;
}

void ScootyRepair::dragPart()
{
    if (selectedPart < 1 || selectedPart > kParts) return;
    engine::Sprite* part = looseParts[std::size_t(selectedPart)];
    part->setPosition(touchPoint);
    if (!part->boundingBox().intersectsRect(snapSquare(selectedPart))) return;
    part->setVisible(false);
    placedParts[std::size_t(selectedPart)]->setScale(1.0f);
    playSound(ctx(), "TapButton15.mp3");
    // Cleared before the completeness check, so the rest of this drag moves nothing and lifting
    // the finger sends nothing back.
    selectedPart = 0;
    for (int i = 1; i <= kParts; ++i)
        if (placedParts[std::size_t(i)]->scale() != 1.0f) return;
    partsComplete();
}

void ScootyRepair::partsComplete()
{
    engine::Ref<ScootyRepair> self(this);
    // The scooter's own headlight carries this timeline, leaving the puzzle layer free for its
    // shrinking move.
    headLight->runAction(seq({
        call([self] {
            self->headLight->setImage("L6_ScootyHeadLight_1.png");
            self->headLightFrame->setImage("L7_HeadLight_2.png");
            for (int i = 1; i <= kParts; ++i) {
                // With the placed copies back at scale 0, pickPart no longer sees the parts as
                // placed. Shrinking the loose copies too leaves them no area to be tapped.
                self->looseParts[std::size_t(i)]->setScale(0);
                self->placedParts[std::size_t(i)]->setScale(0);
            }
        }),
        delay(kShrinkAfter),
        call([self] {
            // From here a tap can switch the light on, even while the layer is still shrinking;
            // the prompt is then skipped.
            self->headLightLayer->setTag(Rebuilt);
            if (self->dimmer) self->dimmer->removeFromParent();
            // The pointer is plain and the veil has just left the scene, so it must not be kept.
            self->dimmer = nullptr;
            self->headLightLayer->runAction(
                spawn({scaleTo(kZoomSeconds, kRebuiltScale), moveTo(kZoomSeconds, kRebuiltAt)}));
        }),
        delay(kTapPromptAfter),
        call([self] { self->promptWhile(Rebuilt, kHeadlightPrompt); }),
    }));
}

void ScootyRepair::dropTool(int tool, bool hideMarkers)
{
    if (hideMarkers)
        for (int i = 1; i <= kDustPatches; ++i) hideMarker(i);
    // The opacity returns to kAtRest only after the flight, and pickTool accepts the tool from
    // then on.
    tools[std::size_t(tool)]->runAction(
        seq({moveTo(kDropBackSeconds, restAt[std::size_t(tool)]), fadeTo(kDropFadeSeconds, kAtRest)}));
}

void ScootyRepair::soundGate(const char* file, double seconds)
{
    // One gate serves all the sounds here: a request that comes while the door is busy is dropped,
    // not queued. The pump's delayed prompt also runs on the door and keeps the gate shut.
    if (door->numberOfRunningActions() > 0) return;
    playSound(ctx(), file);
    door->runAction(delay(seconds));
}

void ScootyRepair::prompt(engine::Vec2 at)
{
    showHintMarker(1, at);
    // Marker 1 may have been left at opacity 0 by a finished mark or by parking, so it is set to
    // full here.
    hintMarkers[1]->setOpacity(255);
}

void ScootyRepair::promptWhile(int puzzleState, engine::Vec2 at)
{
    // A player quicker than the prompt has moved on: it would pulse over the next step.
    if (headLightLayer->tag() == puzzleState) prompt(at);
}

void ScootyRepair::hideMarker(int marker)
{
    // Passing the present opacity back moves the marker away without relighting one whose mark is
    // already gone.
    parkHintMarker(marker, hintMarkers[std::size_t(marker)]->opacity());
}

}  // namespace game
