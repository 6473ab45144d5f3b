#include "game/shell/LevelLayer.h"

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
    const float w = designWidth(), h = designHeight();
    menuButton = createSprite(this, "setting_Menu.png", {55 - edgeInset, h - 55}, 100, 1.0f, 1.0f);
    // Parked far off the canvas: never seen nor touched, but they exist and keep their taps.
    videoButton = createSprite(this, "setting_Menu.png", {16000, h - 60 + edgeInset}, 100, 1.0f, 1.0f);
    cameraButton = createSprite(this, "setting_Camera.png", {55000, h - 155 + edgeInset}, 100, 1.0f, 1.0f);
    backButton = createSprite(this, "setting_Back.png", {w - 55 + edgeInset, h - 55}, 100, 1.0f, 1.0f);
    backButton->setScale(0);
}

void LevelLayer::registerTouch() { registerListeners(true); }

void LevelLayer::tapTopBar()
{
    if (hits(menuButton)) {
        leave(menuButton, false);
    } else if (hits(videoButton)) {
        TapButton(ctx());
        BridgeClass::ShowRewardedVideo(ctx());
    } else if (hits(backButton)) {
        leave(backButton, true);
    } else if (hits(cameraButton)) {
        TapButton(ctx());
        playSound(ctx(), "camera.mp3");
        menuButton->setOpacity(254);
        menuButton->runAction(fadeTo(1.0, 255));
        cameraButton->runAction(seq({scaleTo(0.2, 0.9f), scaleTo(0.2, 1.0f)}));
        takeScreenshot();
    }
}

void LevelLayer::leave(engine::Sprite* button, bool toNextLevel)
{
    TapButton(ctx());
    menuButton->setOpacity(254);
    // The scene is on its way out: a back key now would start a second change of scene.
    DisableBackKey();
    if (toNextLevel) BridgeClass::ShowFullScreenAd(ctx());
    engine::Ref<LevelLayer> self(this);
    button->runAction(seq({scaleTo(0.2, 0.9f), scaleTo(0.2, 1.0f), call([self, toNextLevel] {
                               auto next = toNextLevel ? self->nextLevelScene() : createLevelScreenScene(self->ctx());
                               self->ctx().scenes().replaceScene(next, 1.0f);
                           })}));
}

void LevelLayer::takeScreenshot()
{
    auto target = engine::RenderTexture::create(ctx(), int(designWidth()), int(designHeight()));
    whileUnsqueezed({menuButton, videoButton, backButton, cameraButton}, [&] {
        target->begin();
        target->visitNode(*this);
        target->end();
    });
    target->saveToFile(ctx().files.writable("saveImage.png"));
    BridgeClass::saveToGallary(ctx(), "saveImage.png");
}

void LevelLayer::onKeyReleased(engine::KeyCode key)
{
    if (key != engine::KeyCode::Back) return;
    DisableBackKey();
    DisableTouch();
    ctx().sound().stopAllEffects();
    ctx().scenes().replaceScene(createLevelScreenScene(ctx()), 1.0f);
}

void LevelLayer::finishLevel()
{
    setParticle(this, center(), true);
    BridgeClass::RequestFullScreenAd(ctx());
    storeProgress();
    backButton->runAction(forever(seq({scaleTo(0.3, 0.9f), scaleTo(0.3, 1.0f)})));
}

void LevelLayer::storeProgress()
{
    engine::Store& store = ctx().storage();
    whichLevel = levelNumber() + 1;
    store.setInt("whichLevel", whichLevel);
    store.flush();
    store.setInt("whichLastLevel", whichLevel - 1);
    store.flush();
}

engine::Ref<engine::Scene> LevelLayer::nextLevelScene()
{
    // A level not built yet leads back to the level screen, where the new card waits.
    if (auto next = createLevelScene(ctx(), levelNumber() + 1)) return next;
    return createLevelScreenScene(ctx());
}

}  // namespace game
