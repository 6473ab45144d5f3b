#pragma once
// Reshapes the time of an inner interval action through an easing curve.
#include <functional>

#include "engine/Action.h"

namespace engine {

class EaseAction : public IntervalAction {
public:
    EaseAction(Ref<IntervalAction> inner, std::function<float(float)> curve);
    ~EaseAction() override;
    void start(Node* target) override;
    void update(float t) override;

protected:
    void stopped() override;

private:
    Ref<IntervalAction> inner_;
    std::function<float(float)> curve_;
};

}  // namespace engine
