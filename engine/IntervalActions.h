#pragma once
// Actions over time that change one property of their target.
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {

class ProgressTimer;

// Moves by a delta; moves made by others meanwhile are kept (the offsets add up).
class MoveBy : public IntervalAction {
public:
    MoveBy(double duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    void start(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 start_, previous_, begin_;
    // A move to a point lands exactly on it (plus what others moved meanwhile).
    bool hasEnd_ = false;
    Vec2 end_;
};

class MoveTo : public MoveBy {
public:
    MoveTo(double duration, Vec2 end) : MoveBy(duration, {}) { hasEnd_ = true; end_ = end; }
    void start(Node* target) override;
};

// Hops along a straight line: `jumps` arcs of the given height.
class JumpBy : public IntervalAction {
public:
    JumpBy(double duration, Vec2 delta, float height, int jumps)
        : IntervalAction(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    void start(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_, previous_, begin_;
    bool hasEnd_ = false;
    Vec2 end_;
};

class JumpTo : public JumpBy {
public:
    JumpTo(double duration, Vec2 end, float height, int jumps) : JumpBy(duration, {}, height, jumps)
    {
        hasEnd_ = true;
        end_ = end;
    }
    void start(Node* target) override;
};

class ScaleTo : public IntervalAction {
public:
    ScaleTo(double duration, float sx, float sy) : IntervalAction(duration), endX_(sx), endY_(sy) {}
    void start(Node* target) override;
    void update(float t) override;

protected:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    ScaleBy(double duration, float fx, float fy) : ScaleTo(duration, fx, fy), factorX_(fx), factorY_(fy) {}
    void start(Node* target) override;

private:
    float factorX_, factorY_;
};

// Turns to an angle the short way round (less than half a turn), per axis component.
class RotateTo : public IntervalAction {
public:
    RotateTo(double duration, float x, float y) : IntervalAction(duration), endX_(x), endY_(y) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    float endX_, endY_;
    float startX_ = 0, startY_ = 0, diffX_ = 0, diffY_ = 0;
};

class RotateBy : public IntervalAction {
public:
    RotateBy(double duration, float x, float y) : IntervalAction(duration), byX_(x), byY_(y) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    float byX_, byY_;
    float startX_ = 0, startY_ = 0;
};

class FadeTo : public IntervalAction {
public:
    FadeTo(double duration, std::uint8_t opacity) : IntervalAction(duration), end_(opacity) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

class TintTo : public IntervalAction {
public:
    TintTo(double duration, Color3B color) : IntervalAction(duration), end_(color) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    Color3B end_;
    Color3B start_;
};

class DelayTime : public IntervalAction {
public:
    explicit DelayTime(double duration) : IntervalAction(duration) {}
    void update(float) override {}
};

// Blinks the target `times` times (each blink hidden first, then shown) and restores the
// visibility it found at the end, or when stopped.
class Blink : public IntervalAction {
public:
    Blink(double duration, int times) : IntervalAction(duration), times_(times) {}
    void start(Node* target) override;
    void update(float t) override;

protected:
    void stopped() override;

private:
    int times_;
    bool wasVisible_ = true;
};

// Shows the images one after another, each for `delay` seconds (the target must be a Sprite).
class Animate : public IntervalAction {
public:
    Animate(std::vector<std::string> frames, double delayPerFrame);
    void start(Node* target) override;
    void update(float t) override;

private:
    std::vector<std::string> frames_;
    int shown_ = -1;
};

// Moves along a cardinal spline through the points (absolute, or relative to the start).
// Tension 0 is the Catmull-Rom spline, tension 1 joins the points with straight eased steps.
class CardinalSplineTo : public IntervalAction {
public:
    CardinalSplineTo(double duration, std::vector<Vec2> points, float tension, bool relative = false);
    void start(Node* target) override;
    void update(float t) override;
    // The point of the spline segment p1→p2 at fraction t.
    static Vec2 pointAt(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tension, float t);

private:
    std::vector<Vec2> points_;
    float tension_;
    bool relative_;
    Vec2 origin_, previous_, drift_;
};

// Brings a ProgressTimer's percentage from its value (or `from`) to `to`.
class ProgressTo : public IntervalAction {
public:
    ProgressTo(double duration, float to) : IntervalAction(duration), to_(to) {}
    ProgressTo(double duration, float from, float to) : IntervalAction(duration), to_(to), from_(from), hasFrom_(true) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    float to_;
    float from_ = 0;
    bool hasFrom_ = false;
    ProgressTimer* timer_ = nullptr;
};

}  // namespace engine
