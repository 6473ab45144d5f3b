#pragma once
// The host's three native entry points, forwarded to the game's bridge.
#include "engine/Context.h"
#include "engine/HostCallbacks.h"

namespace heartstrings {

class BridgeCallbacks : public engine::HostCallbacks {
public:
    explicit BridgeCallbacks(engine::Context& ctx) : ctx_(ctx) {}
    void callScaleMyView(float ratio) override;
    void callSetRewardedVideoClosed(bool closed) override;
    void callSetRewardedVideoCompleted(bool completed) override;

private:
    engine::Context& ctx_;
};

}  // namespace heartstrings
