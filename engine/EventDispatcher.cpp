/*
 * Holds input until a frame asks for it, then hands it to listeners ranked by where their nodes
 * are drawn. Queued entries pass through deliverQueued to dispatchTouch or dispatchKey, which rank
 * the listeners afresh for a key or the start of a touch. Listeners that claim a touch as it
 * begins are kept in claimers_, and its later phases go to them without a new ranking.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Node.h"

namespace engine {

namespace {
// Where a node is drawn: by global z first, then in the order of the tree walk. Greater means
// nearer the front.
using DrawRank = std::pair<float, int>;

// Numbers the nodes back to front: children with negative local z, the node itself, then the other
// children. Children at -1 and 0 around their parent get 0 and 2, the parent 1. The first loop
// stops at the first child that is not negative, so the children must be sorted beforehand.
void drawOrder(Node* node, std::unordered_map<const Node*, DrawRank>& order, int& counter)
{
    node->sortChildren();
    const auto& kids = node->children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) drawOrder(kids[i].get(), order, counter);
    order[node] = {node->globalZOrder(), counter++};
    for (; i < kids.size(); ++i) drawOrder(kids[i].get(), order, counter);
}
}  // namespace

void EventDispatcher::addListener(Ref<EventListener> listener, Node* node)
{
    if (!listener || !node) return;
    // This is a plain pointer that keeps no node alive, so removeListenersOf has to run before the
    // node is destroyed.
    listener->node_ = node;
    listeners_.push_back(std::move(listener));
}

void EventDispatcher::removeListener(EventListener* listener)
{
    std::erase_if(listeners_, [&](const Ref<EventListener>& l) { return l.get() == listener; });
    // Dropping the claim too keeps later phases of the current touch from reaching the removed
    // listener.
    std::erase_if(claimers_, [&](const Ref<TouchListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeListenersOf(Node* node)
{
    // A dispatch under way may still hold these listeners in its own list; the cleared node makes
    // its checks skip them.
    for (auto& l : listeners_)
        if (l->node_ == node) l->node_ = nullptr;
    std::erase_if(listeners_, [](const Ref<EventListener>& l) { return l->node_ == nullptr; });
    std::erase_if(claimers_, [](const Ref<TouchListener>& l) { return l->node_ == nullptr; });
}

std::vector<Ref<EventListener>> EventDispatcher::inPriorityOrder(Node* scene) const
{
    std::vector<Ref<EventListener>> result;
    if (!scene) return result;
    std::unordered_map<const Node*, DrawRank> order;
    int counter = 0;
    drawOrder(scene, order, counter);
    // Nodes outside this scene have no rank, and order.at below would throw for them.
    for (const auto& l : listeners_)
        if (l->node_ && l->node_->isRunning() && order.count(l->node_)) result.push_back(l);
    // Descending rank puts the front first: (1, 2) comes before (0, 7), and that before (0, 3).
    // Being stable, the sort keeps listeners of one node in the order they were added.
    std::stable_sort(result.begin(), result.end(), [&](const Ref<EventListener>& a, const Ref<EventListener>& b) {
        return order.at(a->node_) > order.at(b->node_);
    });
    return result;
}

void EventDispatcher::queueTouch(TouchPhase phase, Vec2 location, Vec2 inView)
{
    queue_.push_back({false, phase, location, inView, KeyCode::Other, false});
    // The hook also hears moves that deliverQueued later merges, and touches it discards.
    if (onTouchQueued) onTouchQueued(phase, location);
}

void EventDispatcher::queueKey(KeyCode key, bool pressed)
{
    queue_.push_back({true, TouchPhase::Began, {}, {}, key, pressed});
}

void EventDispatcher::deliverQueued(Node* scene, bool acceptInput)
{
    // Swapped, not moved: both buffers keep their room, so delivering allocates nothing.
    std::vector<Queued>& pending = delivering_;
    // Input queued by a callback lands in the other buffer, so it waits for the next call and
    // leaves this loop's entries untouched.
    pending.swap(queue_);
    // Refused input is discarded, not postponed, and a touch in progress ends without its claimers
    // being told.
    if (!acceptInput) {
        pending.clear();
        resetTouch();
        return;
    }
    // Of Moved, Moved, key, Moved, the first is skipped and the other three are delivered, since a
    // key breaks a row of moves.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const Queued& q = pending[i];
        // A finger moves at most once a frame, however many motion events the backend saw:
        // of several moves in a row only the last is delivered.
        const bool movedAgain = i + 1 < pending.size() && !pending[i + 1].isKey &&
                                pending[i + 1].phase == TouchPhase::Moved;
        if (q.isKey) dispatchKey(scene, q.key, q.pressed);
        else if (!(q.phase == TouchPhase::Moved && movedAgain)) dispatchTouch(scene, q.phase, q.location, q.inView);
    }
    pending.clear();
}

// Calls no listener. Until the next Began, dispatchTouch ignores the other phases.
void EventDispatcher::resetTouch()
{
    touchActive_ = false;
    claimers_.clear();
}

void EventDispatcher::dispatchTouch(Node* scene, TouchPhase phase, Vec2 location, Vec2 inView)
{
    if (phase == TouchPhase::Began) {
        if (touchActive_) return;  // a single touch: a second finger is ignored
        touch_ = Touch{location, location, location, inView, 0};
        touchActive_ = true;
        claimers_.clear();
        for (auto& l : inPriorityOrder(scene)) {
            auto* touchListener = dynamic_cast<TouchListener*>(l.get());
            if (!touchListener || !touchListener->isEnabled() || !touchListener->onTouchBegan) continue;
            // Checked for each listener in turn, as an earlier callback may have removed or
            // stopped this node since the ranking was made.
            if (!l->node() || !l->node()->isRunning()) continue;
            if (touchListener->onTouchBegan(touch_)) {
                claimers_.push_back(touchListener);
                // Without swallowing, the loop goes on and listeners further back may claim the
                // same touch.
                if (touchListener->swallowTouches) break;
            }
        }
        return;
    }
    if (!touchActive_) return;
    // Must come before location is overwritten. If moves to 20 and 30 are merged after a delivery
    // at 10, the listener sees previous 10 and current 30.
    touch_.previousLocation = touch_.location;
    touch_.location = location;
    touch_.locationInView = inView;
    // The claimers as they are now: a callback may end the touch or claim it anew.
    std::vector<Ref<TouchListener>>& claimers = dispatching_;
    claimers.assign(claimers_.begin(), claimers_.end());
    // Resetting before the callbacks lets one of them begin a new touch whose claims are not wiped
    // afterwards.
    if (phase != TouchPhase::Moved) resetTouch();
    for (auto& l : claimers) {
        if (!l->isEnabled() || !l->node() || !l->node()->isRunning()) continue;
        const auto& fn = phase == TouchPhase::Moved   ? l->onTouchMoved
                         : phase == TouchPhase::Ended ? l->onTouchEnded
                                                      : l->onTouchCancelled;
        if (fn) fn(touch_);
    }
    claimers.clear();
}

void EventDispatcher::dispatchKey(Node* scene, KeyCode key, bool pressed)
{
    // Keys have no claim or swallowing: every enabled keyboard listener on a running node of the
    // scene gets its turn.
    for (auto& l : inPriorityOrder(scene)) {
        auto* keys = dynamic_cast<KeyboardListener*>(l.get());
        if (!keys || !keys->isEnabled() || !l->node() || !l->node()->isRunning()) continue;
        const auto& fn = pressed ? keys->onKeyPressed : keys->onKeyReleased;
        if (fn) fn(key);
    }
}

}  // namespace engine
