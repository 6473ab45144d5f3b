/*
 * Sets up the make-up level: the girl's layered face, the bubbles, the tray with its gift box, and
 * the moods her mouth shows. init builds the picture back to front, then two seconds later starts
 * the first action and touch. The idle loop runs on girlBody, while each timed mouth change, the
 * trembling mouth and the tear timer run on lip. Stopping lip's actions therefore ends a mood or
 * the crying but leaves the idle loop going.
 */
#include "game/minigames/MakeupSpa.h"

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "game/shell/SceneHelpers.h"

namespace game {

using namespace engine::act;
using namespace makeup;

namespace {

// The girl's layers after the background, all at z 0 in this order (later ones in front).
struct FaceLayer {
    // A pointer to member, so that createFace can store each sprite in its own named field from
    // one loop.
    engine::Sprite* MakeupSpa::*field;
    const char* image;
    engine::Vec2 at;
    std::uint8_t opacity;
};
constexpr FaceLayer kFace[] = {
    {&MakeupSpa::eyeWhite, "L5_Girl_EyeWhite.png", {535, 487}, 255},
    {&MakeupSpa::eyeBall, "L5_Girl_EyeBall.png", {535, 487}, 255},
    {&MakeupSpa::girlBody, "L5_Girl_Body.png", {543, 334}, 255},
    {&MakeupSpa::lip, "L5_Girl_Lip.png", {539, 373}, 255},
    {&MakeupSpa::eyeDirty, "L5_Girl_EyeDirty.png", {532, 439}, 0},
    {&MakeupSpa::tearsLeft, "L5_Girl_Tears.png", {466, 466}, 0},
    {&MakeupSpa::tearsRight, "L5_Girl_Tears.png", {599, 464}, 0},
    {&MakeupSpa::facialMask, "L5_Girl_Facial.png", {535, 409}, 0},
    {&MakeupSpa::facialDirty, "L5_Girl_FacialDirty.png", {535, 472}, 0},
    {&MakeupSpa::hair, "L5_Girl_Hair.png", {527, 509}, 255},
    {&MakeupSpa::hairDirty, "L5_Girl_HairDirty.png", {527, 509}, 0},
};

constexpr const char* kLip = "L5_Girl_Lip.png";
constexpr const char* kLipHappy = "L5_Girl_Lip_Happy.png";
constexpr const char* kLipSad = "L5_Girl_Lip_Sad.png";
constexpr const char* kLipAnger = "L5_Girl_Lip_Anger.png";
constexpr const char* kTearDrop = "L5_Girl_TearsDrop.png";

// Shorter than the idle loop's smallest rest of 4 seconds, so the mouth is back to normal before
// the next idle mood.
constexpr float kMoodSeconds = 2.0f;
constexpr float kTearInterval = 1.0f;
constexpr float kMouthFrame = 0.1f;

}  // namespace

MakeupSpa::MakeupSpa(engine::Context& ctx) : LevelLayer(ctx) {}

bool MakeupSpa::init()
{
    applyCompactLayout();
    createFace();
    // Needs girlBody and lip, so it has to follow createFace.
    startIdleLoop(false);
    createBubbles();
    createTray();
    auto held = engine::makeRef<engine::Sprite>(ctx());
    addChild(held, 10);
    dragTool = held.get();
    createTopBar();
    touchLogCount = 0;
    reSetWhichTool();
    scheduleOnce([this] { setAction(1); }, 2.0f, "action1");
    scheduleOnce([this] { registerTouch(); }, 2.0f, "registerTouch");
    return true;
}

void MakeupSpa::createFace()
{
    background = createSprite(this, "L5_Bg.png", center(), 0, 1.0f, 1.0f);
    for (const FaceLayer& layer : kFace) {
        engine::Sprite* sprite = createSprite(this, layer.image, layer.at, 0, 1.0f, 1.0f);
        sprite->setOpacity(layer.opacity);
        this->*layer.field = sprite;
    }
    tearsRight->setFlippedX(true);
    hairDirty->setTag(0);
    eyeBallHome = eyeBall->position();
}

void MakeupSpa::createBubbles()
{
    for (int i = 0; i < kBubbleCount; ++i) {
        engine::Sprite* bubble = createSprite(this, "Bubble.png", kBubbles[i], 0, 1.0f, 1.0f);
        bubble->setOpacity(0);
        // Drawn once for each bubble, 0.1 to 0.4 seconds each way, so the bubbles pulse out of
        // step.
        const double shrink = 0.1 + 0.3 * randomFraction();
        const double grow = 0.1 + 0.3 * randomFraction();
        bubble->runAction(forever(seq({scaleTo(shrink, 0.9f), scaleTo(grow, 1.0f)})));
        bubbles[std::size_t(i)] = bubble;
    }
}

void MakeupSpa::createTray()
{
    bottomPanel = createSprite(this, "L5_Panel.png", {center().x, 0}, 5, 1.0f, 1.0f);
    bottomPanel->setAnchorPoint({0.5f, 0});
    createGiftBox();
    // The loops below dereference every entry of tools, so kTray must hold a non-extra item for
    // each index.
    for (const TrayPlace& place : kTray) {
        engine::Sprite* sprite = createSprite(this, place.image, place.at, place.z, 1.0f, 1.0f);
        const auto i = std::size_t(place.item.index);
        if (place.item.extra) toolExtras[i] = sprite;
        else tools[i] = sprite;
    }
    // On the portrait canvas the towel (and half the tissue box) would lie past the right
    // edge, where no finger can pick it and the level could not be finished.
    for (engine::Sprite* t : tools) t->setPosition(onCanvas(*t, t->position()));
    // The shift comes after the clamp, which has to judge the places on the tray, not the shifted
    // ones. The extras are not shifted.
    for (engine::Sprite* t : tools) t->setPosition(t->position() - kSlide);
}

void MakeupSpa::createGiftBox()
{
    giftBox = createSprite(this, "L5_GiftBox_1.png", {2012, 188}, 5, 1.0f, 1.0f);
    // Just short of full opacity: the box cannot be opened until it has faded in.
    giftBox->setOpacity(254);
    // Children are placed in the box's own coordinates, so its middle is half its size. The three
    // items at z 1 lie behind the two box pieces at z 5.
    const engine::Size box = giftBox->contentSize();
    const engine::Vec2 middle{box.width / 2, box.height / 2};
    createSprite(giftBox, "L5_Facial.png", middle, 1, 0.5f, 0.5f);
    createSprite(giftBox, "L5_FacialPanel.png", middle, 1, 0.5f, 0.5f);
    createSprite(giftBox, "L5_HairSprayPanel.png", middle, 1, 0.5f, 0.5f);
    createSprite(giftBox, "L5_GiftBox_2.png", middle, 5, 1.0f, 1.0f);
    giftLid = createSprite(giftBox, "L5_GiftBox_3.png", middle, 5, 1.0f, 1.0f);
}

engine::Sprite* MakeupSpa::trayItem(TrayItem item) const
{
    const auto i = std::size_t(item.index);
    return item.extra ? toolExtras[i] : tools[i];
}

// The first mood shows at once, then one repeats after a rest of 4 to 7 seconds, drawn once for
// the whole loop. A loop already running on girlBody is not stopped here.
void MakeupSpa::startIdleLoop(bool sad)
{
    engine::Ref<MakeupSpa> self(this);
    const double rest = 4 + 3 * randomFraction();
    girlBody->runAction(forever(seq({call([self, sad] { sad ? self->Sad() : self->Happy(); }), delay(rest)})));
}

void MakeupSpa::showMouth(const char* image)
{
    // Drops the pending return to normal of the mood before. Otherwise Sad, called 1.5 seconds
    // after Happy, would lose its mouth after half a second.
    lip->stopAllActions();
    lip->setImage(image);
}

void MakeupSpa::Normal() { showMouth(kLip); }

void MakeupSpa::Happy()
{
    showMouth(kLipHappy);
    engine::Ref<MakeupSpa> self(this);
    lip->runAction(seq({delay(kMoodSeconds), call([self] { self->Normal(); })}));
}

void MakeupSpa::Sad()
{
    showMouth(kLipSad);
    engine::Ref<MakeupSpa> self(this);
    lip->runAction(seq({delay(kMoodSeconds), call([self] { self->Normal(); })}));
}

// Normal also stops the tear timer on lip, so no new drops appear; those already falling finish
// their way.
void MakeupSpa::stopCrying()
{
    Normal();
    for (engine::Sprite* streak : {tearsLeft, tearsRight}) {
        streak->stopAllActions();
        streak->runAction(fadeOut(0.2));
    }
}

void MakeupSpa::Crying()
{
    stopCrying();
    lip->stopAllActions();
    // stopCrying has just started fade-outs of 0.2 seconds; these take 0.5 to 1 second, so they
    // finish last and the streaks stay visible.
    tearsLeft->runAction(fadeIn(0.5 + 0.5 * randomFraction()));
    tearsRight->runAction(fadeIn(0.5 + 0.5 * randomFraction()));
    eyeDirty->runAction(fadeIn(4.0));
    // The mouth trembles: a run of sad, one of angry, one of sad, each 10 to 15 frames long,
    // the length tested against a fresh random number at every frame.
    std::vector<std::string> frames;
    // The first 10 frames always pass the test; an eleventh passes five times in six, a sixteenth
    // never. The three runs give 30 to 45 frames in all.
    for (const char* image : {kLipSad, kLipAnger, kLipSad})
        for (std::uint32_t i = 0; i < 10 + random32() % 6; ++i) frames.emplace_back(image);
    lip->runAction(forever(animate(std::move(frames), kMouthFrame)));
    // Must come after lip's actions are stopped, since the timer for the next drop runs on lip.
    createTearsDrop();
}

// Releases one drop and sets a timer for the next, a chain that lasts until lip's actions are
// stopped. A drop lives 3 to 8 seconds, so several are on their way at once.
void MakeupSpa::createTearsDrop()
{
    // Needs six paths in kTearPaths, none of them empty, because the drop starts at the front
    // point.
    const std::span<const engine::Vec2> path = kTearPaths[random32() % 6];
    engine::Sprite* drop = createSprite(this, kTearDrop, path.front(), 0, 0.0f, 0.0f);
    // Anchored at its top, so the drop hangs from the path and grows downwards.
    drop->setAnchorPoint({0.5f, 1.0f});
    drop->runAction(forever(seq({scaleTo(0.3, 1.0f), scaleTo(0.3, 0.8f)})));
    const double along = 2 + 3 * randomFraction();
    const double fall = 1 + 2 * randomFraction();
    drop->runAction(seq({cardinalSplineTo(along, {path.begin(), path.end()}, 0), moveBy(fall, {0, -1500}),
                         removeSelf()}));
    engine::Ref<MakeupSpa> self(this);
    lip->runAction(seq({delay(kTearInterval), call([self] { self->createTearsDrop(); })}));
}

}  // namespace game
