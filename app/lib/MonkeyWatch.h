#pragma once
// What a monkey run leaves behind when it dies: the seed and the last events, printed by a
// crash (a signal, or a sanitizer's report), by a watchdog when a frame never ends, or by
// the monkey itself when a check fails. The history is kept in fixed buffers so that a
// signal handler can print it.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace heartstrings {

class MonkeyWatch {
public:
    static constexpr int kHistory = 32;
    static constexpr int kLineLength = 112;

    // Installs the crash handlers and starts the watchdog: a frame that runs longer than
    // stuckSeconds of real time ends the process after the report. replay is the command
    // line that plays the same run again.
    MonkeyWatch(std::uint64_t seed, const std::string& replay, double stuckSeconds);
    ~MonkeyWatch();
    MonkeyWatch(const MonkeyWatch&) = delete;
    MonkeyWatch& operator=(const MonkeyWatch&) = delete;

    // One line of the history: a script line (or a '#' comment) with its event number.
    void record(long event, const std::string& line);
    void setLaunch(long launch) { launch_ = launch; }
    void frameStarted();
    void frameEnded();

    // The report: why, the seed, the last events and the command that replays the run.
    void report(const char* why) const;

private:
    static void onSignal(int signal);
    static void onSanitizerDeath();
    void watch();

    std::uint64_t seed_;
    char replay_[256] = {};
    double stuckSeconds_;
    long launch_ = 0;
    char lines_[kHistory][kLineLength] = {};
    long recorded_ = 0;
    std::atomic<std::int64_t> frameStart_{0};  // steady-clock nanoseconds; 0 between frames
    std::atomic<bool> stop_{false};
    std::thread watchdog_;
};

}  // namespace heartstrings
