// The host's callbacks reach the game on its own thread, bounded and folded, and never once
// the game has gone.
#include "host/CallbackQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Writes each call down as text so that order and values can be compared at once; std::to_string
// gives a float six decimals and a bool as 1 or 0.
struct Game : engine::HostCallbacks {
    std::vector<std::string> calls;
    void callScaleMyView(float ratio) override { calls.push_back("scale " + std::to_string(ratio)); }
    void callSetRewardedVideoClosed(bool closed) override { calls.push_back("closed " + std::to_string(closed)); }
    void callSetRewardedVideoCompleted(bool done) override { calls.push_back("completed " + std::to_string(done)); }
};

// Joins before returning, so the calls made by f are finished and the test can read the results
// without a race.
template <class F>
void onOtherThread(F f)
{
    std::thread t(f);
    t.join();
}

}  // namespace

TEST(CallbackQueue, ACallOnTheGamesThreadRunsAtOnceAndOneFromAnotherWaitsForTheFrame)
{
    Game game;
    host::CallbackQueue queue;
    // The thread that opens the queue becomes the game's thread, here the test's own.
    queue.open(game);
    queue.callSetRewardedVideoCompleted(true);
    EXPECT_EQ(game.calls, std::vector<std::string>{"completed 1"});
    onOtherThread([&] { queue.callSetRewardedVideoClosed(true); });
    EXPECT_EQ(game.calls.size(), 1u);
    queue.deliver();
    EXPECT_EQ(game.calls, (std::vector<std::string>{"completed 1", "closed 1"}));
    // A second delivery adds nothing, so the first one emptied the queue.
    queue.deliver();
    EXPECT_EQ(game.calls.size(), 2u);
}

TEST(CallbackQueue, AFloodFoldsIntoTheLastValueOfEachKind)
{
    Game game;
    host::CallbackQueue queue;
    queue.open(game);
    onOtherThread([&] {
        // The last ratio is 10000 / 10000 = 1, the only one to arrive. The closed reports
        // alternate and end at i = 4999, which is odd and so false; both a true and the final
        // false are delivered. The completed reports hold no true, so one false is left.
        for (int i = 1; i <= 10000; ++i) queue.callScaleMyView(float(i) / 10000);
        for (int i = 0; i < 5000; ++i) queue.callSetRewardedVideoClosed(i % 2 == 0);
        for (int i = 0; i < 5000; ++i) queue.callSetRewardedVideoCompleted(false);
    });
    queue.deliver();
    // A true among the reports still stores, and the last value is the last one told.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"scale 1.000000", "closed 1", "closed 0", "completed 0"}));
}

TEST(CallbackQueue, CallsWithoutAGameAreDroppedBeforeItStartsAndAfterItEnds)
{
    Game first, second;
    host::CallbackQueue queue;
    // With no game open, this call is dropped rather than kept for the first game.
    queue.callScaleMyView(0.5f);
    queue.deliver();
    queue.open(first);
    queue.deliver();
    EXPECT_TRUE(first.calls.empty());

    // This call is still waiting when the queue closes, so it is discarded and must not turn up in
    // the second game either.
    onOtherThread([&] { queue.callScaleMyView(0.8f); });
    queue.close();
    queue.callScaleMyView(0.7f);
    onOtherThread([&] { queue.callSetRewardedVideoClosed(true); });
    queue.deliver();
    queue.open(second);
    queue.deliver();
    EXPECT_TRUE(first.calls.empty());
    EXPECT_TRUE(second.calls.empty());
}

TEST(CallbackQueue, AGameStartedOnAnotherThreadTakesCallsOnThatThread)
{
    Game game;
    host::CallbackQueue queue;
    onOtherThread([&] {
        queue.open(game);
        queue.callScaleMyView(0.9f);
    });
    EXPECT_EQ(game.calls, std::vector<std::string>{"scale 0.900000"});
    // The test's thread is now the foreign one, so this call waits, and without a delivery the
    // count stays at 1.
    queue.callScaleMyView(0.8f);
    EXPECT_EQ(game.calls.size(), 1u);
}
