/*
 * Builds a small scene at launch and reacts to touches and the back key through listeners. The
 * scene is filled first and only then handed to the director. The touch handlers reach the button
 * through button_, so addButton must run before any touch arrives.
 */
#include "engine/headless/DemoApplication.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Store.h"

namespace engine::headless {

namespace act = engine::act;

bool DemoApplication::applicationDidFinishLaunching()
{
    Store& store = ctx_.storage();
    // A missing key reads as 0, so the first launch stores 1 and later ones count on from the
    // file.
    store.setInt("demoLaunches", store.getInt("demoLaunches") + 1);
    store.flush();
    auto scene = Scene::create(ctx_, "DemoScene");
    scene->addChild(LayerColor::create(ctx_, {24, 32, 64, 255}, ctx_.scenes().winSize()), -1);
    addPieces(*scene);
    addButton(*scene);
    addListeners(*scene);
    ctx_.scenes().runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground() { ctx_.scenes().pause(); }

void DemoApplication::applicationWillEnterForeground() { ctx_.scenes().resume(); }

void DemoApplication::addPieces(Node& scene)
{
    const Color4B colours[] = {{230, 90, 110, 255}, {250, 200, 80, 255}, {90, 200, 160, 255}};
    for (int i = 0; i < 3; ++i) {
        auto piece = LayerColor::create(ctx_, colours[i], {80, 80});
        piece->setPosition(160.0f + 280.0f * float(i), 450);
        piece->setTag(i + 1);
        scene.addChild(piece);
        const float sway = 60.0f + 40.0f * float(i);
        // Each piece rises by its sway and sinks by the same amount, so it does not drift. The
        // sways are 60, 100 and 140 units, with 2, 3 and 4 seconds for a full cycle.
        piece->runAction(act::forever(act::seq({act::easeSineInOut(act::moveBy(1.0 + i * 0.5, {0, sway})),
                                                act::easeSineInOut(act::moveBy(1.0 + i * 0.5, {0, -sway}))})));
        piece->runAction(act::forever(act::rotateBy(2.0 + i, 360)));
    }
}

void DemoApplication::addButton(Node& scene)
{
    auto button = LayerColor::create(ctx_, {250, 250, 250, 255}, kButton.size);
    button->setPosition(kButton.origin);
    button->setTag(100);
    auto label = Label::createWithTTF(ctx_, "Tap", "ARLRDBD.ttf", 40);
    label->setPosition(kButton.size.width / 2, kButton.size.height / 2);
    label->setColor({24, 32, 64});
    button->addChild(label);
    scene.addChild(button, 1);
    // A plain pointer that owns nothing: it is good only while the scene keeps the button as its
    // child.
    button_ = button.get();
}

void DemoApplication::addListeners(Node& scene)
{
    auto touches = TouchListener::create();
    // The bounding box is in the parent's space, so the touch is converted to that space and not
    // to the button's own.
    auto inButton = [this](const Touch& t) {
        return button_->boundingBox().containsPoint(button_->parent()->convertToNodeSpace(t.location));
    };
    touches->onTouchBegan = inButton;
    touches->onTouchEnded = [this, inButton](const Touch& t) {
        // A finger that slid off the button before lifting does not count as a tap.
        if (!inButton(t)) return;
        ctx_.logger().debug("demo button " + std::to_string(++taps_));
        ctx_.storage().setInt("demoTaps", taps_);
        ctx_.storage().flush();
        // A quick second tap drops the running pulse first, so two never scale the button at once.
        // The scale targets are absolute, so the new pulse still ends at 1.0.
        button_->stopAllActions();
        button_->runAction(act::seq({act::scaleTo(0.1, 0.9f), act::scaleTo(0.1, 1.0f)}));
    };
    ctx_.scenes().events().addListener(touches, &scene);

    auto keys = KeyboardListener::create();
    keys->onKeyReleased = [this](KeyCode key) {
        if (key == KeyCode::Back) ctx_.scenes().end(0);
    };
    ctx_.scenes().events().addListener(keys, &scene);
}

}  // namespace engine::headless
