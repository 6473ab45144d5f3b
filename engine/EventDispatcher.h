#pragma once
// Delivers touches and keys to the listeners of the running scene, front-most node first.
// Input from a backend is queued and delivered at the start of the next frame; moves that
// follow each other in the queue are delivered as one, the last, so that a touch moves at
// most once between two other events of a frame, as it does on a phone at 60 frames a second.
#include <functional>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Geometry.h"

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    void addListener(Ref<EventListener> listener, Node* node);
    void removeListener(EventListener* listener);
    void removeListenersOf(Node* node);

    // Sees every touch as it is queued, whoever queues it (a backend, a script, a built-in
    // player): the headless trace records them.
    std::function<void(TouchPhase phase, Vec2 location)> onTouchQueued;

    // Queued input, delivered by deliverQueued().
    void queueTouch(TouchPhase phase, Vec2 location, Vec2 locationInView = {});
    void queueKey(KeyCode key, bool pressed);
    void deliverQueued(Node* scene, bool acceptInput);

    // Immediate delivery to the listeners under scene.
    void dispatchTouch(Node* scene, TouchPhase phase, Vec2 location, Vec2 locationInView = {});
    void dispatchKey(Node* scene, KeyCode key, bool pressed);
    // Drops the claim of the current touch, e.g. when the scene changes mid-touch.
    void resetTouch();

    bool touchActive() const { return touchActive_; }
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    struct Queued {
        bool isKey;
        TouchPhase phase;
        Vec2 location, inView;
        KeyCode key;
        bool pressed;
    };
    // Listeners of running nodes, front-most first.
    std::vector<Ref<EventListener>> inPriorityOrder(Node* scene) const;

    std::vector<Ref<EventListener>> listeners_;
    std::vector<Ref<TouchListener>> claimers_;
    std::vector<Queued> queue_;
    // Kept between frames so that a frame's input allocates nothing.
    std::vector<Queued> delivering_;
    std::vector<Ref<TouchListener>> dispatching_;
    bool touchActive_ = false;
    Touch touch_;
};

}  // namespace engine
