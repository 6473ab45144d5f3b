#pragma once
// The three native entry points through which the host activity calls back into the game.
// The game's shell implements them; the JNI exports, the JVM harness and the headless
// runner's "host ..." commands all call through this interface.

namespace engine {

class HostCallbacks {
public:
    virtual ~HostCallbacks() = default;
    // An advertisement has loaded: squeeze the running view to this height ratio.
    virtual void callScaleMyView(float ratio) = 0;
    virtual void callSetRewardedVideoClosed(bool closed) = 0;
    virtual void callSetRewardedVideoCompleted(bool completed) = 0;
};

}  // namespace engine
