#pragma once
// A node of the scene graph: a transform (position, anchor, scale, rotation), drawing state
// (visibility, opacity, tint, z-orders), children it owns, and the actions and timers that
// run on it while it belongs to the running scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class Context;
class DrawList;

class Node : public RefCounted {
public:
    static Ref<Node> create(Context& context) { return Ref<Node>(new Node(context)); }

    explicit Node(Context& context);
    ~Node() override;

    Context& context() const { return *context_; }
    // The class name shown in tree dumps ("Node", "Sprite", "Label", ...).
    virtual std::string typeName() const { return "Node"; }

    // Transform.
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }
    Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 anchorPoint() const { return anchor_; }
    Vec2 anchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    virtual void setContentSize(Size size);
    Size contentSize() const { return size_; }
    // Layers are placed by their lower-left corner but still scale and rotate about the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }

    // Degrees, clockwise. The x component tilts the node's y axis (vertical edges lean: a
    // horizontal skew), the y component turns its x axis (horizontal edges tilt); equal
    // components are a plain rotation, different ones a skew.
    void setRotation(float degrees) { setRotationSkew(degrees, degrees); }
    void setRotationSkewX(float degrees) { setRotationSkew(degrees, rotationY_); }
    void setRotationSkewY(float degrees) { setRotationSkew(rotationX_, degrees); }
    void setRotationSkew(float x, float y);
    float rotation() const { return rotationX_; }
    float rotationSkewX() const { return rotationX_; }
    float rotationSkewY() const { return rotationY_; }

    // Drawing state.
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t opacity() const { return opacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B color() const { return color_; }

    void setLocalZOrder(int z);
    int localZOrder() const { return localZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float globalZOrder() const { return globalZ_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }

    // Children. A child is owned by its parent; removal with cleanup stops its actions and timers.
    void addChild(Ref<Node> child);
    void addChild(Ref<Node> child, int z);
    void addChild(Ref<Node> child, int z, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* childByTag(int tag) const;
    const std::vector<Ref<Node>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Node* parent() const { return parent_; }

    // Running state: true while the node is part of the running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and timers of this node and its whole subtree.
    void cleanup();

    // Actions. Running an action that already runs on this node starts it again from its
    // beginning (from inside its own step: once that step is over).
    Action* runAction(Ref<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    // Actions started and not finished or stopped.
    int numberOfRunningActions() const;

    // One-shot timers by key, unique per node: scheduling a key again replaces it.
    void scheduleOnce(std::function<void()> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    // Cancels every one-shot timer of this node.
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    // A per-frame callback (one per node).
    void scheduleUpdate(std::function<void(float)> update);
    void unscheduleUpdate();

    // Transforms and conversions.
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The content rectangle transformed into the parent's space.
    Rect boundingBox() const;

    // Drawing: visit() walks the tree in drawing order and asks each visible node to draw().
    void visit(DrawList& list, const AffineTransform& parentWorld, std::uint8_t parentOpacity);
    virtual void draw(DrawList& list, const AffineTransform& world, std::uint8_t opacity);
    void sortChildren();

    // Stepping, called by the director once a frame for every node of the running scene.
    void stepActions(double dt, std::uint64_t frame);
    void stepUpdate(double dt, std::uint64_t frame);
    void stepTimers(double dt, std::uint64_t frame);
    bool hasWork() const { return !actions_.empty() || !timers_.empty() || update_ != nullptr; }
    // The nodes of this subtree with actions, a per-frame update or timers, one list each.
    struct Work {
        std::vector<Ref<Node>> actions, updates, timers;
        void clear();
    };
    void collect(Work& out);

    // Live node count, for leak checks.
    static long liveCount();

protected:
    void invalidateTransform() { transformDirty_ = true; }

private:
    struct Timer {
        std::string key;
        std::function<void()> callback;
        double delay = 0;
        double elapsed = 0;
        std::uint64_t addedFrame = 0;
        bool cancelled = false;
    };
    // Entries are only marked while the list is being stepped and swept afterwards, so
    // callbacks may start and stop anything without disturbing the walk.
    struct Running {
        Ref<Action> action;
        std::uint64_t addedFrame = 0;
        bool dead = false;
        bool deferredStart = false;
    };
    struct Update {
        std::function<void(float)> fn;
        std::uint64_t addedFrame = 0;
    };
    bool isLive(const Running& r) const;
    void markDead(Running& r);
    void sweepActions();

    // What the director's walk reads every frame comes first, so it shares cache lines.
    bool running_ = false;
    bool childrenDirty_ = false;
    bool steppingActions_ = false;
    bool hasDeadActions_ = false;
    bool steppingTimers_ = false;
    std::vector<Ref<Node>> children_;
    std::vector<Running> actions_;
    std::vector<Timer> timers_;
    std::shared_ptr<Update> update_;
    Action* stepping_ = nullptr;  // the action whose step is under way
    Node* parent_ = nullptr;

    Context* context_;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotationX_ = 0, rotationY_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    int localZ_ = 0;
    float globalZ_ = 0;
    int tag_ = -1;
    std::string name_;
    std::uint64_t orderOfArrival_ = 0;

    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;

    friend class Director;
};

// Identifies a node in a tree dump or a log line.
std::string describe(const Node& node);

}  // namespace engine
