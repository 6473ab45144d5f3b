/*
 * Runs an action's life cycle: start rewinds it, step spends time and returns the surplus, cancel
 * stops it part-way, and a cancelled owner counts for its parts too.
 */
#include "engine/Action.h"

#include <algorithm>

namespace engine {

void Action::start(Node* target)
{
    target_ = target;
    done_ = false;
    cancelled_ = false;
}

void Action::cancel()
{
    if (cancelled_) return;
    cancelled_ = true;
    if (!done_ && target_) stopped();
}

bool Action::isCancelled() const
{
    for (const Action* a = this; a; a = a->owner_)
        if (a->cancelled_) return true;
    return false;
}

void IntervalAction::start(Node* target)
{
    Action::start(target);
    elapsed_ = 0;
}

double IntervalAction::step(double dt)
{
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) {
        update(1.0f);
        done_ = true;
        // With a duration of 1.0, an elapsed 1.02 returns 0.02; an end accepted within the
        // tolerance would come out negative, which means still running.
        return std::max(0.0, elapsed_ - duration_);
    }
    update(float(elapsed_ / duration_));
    return -1;
}

double InstantAction::step(double dt)
{
    if (done_) return dt;
    done_ = true;
    execute();
    return dt;
}

}  // namespace engine
