/*
 * Runs other actions in order, side by side or over and over, all by one stepping rule: step
 * returns the seconds it did not use once it has finished, and a negative number while it still
 * runs. Unused time goes on to the next part or round within the same call. The constructors make
 * the composite the owner of its parts, start has to come before step, and stopped passes a
 * cancellation on to the parts.
 */
#include "engine/CompositeActions.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

namespace {
// Null entries are dropped first, so the loops over actions_ can call each part without a check.
void adopt(std::vector<Ref<Action>>& actions, Action* owner)
{
    std::erase_if(actions, [](const Ref<Action>& a) { return !a; });
    for (auto& a : actions) a->setOwner(owner);
}

// A part that outlives its composite (the game kept a reference) must not point back at it.
void disown(const Ref<Action>& action, const Action* owner)
{
    if (action && action->owner() == owner) action->setOwner(nullptr);
}
}  // namespace

Sequence::Sequence(std::vector<Ref<Action>> actions) : actions_(std::move(actions)) { adopt(actions_, this); }

Sequence::~Sequence()
{
    for (auto& a : actions_) disown(a, this);
}

void Sequence::start(Node* target)
{
    Action::start(target);
    index_ = 0;
    childStarted_ = false;
}

double Sequence::duration() const
{
    double d = 0;
    for (auto& a : actions_) d += a->duration();
    return d;
}

double Sequence::step(double dt)
{
    if (done_) return dt;
    // A part that took the target off the stage (without cleanup) holds the rest until it is
    // back: a node's actions run only while it is in the running scene.
    const bool wasRunning = target_ && target_->isRunning();
    while (index_ < actions_.size()) {
        if (index_ > 0 && !childStarted_ && wasRunning && !target_->isRunning()) return -1;
        Action* child = actions_[index_].get();
        if (!childStarted_) {
            child->start(target_);
            childStarted_ = true;
        }
        const double left = child->step(dt);
        // A part may cancel this sequence from inside its own step, so the flag is read before
        // index_ moves on.
        if (isCancelled() || left < 0) return -1;
        // With parts of 0.2 s and 1 s, a first step of 0.5 s leaves 0.3 s, which the second part
        // gets in the same call.
        dt = left;
        ++index_;
        childStarted_ = false;
    }
    done_ = true;
    return dt;
}

void Sequence::stopped()
{
    // Between two parts childStarted_ is false: the earlier ones have finished and the one at
    // index_ has nothing to cancel yet.
    if (index_ < actions_.size() && childStarted_) actions_[index_]->cancel();
}

Spawn::Spawn(std::vector<Ref<Action>> actions) : actions_(std::move(actions)) { adopt(actions_, this); }

Spawn::~Spawn()
{
    for (auto& a : actions_) disown(a, this);
}

void Spawn::start(Node* target)
{
    Action::start(target);
    elapsed_ = 0;
    // Cleared on each start, so a spawn inside a Repeat runs all its parts again every round.
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->start(target);
}

double Spawn::duration() const
{
    double d = 0;
    for (auto& a : actions_) d = std::max(d, a->duration());
    return d;
}

double Spawn::step(double dt)
{
    if (done_) return dt;
    elapsed_ += dt;
    // The spawn ends with its last part, so it hands on what that part did not use.
    double leftover = dt;
    bool allDone = true;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        const double left = actions_[i]->step(dt);
        if (isCancelled()) return -1;
        if (left >= 0) {
            finished_[i] = true;
            // Parts with 0.2 s and 0.4 s to go, stepped by 0.5 s, leave 0.3 s and 0.1 s; the spawn
            // hands on the 0.1 s.
            leftover = std::min(leftover, left);
        } else {
            allDone = false;
        }
    }
    if (!allDone) return -1;
    done_ = true;
    return leftover;
}

void Spawn::stopped()
{
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->cancel();
}

Repeat::Repeat(Ref<Action> action, int times) : action_(std::move(action)), times_(times)
{
    if (action_) action_->setOwner(this);
}

Repeat::~Repeat() { disown(action_, this); }

void Repeat::start(Node* target)
{
    Action::start(target);
    count_ = 0;
    if (action_ && times_ > 0) action_->start(target);
}

double Repeat::duration() const { return action_ ? action_->duration() * std::max(times_, 0) : 0; }

double Repeat::step(double dt)
{
    if (done_) return dt;
    // The same condition kept start from starting the body, so it must not be stepped; all of dt
    // goes back.
    if (!action_ || times_ <= 0) {
        done_ = true;
        return dt;
    }
    while (true) {
        const double left = action_->step(dt);
        if (isCancelled() || left < 0) return -1;
        dt = left;
        // Counting before the restart keeps the body from being started again after the last
        // round. Three rounds of 0.2 s, stepped by 0.5 s, end two and give the third 0.1 s.
        if (++count_ >= times_) break;
        action_->start(target_);
    }
    done_ = true;
    return dt;
}

void Repeat::stopped()
{
    if (action_ && count_ < times_) action_->cancel();
}

RepeatForever::RepeatForever(Ref<Action> action) : action_(std::move(action))
{
    if (action_) action_->setOwner(this);
}

RepeatForever::~RepeatForever() { disown(action_, this); }

void RepeatForever::start(Node* target)
{
    Action::start(target);
    if (action_) action_->start(target);
}

double RepeatForever::step(double dt)
{
    if (!action_) return -1;
    while (true) {
        const double left = action_->step(dt);
        if (isCancelled() || left < 0) return -1;
        // Restarted before the time check, so the next frame finds the body ready to step.
        action_->start(target_);
        // A body that used no time would spin for ever: resume it on the next frame.
        if (dt - left < kTimeEpsilon) return -1;
        dt = left;
    }
}

void RepeatForever::stopped()
{
    if (action_) action_->cancel();
}

}  // namespace engine
