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
std::uint64_t nextArrival = 0;

std::uint64_t currentFrame(const Context& c) { return c.director ? c.director->frame() : 0; }
}  // namespace

long Node::liveCount() { return liveNodes.load(); }

Node::Node(Context& context) : context_(&context), orderOfArrival_(++nextArrival) { ++liveNodes; }

Node::~Node()
{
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
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::addChild(Ref<Node> child)
{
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
    child->parent_ = this;
    child->localZ_ = z;
    child->tag_ = tag;
    child->orderOfArrival_ = ++nextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild)
{
    auto it = std::find_if(children_.begin(), children_.end(), [&](const Ref<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    Ref<Node> keep = *it;  // alive until this function returns, even if it was the last owner
    if (keep->running_) keep->onExit();
    if (cleanupChild) keep->cleanup();
    keep->parent_ = nullptr;
    children_.erase(std::find_if(children_.begin(), children_.end(), [&](const Ref<Node>& c) { return c.get() == child; }));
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
    for (auto& t : timers_) t->cancelled = true;
    timers_.clear();
    update_.reset();
    auto kids = children_;
    for (auto& child : kids) child->cleanup();
}

Action* Node::runAction(Ref<Action> action)
{
    if (!action) return nullptr;
    action->start(this);
    actions_.push_back({action, currentFrame(*context_)});
    return action.get();
}

void Node::stopAllActions()
{
    auto old = std::move(actions_);
    actions_.clear();
    for (auto& r : old) r.action->cancel();
}

void Node::stopAction(Action* action)
{
    auto it = std::find_if(actions_.begin(), actions_.end(), [&](const Running& r) { return r.action.get() == action; });
    if (it == actions_.end()) return;
    Ref<Action> keep = it->action;
    actions_.erase(it);
    keep->cancel();
}

void Node::stopActionByTag(int tag)
{
    if (Action* a = actionByTag(tag)) stopAction(a);
}

Action* Node::actionByTag(int tag) const
{
    for (const auto& r : actions_)
        if (r.action->tag() == tag && !r.action->isDone()) return r.action.get();
    return nullptr;
}

int Node::numberOfRunningActions() const
{
    int n = 0;
    for (const auto& r : actions_)
        if (!r.action->isDone() && !r.action->isCancelled()) ++n;
    return n;
}

void Node::stepActions(double dt, std::uint64_t frame)
{
    if (actions_.empty()) return;
    const auto snapshot = actions_;
    for (const auto& r : snapshot) {
        if (r.addedFrame >= frame) continue;  // started during this frame: steps from the next
        Action* a = r.action.get();
        if (a->isCancelled() || a->isDone()) continue;
        const double left = a->step(dt);
        if (left >= 0 || a->isDone()) {
            auto it = std::find_if(actions_.begin(), actions_.end(), [&](const Running& x) { return x.action.get() == a; });
            if (it != actions_.end()) actions_.erase(it);
        }
        if (!running_) break;  // the node left the scene from inside one of its own actions
    }
}

void Node::scheduleOnce(std::function<void()> callback, float delay, const std::string& key)
{
    unschedule(key);
    auto t = std::make_shared<Timer>();
    t->key = key;
    t->callback = std::move(callback);
    t->delay = delay;
    t->addedFrame = currentFrame(*context_);
    timers_.push_back(std::move(t));
}

void Node::unschedule(const std::string& key)
{
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const auto& t) { return t->key == key; });
    if (it == timers_.end()) return;
    (*it)->cancelled = true;
    timers_.erase(it);
}

bool Node::isScheduled(const std::string& key) const
{
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) { return t->key == key; });
}

void Node::scheduleUpdate(std::function<void(float)> update)
{
    update_ = std::make_shared<Update>(Update{std::move(update)});
}

void Node::unscheduleUpdate() { update_.reset(); }

void Node::stepTimers(double dt, std::uint64_t frame)
{
    if (timers_.empty()) return;
    const auto snapshot = timers_;
    for (const auto& t : snapshot) {
        if (t->cancelled || t->addedFrame >= frame) continue;
        t->elapsed += dt;
        if (t->elapsed + kTimeEpsilon < t->delay) continue;
        t->cancelled = true;
        auto it = std::find(timers_.begin(), timers_.end(), t);
        if (it != timers_.end()) timers_.erase(it);
        auto callback = std::move(t->callback);
        if (callback) callback();
    }
}

AffineTransform Node::nodeToParentTransform() const
{
    if (!transformDirty_) return transform_;
    const Vec2 anchor = anchorPointInPoints();
    const double rx = rotationX_ * std::numbers::pi / 180.0;
    const double ry = rotationY_ * std::numbers::pi / 180.0;
    // Clockwise turns in a y-up space: the x axis goes to (cos, -sin), the y axis to (sin, cos).
    AffineTransform m;
    m.a = float(std::cos(rx) * scaleX_);
    m.b = float(-std::sin(rx) * scaleX_);
    m.c = float(std::sin(ry) * scaleY_);
    m.d = float(std::cos(ry) * scaleY_);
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
    const std::uint8_t shown = cascadeOpacity_ ? std::uint8_t(opacity_ * parentOpacity / 255) : opacity_;
    const std::uint8_t passOn = cascadeOpacity_ ? shown : 255;
    sortChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(list, world, passOn);
    draw(list, world, shown);
    for (; i < children_.size(); ++i) children_[i]->visit(list, world, passOn);
}

void Node::draw(DrawList&, const AffineTransform&, std::uint8_t) {}

void Node::collect(std::vector<Ref<Node>>& out)
{
    if (hasWork()) out.push_back(this);
    for (auto& child : children_) child->collect(out);
}

std::string describe(const Node& node)
{
    std::string s = node.typeName();
    if (!node.name().empty()) s += " '" + node.name() + "'";
    if (node.tag() != -1) s += " tag " + std::to_string(node.tag());
    return s;
}

}  // namespace engine
