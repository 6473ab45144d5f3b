#include "app/lib/HeadlessMode.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/lib/GameInstance.h"
#include "app/lib/TraceFile.h"
#include "engine/sdl/SdlBackend.h"
#include "host/RecordingHost.h"

namespace heartstrings {

namespace {

using engine::headless::HeadlessRunner;
using engine::headless::Trace;

engine::headless::HeadlessOptions runnerOptions(const Options& o)
{
    engine::headless::HeadlessOptions h;
    h.assetRoot = o.assetDir;
    h.writableDir = o.dataDir;
    h.seed = o.seed;
    h.window = {float(windowSize(o).width), float(windowSize(o).height)};
    h.seconds = o.seconds;
    h.screenshotDir = o.screenshotDir;
    h.screenshotEvery = o.screenshotEvery;
    return h;
}

}  // namespace

engine::headless::HeadlessBackends standardBackends(Trace& trace)
{
    auto recorder = std::make_unique<host::RecordingHost>();
    // Holds the trace by reference, so the trace must outlive these backends and the runner they
    // move into.
    recorder->onCall = [&trace](const host::RecordingHost::Call& call) { trace.host(call.method, call.args); };
    engine::headless::HeadlessBackends backends;
    backends.host = std::move(recorder);
    backends.makeText = engine::sdl::makeTtfMeasurer;
    backends.makeRenderer = engine::sdl::makeOffscreenRenderer;
    return backends;
}

int runGame(const Options& options, Trace& trace, engine::headless::HeadlessBackends backends,
            const HeadlessDrive& drive)
{
    HeadlessRunner runner(runnerOptions(options), trace, std::move(backends));
    // Declared after the runner, so it is destroyed first, while the context its application
    // refers to still exists.
    GameInstance game = makeApplication(runner.context(), options);
    if (!runner.launch(*game.application, game.callbacks.get())) return runner.finish(1);
    return drive(runner);
}

int runHeadlessWith(const Options& options, const HeadlessDrive& drive)
{
    TraceFile file;
    if (const std::string why = file.open(options.trace); !why.empty()) {
        std::fprintf(stderr, "heartstrings: %s\n", why.c_str());
        return 2;
    }
    Trace trace = file.trace();
    return runGame(options, trace, standardBackends(trace), drive);
}

int runHeadless(const Options& options)
{
    // A script is read line by line as it runs, so its length costs no memory. A file is
    // first read through once to check every line: a bad line runs nothing. A pipe (standard
    // input, /dev/stdin, a FIFO) cannot be read twice: it runs as it arrives.
    std::ifstream file;
    const bool fromFile = !options.script.empty() && options.script != "-";
    if (fromFile) {
        std::string error;
        if (!engine::headless::Script::openFile(options.script, file, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        std::error_code ec;
        if (std::filesystem::is_regular_file(options.script, ec)) {
            if (!engine::headless::Script::check(file, options.script, error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 2;
            }
            file.clear();
            file.seekg(0);
        }
    }
    if (options.script == "-") {
        // The standard streams' own buffers, so that a failed read of standard input reads as
        // an error and not as its end.
        std::ios::sync_with_stdio(false);
    }
    if (options.script.empty() && options.seconds < 0)
        std::fprintf(stderr, "heartstrings: --headless with no --script and no --seconds launches the game and stops "
                             "at once (t = 0); add --script FILE, --seconds N or --autoplay to play on\n");
    return runHeadlessWith(options, [&](HeadlessRunner& runner) {
        if (fromFile) return runner.runLines(file, options.script);
        if (options.script == "-") return runner.runLines(std::cin, "stdin");
        return runner.finish();
    });
}

}  // namespace heartstrings
