/*
 * Keeps the last events of a monkey run in a ring of fixed lines and prints them to standard error
 * when the run dies. Three paths lead to report(): a fatal signal or the sanitizer's callback,
 * both static and so finding the object through one global pointer, and a watchdog thread that
 * polls the frame's start time. The pointer holds a single object, so two watches must not
 * overlap. Callers bracket each frame with frameStarted() and frameEnded(), or the watchdog sees
 * no frame to time.
 */
#include "app/lib/MonkeyWatch.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define HEARTSTRINGS_SANITIZED 1
#endif

namespace heartstrings {

namespace {

MonkeyWatch* active = nullptr;

std::int64_t nowNanos()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// write(2) only: this runs inside signal handlers.
void say(const char* text) { [[maybe_unused]] auto n = ::write(STDERR_FILENO, text, std::strlen(text)); }

constexpr int kFatalSignals[] = {SIGABRT, SIGFPE, SIGILL, SIGBUS, SIGSEGV};

}  // namespace

MonkeyWatch::MonkeyWatch(std::uint64_t seed, const std::string& replay, double stuckSeconds)
    : seed_(seed), stuckSeconds_(stuckSeconds)
{
    std::snprintf(replay_, sizeof replay_, "%s", replay.c_str());
    // Set before the handlers go in, because onSignal() prints nothing while this is null.
    active = this;
    for (int signal : kFatalSignals) {
#ifdef HEARTSTRINGS_SANITIZED
        // The sanitizer reports bad memory itself and then calls us back.
        if (signal == SIGSEGV || signal == SIGBUS) continue;
#endif
        std::signal(signal, &MonkeyWatch::onSignal);
    }
#ifdef HEARTSTRINGS_SANITIZED
    __sanitizer_set_death_callback(&MonkeyWatch::onSanitizerDeath);
#endif
    watchdog_ = std::thread([this] { watch(); });
}

MonkeyWatch::~MonkeyWatch()
{
    // The thread reads this object's members, so it is told to stop and joined before anything
    // else is undone; it may sleep up to 50 ms more before it notices.
    stop_ = true;
    watchdog_.join();
    for (int signal : kFatalSignals) std::signal(signal, SIG_DFL);
#ifdef HEARTSTRINGS_SANITIZED
    __sanitizer_set_death_callback(nullptr);
#endif
    active = nullptr;
}

void MonkeyWatch::record(long event, const std::string& line)
{
    // recorded_ counts every line ever written, so with 32 slots the line at count 32 overwrites
    // slot 0.
    char* slot = lines_[recorded_++ % kHistory];
    std::snprintf(slot, kLineLength, "%8ld  %s\n", event, line.c_str());
}

void MonkeyWatch::frameStarted() { frameStart_ = nowNanos(); }

void MonkeyWatch::frameEnded() { frameStart_ = 0; }

void MonkeyWatch::report(const char* why) const
{
    char head[256];
    std::snprintf(head, sizeof head, "monkey: %s\nmonkey: seed %llu, launch %ld; the last events (event number, script line):\n",
                  why, (unsigned long long)seed_, launch_);
    say(head);
    // Oldest line first: after 40 lines this starts at 8 and prints slots 8 to 31, then 0 to 7.
    const long first = recorded_ > kHistory ? recorded_ - kHistory : 0;
    for (long i = first; i < recorded_; ++i) say(lines_[i % kHistory]);
    say("monkey: replay with: ");
    say(replay_);
    say("\n");
}

void MonkeyWatch::onSignal(int signal)
{
    if (active) {
        char why[64];
        std::snprintf(why, sizeof why, "crash (signal %d)", signal);
        active->report(why);
    }
    // With the default action back, raising the signal again ends the process by that same signal,
    // so its parent still sees a crash.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void MonkeyWatch::onSanitizerDeath()
{
    if (active) active->report("the sanitizer found a fault (its report is above)");
}

void MonkeyWatch::watch()
{
    const auto limit = std::int64_t(stuckSeconds_ * 1e9);
    while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Read once into a local: if the frame ended between the test and the subtraction, a
        // second read would give 0 and the whole clock value would look like a hang.
        const std::int64_t start = frameStart_;
        if (start != 0 && nowNanos() - start > limit) {
            report("hang: a frame has not ended");
            // Leaves without running destructors or exit handlers, since the main thread is still
            // stuck in its frame.
            std::_Exit(1);
        }
    }
}

}  // namespace heartstrings
