/*
 * Keeps a node's children in drawing order, caches its local transform and steps its actions,
 * per-frame update and one-shot timers. New work carries the frame it was added in and is first
 * stepped in a later one. While actions or timers are being walked, entries are marked and erased
 * only after the walk, because callbacks may change the same lists. Drawing goes down the tree
 * through visit(), which sorts the children if needed and hands down the transform and opacity.
 */
#include "engine/Node.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/Action.h"
#include "engine/Context.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"

namespace engine {

namespace {
std::atomic<long> liveNodes{0};
// Shared by all nodes. addChild() takes a fresh number, so a child that is removed and added again
// goes behind siblings of the same z-order.
std::uint64_t nextArrival = 0;

std::uint64_t currentFrame(const Context& c) { return c.director ? c.director->frame() : 0; }

// Quarter turns are exact, so a node turned by 90 degrees has an exact bounding box.
void sinCosDegrees(float degrees, double& s, double& c)
{
    // fmod keeps the sign of its input, so -450 gives -90 and the next line makes it 270.
    double d = std::fmod(double(degrees), 360.0);
    if (d < 0) d += 360.0;
    static constexpr double quarterSin[4] = {0, 1, 0, -1};
    if (d == 0 || d == 90 || d == 180 || d == 270) {
        const int q = int(d / 90);
        s = quarterSin[q];
        // The cosine is the sine a quarter turn further on. For 180 degrees q is 2, so s = 0 and c
        // = quarterSin[3] = -1.
        c = quarterSin[(q + 1) % 4];
        return;
    }
    const double r = d * std::numbers::pi / 180.0;
    s = std::sin(r);
    c = std::cos(r);
}
}  // namespace

long Node::liveCount() { return liveNodes.load(); }

Node::Node(Context& context) : context_(&context), orderOfArrival_(++nextArrival) { ++liveNodes; }

Node::~Node()
{
    // A child may outlive its parent when someone else holds a Ref to it, and must not keep a
    // pointer to a destroyed node.
    for (auto& child : children_) child->parent_ = nullptr;
    if (context_->director) context_->director->events().removeListenersOf(this);
    --liveNodes;
}

void Node::setPosition(Vec2 p)
{
    position_ = p;
    invalidateTransform();
}

void Node::setAnchorPoint(Vec2 anchor)
{
    anchor_ = anchor;
    invalidateTransform();
}

void Node::setContentSize(Size size)
{
    size_ = size;
    invalidateTransform();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchor_ = ignore;
    invalidateTransform();
}

void Node::setScale(float sx, float sy)
{
    scaleX_ = sx;
    scaleY_ = sy;
    invalidateTransform();
}

void Node::setRotationSkew(float x, float y)
{
    rotationX_ = x;
    rotationY_ = y;
    invalidateTransform();
}

void Node::setLocalZOrder(int z)
{
    if (z == localZ_) return;
    localZ_ = z;
    // The order is only marked stale here; sortChildren() restores it at the next visit.
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::addChild(Ref<Node> child)
{
    // Read before the call below, because the move may empty child before the other arguments are
    // evaluated. A null child gets harmless defaults and is dropped by the last overload.
    const int z = child ? child->localZ_ : 0;
    const int tag = child ? child->tag_ : -1;
    addChild(std::move(child), z, tag);
}

void Node::addChild(Ref<Node> child, int z)
{
    const int tag = child ? child->tag_ : -1;
    addChild(std::move(child), z, tag);
}

void Node::addChild(Ref<Node> child, int z, int tag)
{
    if (!child) return;
    if (child->parent_) {
        context_->logger().error("addChild: " + describe(*child) + " already has a parent");
        return;
    }
    // Climbs from this node to the root. A child found on that path would close a ring, in which
    // visit() and collect() would recurse without end.
    for (const Node* n = this; n; n = n->parent_) {
        if (n != child.get()) continue;
        context_->logger().error("addChild: " + describe(*child) + " cannot be its own descendant");
        return;
    }
    child->parent_ = this;
    child->localZ_ = z;
    child->tag_ = tag;
    child->orderOfArrival_ = ++nextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
    // Comes last, so that onEnter() already sees the parent, the z-order and the tag. If this node
    // is not running yet, its own onEnter() passes the call on later.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild)
{
    const auto isChild = [child](const Ref<Node>& c) { return c.get() == child; };
    auto it = std::find_if(children_.begin(), children_.end(), isChild);
    if (it == children_.end()) return;
    Ref<Node> keep = *it;  // alive until this function returns, even if it was the last owner
    // Exit and cleanup run while parent_ is still set, so an onExit() override can still reach its
    // parent.
    if (keep->running_) keep->onExit();
    if (cleanupChild) keep->cleanup();
    keep->parent_ = nullptr;
    // onExit may have changed the children, or taken this very child out already.
    it = std::find_if(children_.begin(), children_.end(), isChild);
    if (it != children_.end()) children_.erase(it);
}

void Node::removeChildByTag(int tag, bool cleanupChild)
{
    if (Node* child = childByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeFromParent(bool cleanupNode)
{
    if (parent_) parent_->removeChild(this, cleanupNode);
}

void Node::removeAllChildren(bool cleanupChildren)
{
    // The list is emptied before any callback runs. A child that an onExit() adds therefore lands
    // in the fresh list and is not removed by this loop.
    auto old = std::move(children_);
    children_.clear();
    for (auto& child : old) {
        if (child->running_) child->onExit();
        if (cleanupChildren) child->cleanup();
        child->parent_ = nullptr;
    }
}

Node* Node::childByTag(int tag) const
{
    for (const auto& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

void Node::onEnter()
{
    running_ = true;
    // Walks a copy, since an onEnter() may add or remove siblings. A child added during the walk
    // is not in the copy, but addChild() enters it because running_ is already true.
    auto kids = children_;
    for (auto& child : kids) child->onEnter();
}

void Node::onExit()
{
    running_ = false;
    auto kids = children_;
    for (auto& child : kids) child->onExit();
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAll();
    update_.reset();
    // Listeners go too: their callbacks may hold the node, and nothing else would free them.
    if (context_->director) context_->director->events().removeListenersOf(this);
    auto kids = children_;
    for (auto& child : kids) child->cleanup();
}

bool Node::isLive(const Running& r) const
{
    // A deferred restart counts as live although its action is cancelled for the moment, so it can
    // still be found by tag and is counted.
    return !r.dead && (r.deferredStart || (!r.action->isDone() && !r.action->isCancelled()));
}

void Node::sweepActions()
{
    if (!hasDeadActions_) return;
    std::erase_if(actions_, [](const Running& r) { return r.dead; });
    hasDeadActions_ = false;
}

void Node::markDead(Running& r)
{
    // The entry stays in place until sweepActions(), which keeps the indices used by stepActions()
    // valid.
    r.dead = true;
    hasDeadActions_ = true;
}

Action* Node::runAction(Ref<Action> action)
{
    if (!action) return nullptr;
    action->setOwner(nullptr);
    // Retires the earlier entry of this action, so that one action never has two entries that are
    // not dead.
    for (auto& r : actions_) {
        if (r.dead || r.action.get() != action.get()) continue;
        markDead(r);
        action->cancel();
    }
    if (!steppingActions_) sweepActions();
    const std::uint64_t frame = currentFrame(*context_);
    if (action.get() == stepping_) {
        // Restarted from its own callback: let the step under way unwind first.
        action->cancel();
        // The last field is deferredStart: stepActions() calls start() once the current step has
        // returned.
        actions_.push_back({action, frame, false, true});
        return action.get();
    }
    action->start(this);
    actions_.push_back({action, frame});
    return action.get();
}

void Node::stopAllActions()
{
    // During a step the vector must not be moved away under the loop in stepActions(), so entries
    // are only marked.
    if (steppingActions_) {
        for (auto& r : actions_) {
            if (r.dead) continue;
            markDead(r);
            r.action->cancel();
        }
        return;
    }
    // Outside a step the list is taken out first, so anything cancel() leads to finds this node
    // without the old actions.
    auto old = std::move(actions_);
    actions_.clear();
    hasDeadActions_ = false;
    for (auto& r : old)
        if (!r.dead) r.action->cancel();
}

void Node::stopAction(Action* action)
{
    auto it = std::find_if(actions_.begin(), actions_.end(),
                           [&](const Running& r) { return !r.dead && r.action.get() == action; });
    if (it == actions_.end()) return;
    // Erasing the entry may drop the last other reference, and cancel() is still to be called.
    Ref<Action> keep = it->action;
    if (steppingActions_) markDead(*it);
    else actions_.erase(it);
    keep->cancel();
}

void Node::stopActionByTag(int tag)
{
    if (Action* a = actionByTag(tag)) stopAction(a);
}

Action* Node::actionByTag(int tag) const
{
    for (const auto& r : actions_)
        if (isLive(r) && r.action->tag() == tag) return r.action.get();
    return nullptr;
}

int Node::numberOfRunningActions() const
{
    return int(std::count_if(actions_.begin(), actions_.end(), [this](const Running& r) { return isLive(r); }));
}

void Node::stepActions(double dt, std::uint64_t frame)
{
    if (actions_.empty()) return;
    steppingActions_ = true;
    const std::size_t count = actions_.size();  // actions started meanwhile step from the next frame
    // Goes by index because a callback may add actions and make the vector reallocate. running_ is
    // tested on each turn, so a callback that takes the node off the scene ends the walk.
    for (std::size_t i = 0; i < count && running_; ++i) {
        if (actions_[i].dead || actions_[i].addedFrame >= frame) continue;
        Ref<Action> a = actions_[i].action;
        if (!a->isDone() && !a->isCancelled()) {
            stepping_ = a.get();
            // A negative result means the action wants more steps; zero or more means it has
            // ended.
            const double left = a->step(dt);
            stepping_ = nullptr;
            // Still under way, unless a callback stopped or restarted it meanwhile.
            if (left < 0 && !a->isDone() && !actions_[i].dead) continue;
        }
        markDead(actions_[i]);
        // Starts a restart that was asked for during the step. With one action, count is 1; its
        // callback runs it again, which marks entry 0 dead and appends entry 1, and this loop
        // starts entry 1. If the callback did so twice, entry 1 is dead as well and only entry 2
        // starts.
        for (std::size_t j = count; j < actions_.size(); ++j) {
            Running& r = actions_[j];
            if (!r.deferredStart || r.dead || r.action.get() != a.get()) continue;
            r.deferredStart = false;
            a->start(this);
        }
    }
    steppingActions_ = false;
    sweepActions();
}

void Node::scheduleOnce(std::function<void()> callback, float delay, const std::string& key)
{
    unschedule(key);
    timers_.push_back({key, std::move(callback), double(delay), 0.0, currentFrame(*context_), false});
}

void Node::unschedule(const std::string& key)
{
    for (auto& t : timers_)
        if (t.key == key) t.cancelled = true;
    if (!steppingTimers_) std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

void Node::unscheduleAll()
{
    for (auto& t : timers_) t.cancelled = true;
    if (!steppingTimers_) timers_.clear();
}

bool Node::isScheduled(const std::string& key) const
{
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return !t.cancelled && t.key == key; });
}

void Node::scheduleUpdate(std::function<void(float)> update)
{
    // A new object each time, so replacing the update from inside its own call leaves the function
    // being run intact.
    update_ = std::make_shared<Update>(Update{std::move(update), currentFrame(*context_)});
}

void Node::unscheduleUpdate() { update_.reset(); }

void Node::stepUpdate(double dt, std::uint64_t frame)
{
    if (!update_ || update_->addedFrame >= frame) return;
    auto update = update_;  // survives an unschedule from inside the call
    if (update->fn) update->fn(float(dt));
}

void Node::stepTimers(double dt, std::uint64_t frame)
{
    if (timers_.empty()) return;
    steppingTimers_ = true;
    const std::size_t count = timers_.size();  // timers scheduled meanwhile count from the next frame
    for (std::size_t i = 0; i < count && running_; ++i) {
        Timer& t = timers_[i];
        if (t.cancelled || t.addedFrame >= frame) continue;
        t.elapsed += dt;
        // The tolerance absorbs rounding in the sum. Ten steps of 0.1 add up to slightly less than
        // 1, and a timer of one second would otherwise wait for an eleventh.
        if (t.elapsed + kTimeEpsilon < t.delay) continue;
        // Marked before the call, so isScheduled() is already false inside the callback and the
        // same key can be scheduled again there.
        t.cancelled = true;
        auto callback = std::move(t.callback);  // t may move while the callback schedules more
        if (callback) callback();
    }
    steppingTimers_ = false;
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

AffineTransform Node::nodeToParentTransform() const
{
    // The cache depends on this node's own fields alone, so moving a parent does not make it
    // stale. A new setter for a field used below must call invalidateTransform().
    if (!transformDirty_) return transform_;
    const Vec2 anchor = anchorPointInPoints();
    double sinX, cosX, sinY, cosY;
    sinCosDegrees(rotationX_, sinX, cosX);
    sinCosDegrees(rotationY_, sinY, cosY);
    // Clockwise turns in a y-up space: the x axis goes to (cos, -sin) by the y component, the
    // y axis to (sin, cos) by the x component.
    AffineTransform m;
    m.a = float(cosY * scaleX_);
    m.b = float(-sinY * scaleX_);
    m.c = float(sinX * scaleY_);
    m.d = float(cosX * scaleY_);
    // Chooses the translation that puts the anchor on p. With size 100 x 50, anchor (0.5, 0.5),
    // position (200, 100) and no turn or scaling, the corner lands on (150, 75). When the anchor
    // is ignored, p becomes (250, 125) and the corner lands on (200, 100); at scale 2 the corner
    // moves to (150, 75) and the centre stays put.
    Vec2 p = position_;
    if (ignoreAnchor_) p += anchor;
    m.tx = p.x - (m.a * anchor.x + m.c * anchor.y);
    m.ty = p.y - (m.b * anchor.x + m.d * anchor.y);
    transform_ = m;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through the innermost transform
    // first.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const
{
    return nodeToParentTransform().applyRect({0, 0, size_.width, size_.height});
}

void Node::sortChildren()
{
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

void Node::visit(DrawList& list, const AffineTransform& parentWorld, std::uint8_t parentOpacity)
{
    if (!visible_) return;
    const AffineTransform world = parentWorld * nodeToParentTransform();
    // Without cascading, the parent's opacity is ignored and the children get 255. With it, 128
    // under a parent at 128 gives 128 * 128 / 255 = 64, rounded down, and the children get that
    // too.
    const std::uint8_t shown = cascadeOpacity_ ? std::uint8_t(opacity_ * parentOpacity / 255) : opacity_;
    const std::uint8_t passOn = cascadeOpacity_ ? shown : 255;
    sortChildren();
    // Children with a negative z-order are drawn behind this node; i then stands at the first of
    // the rest, which are drawn over it.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(list, world, passOn);
    draw(list, world, shown);
    for (; i < children_.size(); ++i) children_[i]->visit(list, world, passOn);
}

void Node::draw(DrawList&, const AffineTransform&, std::uint8_t) {}

void Node::Work::clear()
{
    actions.clear();
    updates.clear();
    timers.clear();
}

void Node::collect(Work& out)
{
    // The lists hold Refs, so a collected node stays alive even if an earlier callback removes it
    // from the tree.
    if (!actions_.empty()) out.actions.push_back(this);
    if (update_) out.updates.push_back(this);
    if (!timers_.empty()) out.timers.push_back(this);
    for (auto& child : children_) child->collect(out);
}

std::string describe(const Node& node)
{
    std::string s = node.typeName();
    if (!node.name().empty()) s += " '" + node.name() + "'";
    // -1 is the default tag and is left out. A sprite named hero with tag 5 reads: Sprite 'hero'
    // tag 5.
    if (node.tag() != -1) s += " tag " + std::to_string(node.tag());
    return s;
}

}  // namespace engine
