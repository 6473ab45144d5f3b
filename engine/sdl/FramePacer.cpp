#include "engine/sdl/FramePacer.h"

#include <algorithm>

namespace engine::sdl {

FramePacer::FramePacer(double interval, double refreshPeriod, bool vsync)
    : interval_(interval > 0 ? interval : 1.0 / 60),
      refreshPeriod_(refreshPeriod > 0 ? refreshPeriod : interval_),
      vsyncHolds_(vsync),
      probing_(vsync)
{
    probe_.reserve(kProbeFrames);
}

double FramePacer::afterFrame(double now, bool presented)
{
    const double since = last_ < 0 ? -1 : now - last_;
    last_ = now;
    if (!vsyncHolds_ || !presented) return sleepToDeadline(now);
    deadline_ = now;
    if (probing_ && since >= 0) {
        probe_.push_back(since);
        if (int(probe_.size()) == kProbeFrames) {
            probing_ = false;
            // The median frame: a present that waits for the refresh takes most of a period.
            std::nth_element(probe_.begin(), probe_.begin() + kProbeFrames / 2, probe_.end());
            vsyncHolds_ = probe_[kProbeFrames / 2] >= 0.75 * refreshPeriod_;
            if (!vsyncHolds_) return sleepToDeadline(now);
        }
    }
    return 0;
}

double FramePacer::sleepToDeadline(double now)
{
    deadline_ = deadline_ < 0 ? now + interval_ : deadline_ + interval_;
    // Behind by more than a frame (a stall, a debugger): start afresh rather than rush.
    if (deadline_ < now - interval_) deadline_ = now;
    return std::max(0.0, deadline_ - now);
}

}  // namespace engine::sdl
