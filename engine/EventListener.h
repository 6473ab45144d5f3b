#pragma once
// Listeners attach to a node and take part in dispatch while that node is in the running
// scene; front-most nodes hear events first.
#include <functional>

#include "engine/Ref.h"
#include "engine/Touch.h"

namespace engine {

class Node;

class EventListener : public RefCounted {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* node() const { return node_; }

private:
    bool enabled_ = true;
    Node* node_ = nullptr;  // cleared when the node goes
    friend class EventDispatcher;
};

// One touch at a time. began returns whether the listener claims the touch; moved, ended
// and cancelled reach only the claimers.
class TouchListener : public EventListener {
public:
    static Ref<TouchListener> create() { return Ref<TouchListener>(new TouchListener()); }

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;
    // A swallowing claimer stops the touch from reaching the listeners behind it.
    bool swallowTouches = false;
};

class KeyboardListener : public EventListener {
public:
    static Ref<KeyboardListener> create() { return Ref<KeyboardListener>(new KeyboardListener()); }

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

}  // namespace engine
