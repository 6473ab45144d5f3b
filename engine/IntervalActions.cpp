#include "engine/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

namespace engine {

// Each update lands exactly on its end values at t == 1, the final step; an easing curve may
// overshoot past 1 on the way and is followed there.

void MoveBy::start(Node* target)
{
    IntervalAction::start(target);
    start_ = previous_ = begin_ = target->position();
}

void MoveBy::update(float t)
{
    start_ += target_->position() - previous_;
    const Vec2 p = t != 1 ? start_ + delta_ * t : hasEnd_ ? end_ + (start_ - begin_) : start_ + delta_;
    target_->setPosition(p);
    previous_ = p;
}

void MoveTo::start(Node* target)
{
    MoveBy::start(target);
    delta_ = end_ - target->position();
}

void JumpBy::start(Node* target)
{
    IntervalAction::start(target);
    start_ = previous_ = begin_ = target->position();
}

void JumpBy::update(float t)
{
    start_ += target_->position() - previous_;
    Vec2 p;
    if (t != 1) {
        const float frac = std::fmod(t * float(jumps_), 1.0f);
        p = start_ + Vec2(delta_.x * t, height_ * 4 * frac * (1 - frac) + delta_.y * t);
    } else {
        p = hasEnd_ ? end_ + (start_ - begin_) : start_ + delta_;
    }
    target_->setPosition(p);
    previous_ = p;
}

void JumpTo::start(Node* target)
{
    JumpBy::start(target);
    delta_ = end_ - target->position();
}

void ScaleTo::start(Node* target)
{
    IntervalAction::start(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t)
{
    if (t == 1) target_->setScale(endX_, endY_);
    else target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

void ScaleBy::start(Node* target)
{
    ScaleTo::start(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

namespace {
// The start angle folded into (-360, 360) and the shortest turn to the end angle.
void shortestTurn(float current, float end, float& start, float& diff)
{
    start = current > 0 ? std::fmod(current, 360.0f) : std::fmod(current, -360.0f);
    diff = end - start;
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
}
}  // namespace

void RotateTo::start(Node* target)
{
    IntervalAction::start(target);
    shortestTurn(target->rotationSkewX(), endX_, startX_, diffX_);
    shortestTurn(target->rotationSkewY(), endY_, startY_, diffY_);
}

// The last step lands on the angles asked for, not on an equal angle a turn away.
void RotateTo::update(float t)
{
    if (t == 1) target_->setRotationSkew(endX_, endY_);
    else target_->setRotationSkew(startX_ + diffX_ * t, startY_ + diffY_ * t);
}

void RotateBy::start(Node* target)
{
    IntervalAction::start(target);
    startX_ = target->rotationSkewX();
    startY_ = target->rotationSkewY();
}

void RotateBy::update(float t) { target_->setRotationSkew(startX_ + byX_ * t, startY_ + byY_ * t); }

void FadeTo::start(Node* target)
{
    IntervalAction::start(target);
    start_ = target->opacity();
}

namespace {
std::uint8_t mixByte(std::uint8_t from, std::uint8_t to, float t)
{
    return std::uint8_t(std::lround(float(from) + (float(to) - float(from)) * t));
}
}  // namespace

void FadeTo::update(float t) { target_->setOpacity(mixByte(start_, end_, t)); }

void TintTo::start(Node* target)
{
    IntervalAction::start(target);
    start_ = target->color();
}

void TintTo::update(float t)
{
    target_->setColor({mixByte(start_.r, end_.r, t), mixByte(start_.g, end_.g, t), mixByte(start_.b, end_.b, t)});
}

void Blink::start(Node* target)
{
    IntervalAction::start(target);
    wasVisible_ = target->isVisible();
}

namespace {
// Boundaries within this fraction of a step count as reached, so a change due at a frame's
// time happens on that frame despite rounding in t.
constexpr float kPhaseTolerance = 1e-4f;
}  // namespace

void Blink::update(float t)
{
    if (t >= 1.0f) {
        target_->setVisible(wasVisible_);
        return;
    }
    const float phase = t * float(times_ < 1 ? 1 : times_) + kPhaseTolerance;
    target_->setVisible(phase - std::floor(phase) >= 0.5f);
}

void Blink::stopped() { target_->setVisible(wasVisible_); }

Animate::Animate(std::vector<std::string> frames, double delayPerFrame)
    : IntervalAction(delayPerFrame * double(frames.size())), frames_(std::move(frames))
{
}

// The first frame shows as soon as the animation starts, not one frame later.
void Animate::start(Node* target)
{
    IntervalAction::start(target);
    shown_ = -1;
    update(0);
}

void Animate::update(float t)
{
    if (frames_.empty()) return;
    const int n = int(frames_.size());
    const int index = std::min(n - 1, int(t * float(n) + kPhaseTolerance));
    if (index == shown_) return;
    shown_ = index;
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setImage(frames_[std::size_t(index)]);
}

CardinalSplineTo::CardinalSplineTo(double duration, std::vector<Vec2> points, float tension, bool relative)
    : IntervalAction(duration), points_(std::move(points)), tension_(tension), relative_(relative)
{
}

void CardinalSplineTo::start(Node* target)
{
    IntervalAction::start(target);
    origin_ = relative_ ? target->position() : Vec2{};
    previous_ = target->position();
    drift_ = {};
}

Vec2 CardinalSplineTo::pointAt(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tension, float t)
{
    // Hermite basis with tangents s·(p2 − p0) and s·(p3 − p1), s = (1 − tension) / 2.
    const float t2 = t * t, t3 = t2 * t;
    const float s = (1 - tension) / 2;
    const float b1 = s * ((-t3 + 2 * t2) - t);
    const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);
    return {p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4};
}

void CardinalSplineTo::update(float t)
{
    const int n = int(points_.size());
    if (n == 0) return;
    int p = 0;
    float local = 0;
    if (n > 1) {
        const float along = std::clamp(t, 0.0f, 1.0f) * float(n - 1);
        p = std::min(n - 2, int(along));
        local = along - float(p);
    }
    auto at = [&](int i) { return points_[std::size_t(i < 0 ? 0 : i >= n ? n - 1 : i)]; };
    Vec2 pos = pointAt(at(p - 1), at(p), at(p + 1), at(p + 2), tension_, local) + origin_;
    if (relative_) {
        // Keep offsets others made meanwhile, as the other movements do.
        drift_ += target_->position() - previous_;
        pos += drift_;
    }
    target_->setPosition(pos);
    previous_ = pos;
}

void ProgressTo::start(Node* target)
{
    IntervalAction::start(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
    if (!hasFrom_) from_ = timer_ ? timer_->percentage() : 0;
}

void ProgressTo::update(float t)
{
    if (timer_) timer_->setPercentage(t == 1 ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace engine
