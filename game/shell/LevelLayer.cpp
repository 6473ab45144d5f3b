#include "game/shell/LevelLayer.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Store.h"
#include "game/shell/BridgeClass.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Navigation.h"
#include "game/shell/SceneHelpers.h"

namespace game {

using namespace engine::act;

LevelLayer::LevelLayer(engine::Context& ctx) : GameLayer(ctx) {}

void LevelLayer::createTopBar()
{
    const float h = designHeight();
    menuButton = cornerButton("setting_Menu.png", false, 55, 100);
    // Parked far off the canvas: never seen nor touched, but they exist and keep their taps.
    videoButton = createSprite(this, "setting_Menu.png", {16000, h - 60 + edgeInset}, 100, 1.0f, 1.0f);
    cameraButton = createSprite(this, "setting_Camera.png", {55000, h - 155 + edgeInset}, 100, 1.0f, 1.0f);
    backButton = cornerButton("setting_Back.png", true, 55, 100);
}

void LevelLayer::createMenuAndNextButtons(float inset, int z)
{
    menuButton = cornerButton("setting_Menu.png", false, inset, z);
    backButton = cornerButton("setting_Back.png", true, inset, z);
}

engine::Sprite* LevelLayer::cornerButton(const char* image, bool right, float inset, int z)
{
    // edgeInset moves both corners outwards: with inset 55 and edgeInset 130 on a 1024 canvas, the
    // left button sits at x -75 and the right at 1099 in layer coordinates.
    const float x = right ? designWidth() - inset + edgeInset : inset - edgeInset;
    engine::Sprite* button = createSprite(this, image, {x, designHeight() - inset}, z, 1.0f, 1.0f);
    // The next-level button waits unseen for the ending.
    if (right) button->setScale(0);
    return button;
}

void LevelLayer::registerTouch() { registerListeners(true); }

bool LevelLayer::tapTopBar()
{
    const auto on = [this](const engine::Sprite* button) { return button && hits(button); };
    // videoButton and cameraButton may be null, which counts as not hit; menuButton must exist,
    // since its opacity is read next.
    if (!on(menuButton) && !on(videoButton) && !on(backButton) && !on(cameraButton)) return false;
    // A button is already leading away, or a screenshot was just taken: a second tap would
    // start a second change of scene.
    if (menuButton->opacity() != 255) return true;
    if (on(menuButton)) {
        leave(menuButton, false);
    } else if (on(videoButton)) {
        TapButton(ctx());
        BridgeClass::ShowRewardedVideo(ctx());
    } else if (on(backButton)) {
        leave(backButton, true);
    } else {
        TapButton(ctx());
        playSound(ctx(), "camera.mp3");
        // 254 looks opaque but fails the 255 test above, so bar taps are swallowed until the fade
        // brings it back.
        menuButton->setOpacity(254);
        menuButton->runAction(fadeTo(1.0, 255));
        cameraButton->runAction(seq({scaleTo(0.2, 0.9f), scaleTo(0.2, 1.0f)}));
        takeScreenshot();
    }
    return true;
}

void LevelLayer::leave(engine::Sprite* button, bool toNextLevel)
{
    TapButton(ctx());
    menuButton->setOpacity(254);
    // The scene is on its way out: a back key now would start a second change of scene.
    DisableBackKey();
    if (toNextLevel) BridgeClass::ShowFullScreenAd(ctx());
    // The reference keeps the layer alive until the press ends and the closure runs, however long
    // an override of pressButton takes.
    engine::Ref<LevelLayer> self(this);
    pressButton(button, [self, toNextLevel] {
        auto next = toNextLevel ? self->nextLevelScene() : createLevelScreenScene(self->ctx());
        self->ctx().scenes().replaceScene(next, 1.0f);
    });
}

void LevelLayer::pressButton(engine::Sprite* button, std::function<void()> then)
{
    button->runAction(seq({scaleTo(0.2, 0.9f), scaleTo(0.2, 1.0f), call(std::move(then))}));
}

void LevelLayer::takeScreenshot()
{
    auto target = engine::RenderTexture::create(ctx(), int(designWidth()), int(designHeight()));
    whileUnsqueezed({menuButton, videoButton, backButton, cameraButton}, [&] {
        target->begin();
        target->visitNode(*this);
        target->end();
    });
    // As with the share picture: one not written whole is not handed to the gallery.
    if (!target->saveToFile(ctx().files.writable("saveImage.png")) && ctx().pixels()) return;
    BridgeClass::saveToGallary(ctx(), "saveImage.png");
}

void LevelLayer::onKeyReleased(engine::KeyCode key)
{
    if (key != engine::KeyCode::Back) return;
    DisableBackKey();
    DisableTouch();
    ctx().sound().stopAllEffects();
    ctx().scenes().replaceScene(createLevelScreenScene(ctx()), 1.0f);
    stopEverything();
}

void LevelLayer::stopEverything()
{
    // The scene is still stepped through the fade: a row, a staged step, a second voice file
    // or the ending it has scheduled itself would otherwise still start. The level stands
    // still until the level screen takes over; its listeners stay, both off.
    const auto nodes = children();
    for (const auto& node : nodes) node->cleanup();
    stopAllActions();
    unscheduleAll();
    unscheduleUpdate();
}

void LevelLayer::finishLevel()
{
    setParticle(this, center(), true);
    BridgeClass::RequestFullScreenAd(ctx());
    storeProgress();
    // The button starts at scale 0, so the first step of the pulse also makes it appear, growing
    // to 0.9 in 0.3 s.
    backButton->runAction(forever(seq({scaleTo(0.3, 0.9f), scaleTo(0.3, 1.0f)})));
}

void LevelLayer::storeProgress()
{
    engine::Store& store = ctx().storage();
    // Finishing level 3 stores whichLevel 4 and whichLastLevel 3; finishing level 10 stores 11 and
    // 10.
    whichLevel = levelNumber() + 1;
    store.setInt("whichLevel", whichLevel);
    store.flush();
    store.setInt("whichLastLevel", whichLevel - 1);
    store.flush();
}

float LevelLayer::shiftOntoCanvas(const engine::Rect& box) const
{
    // Only sideways: the portrait canvas is narrower than the layout but higher.
    if (box.maxX() > designWidth()) return -std::min(box.maxX() - designWidth(), std::max(box.minX(), 0.0f));
    if (box.minX() < 0) return -box.minX();
    return 0;
}

engine::Vec2 LevelLayer::onCanvas(const engine::Node& node, engine::Vec2 at) const
{
    engine::Rect box = node.boundingBox();
    box.origin = box.origin + (at - node.position());
    return {at.x + shiftOntoCanvas(box), at.y};
}

engine::Ref<engine::Scene> LevelLayer::nextLevelScene()
{
    // A level not built yet leads back to the level screen, where the new card waits.
    if (auto next = createLevelScene(ctx(), levelNumber() + 1)) return next;
    return createLevelScreenScene(ctx());
}

}  // namespace game
