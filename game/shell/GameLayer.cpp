/*
 * Gives the screens their common input handling and layout. A touch is converted once into
 * touchPoint, in this layer's squeezed space, and the hit tests, dragging and the position log all
 * work from that stored value. Registered listeners forward to virtual handlers, so a subclass
 * changes behaviour by overriding them. The gating methods act only on listeners that
 * registerListeners was told to keep.
 */
#include "game/shell/GameLayer.h"

#include <cstdio>

#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/SceneHelpers.h"

namespace game {

GameLayer::GameLayer(engine::Context& ctx) : engine::Layer(ctx) {}

float GameLayer::designWidth() const { return designSize(ctx()).width; }
float GameLayer::designHeight() const { return designSize(ctx()).height; }
engine::Vec2 GameLayer::center() const { return designCenter(ctx()); }

// Reads isIphone5 and the canvas shape, so both must be set beforehand. On 1024 × 768 it gives
// edgeInset 130 and x scale 0.8; on 768 × 1024 the inset stays 0 and only y shrinks. Call it
// before placing buttons that use edgeInset.
void GameLayer::applyCompactLayout()
{
    edgeInset = 0;
    if (!isIphone5) return;
    if (designWidth() > designHeight()) {
        edgeInset = kCompactInset;
        setScaleX(kCompactScale);
    } else {
        // The inset pushes edge buttons sideways to meet a sideways squeeze; with the height
        // squeezed instead it would only push them off the screen.
        setScaleY(kCompactScale);
    }
}

void GameLayer::whileUnsqueezed(std::initializer_list<engine::Node*> hidden, const std::function<void()>& capture)
{
    // Both axes are saved because setScale(1.0f) overwrites the two together. The listed nodes
    // must not be null, and each ends up visible whatever it was before.
    const float sx = scaleX(), sy = scaleY();
    setScale(1.0f);
    for (engine::Node* node : hidden) node->setVisible(false);
    capture();
    for (engine::Node* node : hidden) node->setVisible(true);
    setScale(sx, sy);
}

void GameLayer::storeTouch(const engine::Touch& touch) { touchPoint = convertToNodeSpace(touch.location); }

engine::Vec2 GameLayer::touchInParentOf(const engine::Node* node) const
{
    const engine::Node* parent = node->parent();
    // touchPoint is already in this layer's space, which is the parent space of a direct child;
    // only deeper nodes need the trip through world coordinates.
    if (!parent || parent == this) return touchPoint;
    return parent->convertToNodeSpace(convertToWorldSpace(touchPoint));
}

bool GameLayer::hits(const engine::Node* node) const
{
    return node && node->boundingBox().containsPoint(touchInParentOf(node));
}

void GameLayer::logTouchPosition()
{
    char line[96];
    std::snprintf(line, sizeof line, "pos[%d]=Vec2(%0.2f,%0.2f);", touchLogCount, double(touchPoint.x),
                  double(touchPoint.y));
    // Counted after the line is formatted, so the first touch end is logged as pos[0].
    ++touchLogCount;
    log(line);
}

void GameLayer::followTouch()
{
    if (!dragNode || !dragNode->parent()) return;
    dragNode->setPosition(dragNode->parent()->convertToNodeSpace(convertToWorldSpace(touchPoint)));
}

void GameLayer::registerListeners(bool keepFields, bool swallow)
{
    auto touches = engine::TouchListener::create();
    touches->swallowTouches = swallow;
    // The handlers capture a plain this, so the listeners must not call them once the layer is
    // gone; registering them on this layer below ties them to it.
    touches->onTouchBegan = [this](const engine::Touch& t) { return onTouchBegan(t); };
    touches->onTouchMoved = [this](const engine::Touch& t) { onTouchMoved(t); };
    touches->onTouchEnded = [this](const engine::Touch& t) { onTouchEnded(t); };
    touches->onTouchCancelled = [this](const engine::Touch& t) { onTouchCancelled(t); };
    auto keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](engine::KeyCode k) { onKeyReleased(k); };
    auto& events = ctx().scenes().events();
    events.addListener(touches, this);
    events.addListener(keys, this);
    if (keepFields) {
        // The fields are plain pointers that own nothing; they rely on the event system keeping
        // the listeners.
        touchListener = touches.get();
        keyListener = keys.get();
    }
}

bool GameLayer::onTouchBegan(const engine::Touch& touch)
{
    storeTouch(touch);
    return true;
}

void GameLayer::onTouchMoved(const engine::Touch& touch) { storeTouch(touch); }

void GameLayer::onTouchEnded(const engine::Touch& touch)
{
    storeTouch(touch);
    logTouchPosition();
}

void GameLayer::onKeyReleased(engine::KeyCode) {}

void GameLayer::DisableTouch()
{
    if (touchListener) touchListener->setEnabled(false);
}

void GameLayer::EnableTouch()
{
    if (touchListener) touchListener->setEnabled(true);
}

void GameLayer::DisableBackKey()
{
    if (keyListener) keyListener->setEnabled(false);
}

void GameLayer::EnableBackKey()
{
    if (keyListener) keyListener->setEnabled(true);
}

void GameLayer::HoldTouchOFF(float seconds)
{
    DisableTouch();
    // A newer hold replaces the pending one: a 2 s hold followed 1 s later by a 3 s hold
    // re-enables touches at 4 s, not at 2 s.
    unschedule("EnableTouch");
    scheduleOnce([this] { EnableTouch(); }, seconds, "EnableTouch");
}

void GameLayer::HoldKeyBackOFF(float seconds)
{
    DisableBackKey();
    unschedule("EnableBackKey");
    scheduleOnce([this] { EnableBackKey(); }, seconds, "EnableBackKey");
}

std::uint32_t GameLayer::random32() { return ctx().rng().next(); }

double GameLayer::randomFraction() { return ctx().rng().fraction(); }

void GameLayer::log(const std::string& text) { ctx().logger().debug(text); }

}  // namespace game
