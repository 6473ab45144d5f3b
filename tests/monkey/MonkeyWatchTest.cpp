/*
 * Checks what MonkeyWatch prints when a run dies: the reason, the seed, the most recent events and
 * the replay command. Each test builds a watch inside a child process, records events and then
 * crashes, hangs or reports there, while the parent matches the child's error output against a
 * pattern. The patterns are regular expressions, so literal brackets in them are escaped.
 */
#include "app/lib/MonkeyWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using heartstrings::MonkeyWatch;

namespace {

// The watchdog is a thread: death tests must start their child afresh.
class MonkeyWatchDeath : public ::testing::Test {
protected:
    // This style runs the test program again for the child instead of only forking, since a fork
    // does not copy other threads.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

}  // namespace

TEST_F(MonkeyWatchDeath, ACrashPrintsTheSeedTheLastEventsAndTheReplay)
{
    EXPECT_DEATH(
        {
            MonkeyWatch watch(42, "heartstrings --headless --monkey 9 --seed 42", 10);
            for (long i = 1; i <= 40; ++i) watch.record(i, "tap " + std::to_string(i) + " 5");
            std::abort();
        },
        "crash \\(signal 6\\).*seed 42.*      40  tap 40 5.*replay with: heartstrings --headless --monkey 9 --seed 42");
}

TEST_F(MonkeyWatchDeath, KeepsOnlyTheLastEvents)
{
    // One event more than the history holds pushes out event 1, so the list must begin with event
    // 2 straight after the heading.
    EXPECT_DEATH(
        {
            MonkeyWatch watch(1, "replay", 10);
            for (long i = 1; i <= MonkeyWatch::kHistory + 1; ++i) watch.record(i, "wait " + std::to_string(i));
            watch.report("check failed");
            std::abort();
        },
        "check failed\nmonkey: seed 1, launch 0; the last events \\(event number, script line\\):\n       2  wait 2\n");
}

// Real time is the point here: a frame that never ends is found by the clock alone.
TEST_F(MonkeyWatchDeath, AFrameThatNeverEndsIsReportedAsAHang)
{
    // The event is recorded before the frame starts, so the hang report can name it. The sleep far
    // outlasts the 0.1 limit, and only the watchdog can end the child with status 1 in that time.
    EXPECT_EXIT(
        {
            MonkeyWatch watch(3, "replay", 0.1);
            watch.record(7, "key back");
            watch.frameStarted();
            std::this_thread::sleep_for(std::chrono::seconds(20));
        },
        ::testing::ExitedWithCode(1), "hang: a frame has not ended.*       7  key back");
}

#if defined(__SANITIZE_ADDRESS__)
// The volatile pointer keeps the compiler from dropping the read of freed memory, which has to
// happen for the sanitizer to report it.
TEST_F(MonkeyWatchDeath, ASanitizerReportIsFollowedByTheLastEvents)
{
    EXPECT_DEATH(
        {
            MonkeyWatch watch(5, "replay", 10);
            watch.record(3, "tap 1 1");
            auto* cells = new int[4]{};
            int* volatile stale = cells;
            delete[] cells;
            std::exit(stale[1]);
        },
        "heap-use-after-free.*the sanitizer found a fault.*       3  tap 1 1");
}
#endif
