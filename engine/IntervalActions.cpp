#include "engine/IntervalActions.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

namespace engine {

void MoveBy::start(Node* target)
{
    IntervalAction::start(target);
    start_ = previous_ = target->position();
}

void MoveBy::update(float t)
{
    const Vec2 now = target_->position();
    start_ += now - previous_;
    const Vec2 p = start_ + delta_ * t;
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
    start_ = previous_ = target->position();
}

void JumpBy::update(float t)
{
    const float frac = std::fmod(t * float(jumps_), 1.0f);
    const float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    const Vec2 now = target_->position();
    start_ += now - previous_;
    const Vec2 p = start_ + Vec2(delta_.x * t, y);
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
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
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

void RotateTo::update(float t) { target_->setRotationSkew(startX_ + diffX_ * t, startY_ + diffY_ * t); }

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

void FadeTo::update(float t)
{
    target_->setOpacity(std::uint8_t(float(start_) + (float(end_) - float(start_)) * t));
}

void TintTo::start(Node* target)
{
    IntervalAction::start(target);
    start_ = target->color();
}

void TintTo::update(float t)
{
    auto mix = [t](std::uint8_t a, std::uint8_t b) { return std::uint8_t(float(a) + (float(b) - float(a)) * t); };
    target_->setColor({mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)});
}

void Blink::start(Node* target)
{
    IntervalAction::start(target);
    wasVisible_ = target->isVisible();
}

void Blink::update(float t)
{
    if (t >= 1.0f) {
        target_->setVisible(wasVisible_);
        return;
    }
    const float slice = 1.0f / float(times_ < 1 ? 1 : times_);
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}

Animate::Animate(std::vector<std::string> frames, double delayPerFrame)
    : IntervalAction(delayPerFrame * double(frames.size())), frames_(std::move(frames))
{
}

void Animate::start(Node* target)
{
    IntervalAction::start(target);
    shown_ = -1;
}

void Animate::update(float t)
{
    if (frames_.empty()) return;
    const int n = int(frames_.size());
    int index = int(t * float(n));
    if (index >= n) index = n - 1;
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
    int p;
    float local;
    if (n == 1) {
        p = 0;
        local = 0;
    } else if (t >= 1.0f) {
        p = n - 1;
        local = 1;
    } else {
        const float segment = 1.0f / float(n - 1);
        p = int(t / segment);
        local = (t - segment * float(p)) / segment;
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
    if (!hasFrom_) {
        auto* timer = dynamic_cast<ProgressTimer*>(target);
        from_ = timer ? timer->percentage() : 0;
    }
}

void ProgressTo::update(float t)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace engine
