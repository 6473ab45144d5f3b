#pragma once
// Combinators over the stepping protocol: leftover time flows from one child to the next.
#include <vector>

#include "engine/Action.h"

namespace engine {

class Sequence : public Action {
public:
    explicit Sequence(std::vector<Ref<Action>> actions);
    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override;

private:
    std::vector<Ref<Action>> actions_;
    std::size_t index_ = 0;
    bool childStarted_ = false;
};

// Runs its children side by side; done when the longest is done.
class Spawn : public Action {
public:
    explicit Spawn(std::vector<Ref<Action>> actions);
    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override;

private:
    std::vector<Ref<Action>> actions_;
    double elapsed_ = 0;
};

class Repeat : public Action {
public:
    Repeat(Ref<Action> action, int times);
    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override;

private:
    Ref<Action> action_;
    int times_;
    int count_ = 0;
};

// Never finishes. A body that takes no time runs once a frame rather than hanging the frame.
class RepeatForever : public Action {
public:
    explicit RepeatForever(Ref<Action> action);
    void start(Node* target) override;
    double step(double dt) override;

private:
    Ref<Action> action_;
};

}  // namespace engine
