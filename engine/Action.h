#pragma once
// The one stepping protocol of every action: step(dt) consumes time and hands back what it
// did not use, so sequences and repeats never lose time and instant steps fire exactly once.
#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public RefCounted {
public:
    // Binds the action to its target and resets it to its beginning (captures start values).
    virtual void start(Node* target);
    // Advances by dt seconds. Returns the time left over (>= 0) once the action has finished,
    // or a negative value while it still runs.
    virtual double step(double dt) = 0;
    virtual double duration() const { return 0; }

    bool isDone() const { return done_; }
    Node* target() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // A stopped action never steps again; composites test this after each child, so a
    // callback that stops its own sequence ends it there. Starting it again revives it.
    void cancel();
    bool isCancelled() const;
    // The composite this action is a part of (none for an action run on a node).
    void setOwner(Action* owner) { owner_ = owner; }
    Action* owner() const { return owner_; }

protected:
    // Called once when the action is stopped before its end; composites pass it to the
    // parts that are under way (a blink, say, restores the visibility it found).
    virtual void stopped() {}

    Node* target_ = nullptr;  // the target owns its actions, so it outlives them while they run
    bool done_ = false;

private:
    Action* owner_ = nullptr;
    bool cancelled_ = false;
    int tag_ = -1;
};

// An action that lasts a fixed time and maps the elapsed fraction through update(t).
class IntervalAction : public Action {
public:
    // A negative or undefined (NaN) length counts as 0; an infinite one never ends.
    explicit IntervalAction(double duration) : duration_(duration > 0 ? duration : 0) {}
    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override { return duration_; }
    double elapsed() const { return elapsed_; }
    // t runs from 0 to exactly 1 on the final step.
    virtual void update(float t) = 0;

private:
    double duration_;
    double elapsed_ = 0;
};

// An action that does its work at once and passes all of its time on.
class InstantAction : public Action {
public:
    double step(double dt) override;
    virtual void execute() = 0;
};

// Due times are compared with this tolerance, so 60 frames of 1/60 s reach 1.0 s.
constexpr double kTimeEpsilon = 1e-7;

}  // namespace engine
