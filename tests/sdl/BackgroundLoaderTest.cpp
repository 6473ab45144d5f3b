#include "engine/sdl/BackgroundLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using engine::sdl::BackgroundLoader;

namespace {
// A load that takes a while and says which thread did it.
std::string slowLoad(const std::string& path)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return path + "!";
}
}  // namespace

TEST(BackgroundLoader, TakeHandsOverEachResultOnceWhereverItsLoadHadGot)
{
    BackgroundLoader<int, std::string> loader(&slowLoad, 2);
    for (int i = 0; i < 8; ++i) loader.request(i, "file" + std::to_string(i));
    loader.request(3, "another");  // asked for already: not queued again
    // Taken at once (most still queued), in the middle and at the end: each the same result.
    for (int i : {7, 0, 3}) EXPECT_EQ(loader.take(i), "file" + std::to_string(i) + "!");
    EXPECT_FALSE(loader.take(3)) << "taken already";
    EXPECT_FALSE(loader.take(42)) << "never asked for";
    std::size_t finished = 0;
    int key = -1;
    std::string result;
    while (loader.outstanding() > 0) {
        if (loader.takeFinished(key, result)) {
            EXPECT_EQ(result, "file" + std::to_string(key) + "!");
            ++finished;
        }
    }
    EXPECT_EQ(finished, 5u);
}

TEST(BackgroundLoader, StoppingDropsWhatWasNotStarted)
{
    std::atomic<int> loads{0};
    {
        BackgroundLoader<int, int> loader([&](const std::string&) {
            ++loads;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return 1;
        });
        for (int i = 0; i < 50; ++i) loader.request(i, "f");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_LT(loads.load(), 50);
}
