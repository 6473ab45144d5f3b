#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Store.h"
#include "monkey/GameRun.h"

namespace {

namespace fs = std::filesystem;
using monkey_test::TempDir;

struct CountingLog : engine::Log {
    std::vector<std::string> lines;
    void write(engine::LogLevel, const std::string& text) override { lines.push_back(text); }
};

const char* const kKeys[] = {"whichLevel", "whichLastLevel", "third", "fourth"};

// Writes every key with the round's number, flushes, and goes on until it is killed.
[[noreturn]] void flushForever(const std::string& path)
{
    CountingLog quiet;
    engine::Store store(path, quiet);
    for (int round = store.getInt("whichLevel") + 1;; ++round) {
        for (const char* key : kKeys) store.setInt(key, round);
        store.flush();
    }
}

}  // namespace

// A kill at any moment of a flush leaves either the old store or the new one, whole.
TEST(StoreKill, AKillDuringAFlushNeverLeavesAStoreThatFailsToLoad)
{
    TempDir dir;
    const std::string path = dir.file("heartstrings-store.txt");
    engine::Random random(2026);
    int last = 0;
    for (int attempt = 0; attempt < 150; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) flushForever(path);
        std::this_thread::sleep_for(std::chrono::microseconds(random.next() % 4000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        CountingLog log;
        engine::Store store(path, log);
        ASSERT_TRUE(log.lines.empty()) << "attempt " << attempt << ": " << log.lines.front();
        const int round = store.getInt("whichLevel");
        for (const char* key : kKeys) ASSERT_EQ(store.getInt(key), round) << "attempt " << attempt << ", key " << key;
        ASSERT_GE(round, last);
        last = round;
    }
    EXPECT_GT(last, 0);
}

// The same for the whole game: a monkey run writing its store to disk, killed at random.
TEST(StoreKill, AKillOfTheRunningGameNeverLeavesAStoreThatFailsToLoad)
{
    const char* bin = std::getenv("HEARTSTRINGS_BIN");
    if (!bin || !*bin) GTEST_SKIP() << "HEARTSTRINGS_BIN is not set";
    TempDir dir;
    const std::string assets = monkey_test::builtAssets();
    const std::string path = dir.file("heartstrings-store.txt");
    engine::Random random(77);
    int loaded = 0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        const std::string seed = std::to_string(attempt + 1);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            // Only the kill is under test: a slow frame on a busy machine is no fault here.
            setenv("HEARTSTRINGS_MONKEY_HANG_MS", "10000", 1);
            execl(bin, bin, "--headless", "--monkey", "1000000", "--seed", seed.c_str(), "--data-dir", dir.path().c_str(),
                  "--assets", assets.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200 + random.next() % 600));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself, status " << WEXITSTATUS(status);
        if (!fs::exists(path)) continue;  // killed before its first flush
        CountingLog log;
        engine::Store store(path, log);
        ASSERT_TRUE(log.lines.empty()) << "attempt " << attempt << ": " << log.lines.front();
        // The launch flushes after each of its first writes, so a kill among them leaves a
        // whole store that holds only the keys written so far, in that order.
        const std::vector<std::string> launchOrder = {"AdScaleRatio", "isAdLoaded", "isFirstLoad", "whichLevel"};
        std::size_t held = 0;
        while (held < launchOrder.size() && store.get(launchOrder[held])) ++held;
        if (held < launchOrder.size()) {
            EXPECT_EQ(store.values().size(), held) << "attempt " << attempt << ": keys beyond the launch's first writes";
        }
        if (held == launchOrder.size()) ++loaded;
    }
    EXPECT_GT(loaded, 0);
}
