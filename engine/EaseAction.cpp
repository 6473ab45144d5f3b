/*
 * Plays an inner action on a reshaped clock: the base class keeps the time, and update hands the
 * curve's value to the inner action's update.
 */
#include "engine/EaseAction.h"

namespace engine {

// The base is initialised first, so the duration is read before inner is moved from.
EaseAction::EaseAction(Ref<IntervalAction> inner, std::function<float(float)> curve)
    : IntervalAction(inner ? inner->duration() : 0), inner_(std::move(inner)), curve_(std::move(curve))
{
    if (inner_) inner_->setOwner(this);
}

EaseAction::~EaseAction()
{
    if (inner_ && inner_->owner() == this) inner_->setOwner(nullptr);
}

void EaseAction::start(Node* target)
{
    IntervalAction::start(target);
    if (inner_) inner_->start(target);
}

void EaseAction::update(float t)
{
    // From t = 1 on the curve is skipped, so its rounding cannot keep the inner action from its
    // exact end.
    if (inner_) inner_->update(t >= 1.0f ? 1.0f : curve_(t));
}

void EaseAction::stopped()
{
    if (inner_) inner_->cancel();
}

}  // namespace engine
