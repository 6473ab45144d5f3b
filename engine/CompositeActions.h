#pragma once
// Combinators over the stepping protocol: leftover time flows from one child to the next.
#include <vector>

#include "engine/Action.h"

namespace engine {

class Sequence : public Action {
public:
    explicit Sequence(std::vector<Ref<Action>> actions);
    ~Sequence() override;
    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override;

protected:
    void stopped() override;

private:
    std::vector<Ref<Action>> actions_;
    std::size_t index_ = 0;
    bool childStarted_ = false;
};

// Runs its children side by side; done when the longest is done.
class Spawn : public Action {
public:
    explicit Spawn(std::vector<Ref<Action>> actions);
    ~Spawn() override;
    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override;

protected:
    void stopped() override;

private:
    std::vector<Ref<Action>> actions_;
    std::vector<bool> finished_;
    double elapsed_ = 0;
};

class Repeat : public Action {
public:
    Repeat(Ref<Action> action, int times);
    ~Repeat() override;
    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override;

protected:
    void stopped() override;

private:
    Ref<Action> action_;
    int times_;
    int count_ = 0;
};

// Never finishes. A body that takes no time runs once a frame rather than hanging the frame.
class RepeatForever : public Action {
public:
    explicit RepeatForever(Ref<Action> action);
    ~RepeatForever() override;
    void start(Node* target) override;
    double step(double dt) override;

protected:
    void stopped() override;

private:
    Ref<Action> action_;
};

}  // namespace engine
