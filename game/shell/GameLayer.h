#pragma once
// The base of every screen: the fields all scenes carry (touchPoint, edgeInset,
// touchLogCount, dragNode), the compact layout, touch conversion and hit tests, listener
// registration, the six gating operations and the position log line.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

namespace game {

class GameLayer : public engine::Layer {
public:
    explicit GameLayer(engine::Context& ctx);

    // The compact layout: the squeeze along the long side and the edge inset that goes with it.
    static constexpr float kCompactScale = 0.8f;
    static constexpr float kCompactInset = 130.0f;

    engine::Context& ctx() const { return context(); }
    float designWidth() const;
    float designHeight() const;
    engine::Vec2 center() const;

    // The current touch in this layer's own coordinates (undoing the compact squeeze).
    engine::Vec2 touchPoint;
    // kCompactInset on compact screens, else 0: added to the distance of edge buttons from the borders.
    float edgeInset = 0;
    // Touch ends seen, for the position log.
    int touchLogCount = 0;
    // The node that follows the finger, where a scene has one.
    engine::Node* dragNode = nullptr;
    // Level scenes keep their listeners for the gating operations; menus leave these null.
    engine::TouchListener* touchListener = nullptr;
    engine::KeyboardListener* keyListener = nullptr;

    // Sets edgeInset and, on compact screens, squeezes the layer along the long side.
    void applyCompactLayout();

    // Stores the touch into touchPoint (canvas → world → this layer).
    void storeTouch(const engine::Touch& touch);
    // touchPoint in the coordinates of the node's parent (through world space for deeper nodes).
    engine::Vec2 touchInParentOf(const engine::Node* node) const;
    // True when the node's bounding box, in its parent's space, holds the touch.
    bool hits(const engine::Node* node) const;
    // Writes "pos[%d]=Vec2(%0.2f,%0.2f);" and counts the touch end.
    void logTouchPosition();
    // Moves dragNode to the touch, where there is one.
    void followTouch();
    // Runs a capture with the layer at full scale (the compact squeeze undone) and the given
    // nodes hidden, then puts both back: pictures show the canvas, not the screen's squeeze.
    void whileUnsqueezed(std::initializer_list<engine::Node*> hidden, const std::function<void()>& capture);

    // Registers a single-touch and a keyboard listener on this layer bound to the handlers
    // below. keepFields stores them in touchListener / keyListener.
    void registerListeners(bool keepFields, bool swallow = false);

    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    // A cancelled touch counts as an ended one.
    virtual void onTouchCancelled(const engine::Touch& touch) { onTouchEnded(touch); }
    virtual void onKeyReleased(engine::KeyCode key);

    void DisableTouch();
    void EnableTouch();
    void DisableBackKey();
    void EnableBackKey();
    // Disables touches, cancels a pending re-enable and re-enables after the given seconds.
    void HoldTouchOFF(float seconds);
    void HoldKeyBackOFF(float seconds);

    std::uint32_t random32();
    // r / 4294967295: a fraction in [0, 1].
    double randomFraction();

    // The debug log, as every scene writes it.
    void log(const std::string& text);

protected:
    // Builds a layer and runs its creation step; nothing when that fails.
    template <class T>
    static engine::Ref<T> createLayer(engine::Context& ctx)
    {
        engine::Ref<T> layer(new T(ctx));
        if (!static_cast<GameLayer*>(layer.get())->init()) return nullptr;
        return layer;
    }
    // A scene named after the screen, with the layer as its only child.
    template <class T>
    static engine::Ref<engine::Scene> createSceneWith(engine::Context& ctx, const char* name)
    {
        auto scene = engine::Scene::create(ctx, name);
        if (auto layer = T::create(ctx)) scene->addChild(layer);
        return scene;
    }
    // The creation step of a screen; false only when it cannot be built.
    virtual bool init() { return true; }
};

}  // namespace game
