#pragma once
// One headless run: a runtime on a fixed 1/60 s clock with recording audio and the trace,
// driven by a script. Nothing here reads a wall clock, so the same seed and the same
// script give the same trace. Pixels are made only when something asks for them (a
// capture, a screenshot); a run that needs none never creates a renderer.
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Host.h"
#include "engine/HostCallbacks.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/TextMeasurer.h"
#include "engine/headless/Script.h"
#include "engine/headless/Trace.h"

namespace engine::headless {

struct HeadlessOptions {
    std::string assetRoot;
    std::string writableDir;  // empty keeps the store in memory
    std::uint64_t seed = 1;
    // The screen: the frame's size in pixels, and so the shape of screenshots. Wider than
    // high gives the landscape canvas, else the portrait one.
    Size window{1200, 720};
    double seconds = -1;  // stop after this much game time; negative: no limit
    std::string screenshotDir;
    double screenshotEvery = 0;  // seconds of game time between frame PNGs; 0: none
};

struct HeadlessBackends {
    std::unique_ptr<Host> host;  // null: a host without methods
    // Font metrics; null (or returning null): the approximate measurer.
    std::function<std::unique_ptr<TextMeasurer>(const std::string& assetRoot, Log& log)> makeText;
    // Called the first time pixels are needed; null (or returning null): the run has none.
    std::function<std::unique_ptr<Renderer>(const std::string& assetRoot, int width, int height, Log& log)> makeRenderer;
    // Where warnings and errors go; null: standard error.
    std::function<void(LogLevel, const std::string&)> problems;
};

class HeadlessRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    HeadlessRunner(const HeadlessOptions& options, Trace& trace, HeadlessBackends backends);
    ~HeadlessRunner();

    Runtime& runtime() { return *runtime_; }
    Context& context() { return runtime_->context(); }
    Trace& trace() { return trace_; }

    // Starts the application; callbacks (may be null) receive the script's "host" commands.
    bool launch(Application& application, HostCallbacks* callbacks);

    // One frame, then any screenshot that falls due. False once the run must stop.
    bool step();
    bool advanceFrames(long frames);
    bool advanceSeconds(double seconds) { return advanceFrames(framesFor(seconds)); }
    // The run ends at the time limit or when the game ends itself.
    bool stopped() const;

    // Runs one command; false once the run must stop. A screenshot that cannot be written
    // stops the run, which then ends with status 2.
    bool execute(const ScriptCommand& command);
    // Runs a parsed script, then finish().
    int run(const Script& script);
    // Reads, parses and runs lines as they arrive; a bad line stops the run with status 2.
    int runLines(std::istream& in, const std::string& source);
    // Plays on to the time limit (if any), writes the exit event and returns the status
    // (2 after a failed screenshot).
    int finish(int status = 0);

    // Told just before and just after every frame (a monkey times them; nothing here does).
    std::function<void()> beforeFrame;
    std::function<void()> afterFrame;

    static long framesFor(double seconds);
    // Where a touch at a canvas point lies in the window (pixels, origin top left).
    Vec2 toView(Vec2 canvas) const;

private:
    void touch(TouchPhase phase, Vec2 point);
    void traceTouch(TouchPhase phase, Vec2 point);
    bool tap(Vec2 point);
    bool drag(Vec2 from, Vec2 to, double seconds);
    bool key(KeyCode key);
    void hostCallback(const ScriptCommand& command);
    void setBackground(bool background);
    void dumpTree();
    bool screenshot(const std::string& path, bool writeLater = false);
    void takeDueScreenshots();
    // Dumps go to the trace, or to standard output when the run has none.
    Trace& dumpTarget();

    HeadlessOptions options_;
    Trace& trace_;
    Trace standardOutput_;
    std::unique_ptr<Runtime> runtime_;
    Application* application_ = nullptr;
    HostCallbacks* callbacks_ = nullptr;
    bool background_ = false;
    long frameLimit_ = -1;
    long screenshotsTaken_ = 0;
    int failure_ = 0;  // the exit status once something could not be done
};

}  // namespace engine::headless
