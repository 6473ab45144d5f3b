#pragma once
// How long the window's loop waits after a frame. Where the display holds each present
// until its next refresh (vsync), the loop runs at the display's own rate and never sleeps;
// elsewhere (no vsync, or a vsync that does not wait for the display) it sleeps to
// a deadline one frame interval after the last, so frames come at the game's rate and a late
// frame does not shift the ones after it. Whether vsync waits is measured over the first
// frames, not taken from the driver's word. Times are in seconds on any steady clock.
#include <vector>

namespace engine::sdl {

class FramePacer {
public:
    // Frames measured before the pacer decides whether vsync waits.
    static constexpr int kProbeFrames = 16;

    // interval: the game's frame time; refreshPeriod: the display's (0 when unknown: the
    // game's interval stands in); vsync: whether the renderer was given vsync.
    FramePacer(double interval, double refreshPeriod, bool vsync);

    // Called after each frame at time now: how long to sleep before the next one.
    // presented is false when the frame showed nothing (a minimised window): no vsync then.
    double afterFrame(double now, bool presented = true);
    // True once the loop paces itself by sleeping.
    bool sleeping() const { return !vsyncHolds_; }

private:
    double sleepToDeadline(double now);

    double interval_;
    double refreshPeriod_;
    bool vsyncHolds_;
    bool probing_;
    double last_ = -1;
    double deadline_ = -1;
    std::vector<double> probe_;
};

}  // namespace engine::sdl
