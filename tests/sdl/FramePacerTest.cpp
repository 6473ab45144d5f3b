#include "engine/sdl/FramePacer.h"

#include <gtest/gtest.h>

using engine::sdl::FramePacer;

namespace {
constexpr double kFrame = 1.0 / 60;

// Runs frames that each take work seconds before the present, which itself holds the loop
// for present seconds; returns the times at which the frames after the first begin.
std::vector<double> run(FramePacer& pacer, int frames, double work, double present)
{
    std::vector<double> starts;
    double now = 0;
    for (int i = 0; i < frames; ++i) {
        starts.push_back(now);
        now += work + present;
        now += pacer.afterFrame(now);
    }
    return starts;
}
}  // namespace

TEST(FramePacer, WithoutVsyncFramesStartOneIntervalApartToTheMicrosecond)
{
    FramePacer pacer(kFrame, 0, false);
    const auto starts = run(pacer, 120, 0.003, 0.0002);
    // The first frame's start is before the pacer's first word.
    for (std::size_t i = 2; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], kFrame, 1e-9) << i;
}

TEST(FramePacer, AVsyncThatWaitsIsTheLoopsOnlyPace)
{
    // A 144 Hz display: the present waits out the rest of each refresh.
    const double refresh = 1.0 / 144;
    FramePacer pacer(kFrame, refresh, true);
    const auto starts = run(pacer, 60, 0.002, refresh - 0.002);
    EXPECT_FALSE(pacer.sleeping());
    EXPECT_NEAR(starts.back() - starts[starts.size() - 2], refresh, 1e-9) << "the display's rate, not the game's";
}

TEST(FramePacer, AVsyncThatDoesNotWaitIsFoundOutAndSleptFor)
{
    // Vsync granted, yet the presents return at once.
    FramePacer pacer(kFrame, 1.0 / 60, true);
    const auto starts = run(pacer, 60, 0.001, 0.0001);
    EXPECT_TRUE(pacer.sleeping());
    for (std::size_t i = FramePacer::kProbeFrames + 2; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], kFrame, 1e-9) << i;
}

TEST(FramePacer, ALateFrameDoesNotRushTheOnesAfterIt)
{
    FramePacer pacer(kFrame, 0, false);
    double now = 0;
    now += 0.001;
    now += pacer.afterFrame(now);
    now += 0.5;  // a half-second stall
    EXPECT_EQ(pacer.afterFrame(now), 0.0);
    now += 0.001;
    EXPECT_NEAR(pacer.afterFrame(now), kFrame - 0.001, 1e-9) << "paced again from the stall's end";
}

TEST(FramePacer, AFrameThatShowsNothingIsSleptForEvenWithVsync)
{
    FramePacer pacer(kFrame, 1.0 / 60, true);
    double now = 0;
    for (int i = 0; i < 30; ++i) EXPECT_EQ(pacer.afterFrame(now += kFrame), 0.0);
    ASSERT_FALSE(pacer.sleeping());
    EXPECT_NEAR(pacer.afterFrame(now + 0.001, false), kFrame - 0.001, 1e-9) << "a minimised window does not spin";
}
