#include "engine/CompositeActions.h"

#include <algorithm>

namespace engine {

Sequence::Sequence(std::vector<Ref<Action>> actions) : actions_(std::move(actions))
{
    std::erase_if(actions_, [](const Ref<Action>& a) { return !a; });
    for (auto& a : actions_) a->setOwner(this);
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
    while (index_ < actions_.size()) {
        Action* child = actions_[index_].get();
        if (!childStarted_) {
            child->start(target_);
            childStarted_ = true;
        }
        const double left = child->step(dt);
        if (isCancelled()) return -1;
        if (left < 0) return -1;
        dt = left;
        ++index_;
        childStarted_ = false;
    }
    done_ = true;
    return dt;
}

Spawn::Spawn(std::vector<Ref<Action>> actions) : actions_(std::move(actions))
{
    std::erase_if(actions_, [](const Ref<Action>& a) { return !a; });
    for (auto& a : actions_) a->setOwner(this);
}

void Spawn::start(Node* target)
{
    Action::start(target);
    elapsed_ = 0;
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
    elapsed_ += dt;
    bool allDone = true;
    for (auto& a : actions_) {
        if (!a->isDone()) a->step(dt);
        if (isCancelled()) return -1;
        allDone = allDone && a->isDone();
    }
    if (!allDone) return -1;
    done_ = true;
    return std::max(0.0, elapsed_ - duration());
}

Repeat::Repeat(Ref<Action> action, int times) : action_(std::move(action)), times_(times)
{
    if (action_) action_->setOwner(this);
}

void Repeat::start(Node* target)
{
    Action::start(target);
    count_ = 0;
    if (action_ && times_ > 0) action_->start(target);
}

double Repeat::duration() const { return action_ ? action_->duration() * times_ : 0; }

double Repeat::step(double dt)
{
    if (!action_ || times_ <= 0) {
        done_ = true;
        return dt;
    }
    while (true) {
        const double left = action_->step(dt);
        if (isCancelled() || left < 0) return -1;
        if (++count_ >= times_) break;
        action_->start(target_);
        dt = left;
    }
    done_ = true;
    return dt;
}

RepeatForever::RepeatForever(Ref<Action> action) : action_(std::move(action))
{
    if (action_) action_->setOwner(this);
}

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
        action_->start(target_);
        // A body that used no time would spin for ever: resume it on the next frame.
        if (left >= dt) return -1;
        dt = left;
    }
}

}  // namespace engine
