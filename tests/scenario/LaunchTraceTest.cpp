// The built program, run headless as a player's machine or CI would run it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A status of -1 means that the program could not be started or did not exit normally. The trace
// holds one parsed JSON object for each complete output line, in order.
struct ProgramRun {
    int status = -1;
    std::vector<nlohmann::json> trace;
};

class LaunchTraceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests of one process share this name, so teardown must remove the folder; a store
        // left by one test would otherwise be found by the next.
        data_ = fs::temp_directory_path() / ("launch-trace-" + std::to_string(::getpid()));
        fs::create_directories(data_);
    }
    void TearDown() override { fs::remove_all(data_); }

    ProgramRun run(const std::string& flags)
    {
        // The trace goes to standard output, which the pipe reads. Error output is discarded so
        // that log lines cannot get in among the JSON.
        const std::string cmd = std::string(std::getenv("HEARTSTRINGS_BIN")) + " --headless --trace - --data-dir " +
                                data_.string() + " " + flags + " 2>/dev/null";
        ProgramRun result;
        FILE* pipe = ::popen(cmd.c_str(), "r");
        if (!pipe) return result;
        std::string line;
        std::array<char, 4096> chunk{};
        while (std::fgets(chunk.data(), int(chunk.size()), pipe)) {
            line += chunk.data();
            // fgets returns at most 4095 characters, so a longer line comes in pieces: one of 5000
            // characters takes two reads and is parsed only when the line feed has arrived. A last
            // piece without a line feed is not parsed.
            if (line.empty() || line.back() != '\n') continue;
            result.trace.push_back(nlohmann::json::parse(line));
            line.clear();
        }
        // pclose waits for the program and returns a wait status, not the exit code, so it has to
        // be unpacked. Death by a signal becomes -1.
        const int raw = ::pclose(pipe);
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return result;
    }

    fs::path data_;
};

// Picks one field from each event of the given kind, in trace order. dump() keeps the JSON quotes,
// which is why the expected strings carry escaped ones. An empty field name adds an empty string
// for each event, which is enough for counting.
std::vector<std::string> events(const ProgramRun& run, const std::string& ev, const std::string& field)
{
    std::vector<std::string> out;
    for (const auto& line : run.trace)
        if (line["ev"] == ev) out.push_back(field.empty() ? "" : line[field].dump());
    return out;
}

TEST_F(LaunchTraceTest, ALaunchWritesItsKeysStartsTheMusicAndShowsTheSplashThenTheMainScreen)
{
    for (int launch = 0; launch < 2; ++launch) {  // the second launch finds a store and rewrites it
        const ProgramRun r = run("--seed 7 --seconds 2.5");
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(events(r, "store", "key"),
                  (std::vector<std::string>{"\"AdScaleRatio\"", "\"isAdLoaded\"", "\"isFirstLoad\"", "\"whichLevel\"",
                                            "\"whichLastLevel\""}));
        // As many flushes as keys written, in the second launch as well as the first.
        EXPECT_EQ(events(r, "flush", "").size(), 5u);
        EXPECT_EQ(events(r, "music", "file"), std::vector<std::string>{"\"music10.mp3\""});
        EXPECT_EQ(events(r, "scene", "name"), (std::vector<std::string>{"\"SplashScreen\"", "\"MainScreen\""}));
        for (const auto& line : r.trace)
            if (line["ev"] == "scene" && line["name"] == "MainScreen") {
                // Game time is compared with a small tolerance because the scene changes on a
                // frame, which need not fall exactly on two seconds.
                EXPECT_NEAR(line["t"].get<double>(), 2.0, 0.02);
            }
        EXPECT_EQ(r.trace.back()["ev"], "exit");
    }
    EXPECT_TRUE(fs::exists(data_ / "heartstrings-store.txt"));
}

TEST_F(LaunchTraceTest, AnUnknownFlagStopsBeforeAnythingRuns)
{
    const ProgramRun r = run("--fly-to-the-moon");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.trace.empty());
    // No store file and an empty trace show that the flags are checked before the game touches the
    // data folder.
    EXPECT_FALSE(fs::exists(data_ / "heartstrings-store.txt"));
}

}  // namespace
