#pragma once
// Actions that act at once and hand all their time on.
#include <functional>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class CallFunc : public InstantAction {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;

private:
    std::function<void()> fn_;
};

class Place : public InstantAction {
public:
    explicit Place(Vec2 p) : p_(p) {}
    void execute() override;

private:
    Vec2 p_;
};

class Show : public InstantAction {
public:
    void execute() override;
};

class Hide : public InstantAction {
public:
    void execute() override;
};

class ToggleVisibility : public InstantAction {
public:
    void execute() override;
};

class FlipX : public InstantAction {
public:
    explicit FlipX(bool flipped) : flipped_(flipped) {}
    void execute() override;

private:
    bool flipped_;
};

class FlipY : public InstantAction {
public:
    explicit FlipY(bool flipped) : flipped_(flipped) {}
    void execute() override;

private:
    bool flipped_;
};

// Takes the target out of its parent (stopping its actions and timers when cleanup is set).
class RemoveSelf : public InstantAction {
public:
    explicit RemoveSelf(bool cleanup = true) : cleanup_(cleanup) {}
    void execute() override;

private:
    bool cleanup_;
};

}  // namespace engine
