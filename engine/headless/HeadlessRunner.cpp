/*
 * Drives a Runtime by script instead of by a window: commands become queued touches and keys or
 * direct calls, and step() advances the game by one fixed frame, so game time follows the frames
 * run and not the wall clock. The constructor joins the runtime's hooks to the trace, and launch()
 * supplies the application that later commands act on. stopped() is the shared gate: a failure, a
 * broken output, the game's own end or the frame limit closes it. run() and runLines() pass
 * commands to execute() until then, and finish() uses up the remaining frames and settles the exit
 * status.
 */
#include "engine/headless/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/DrawList.h"
#include "engine/headless/RecordingAudio.h"
#include "engine/headless/TraceLog.h"
#include "engine/headless/TracingRenderer.h"
#include "engine/headless/TreeDump.h"

namespace engine::headless {

namespace {
// The design canvas the game chooses for a screen of this shape.
Size canvasFor(Size window) { return window.width > window.height ? Size{1024, 768} : Size{768, 1024}; }
}  // namespace

HeadlessRunner::HeadlessRunner(const HeadlessOptions& options, Trace& trace, HeadlessBackends backends)
    : options_(options), trace_(trace), standardOutput_(Trace::toFile(stdout, "standard output"))
{
    const Size frame = options.window;
    auto log = std::make_unique<TraceLog>(trace_, std::move(backends.problems));
    // Stays valid after the move below: the pointer changes hands, but the TraceLog itself stays
    // where it is.
    Log& logRef = *log;
    Runtime::Backends parts;
    parts.log = std::move(log);
    auto audio = std::make_unique<RecordingAudio>(trace_);
    if (!options.assetRoot.empty()) audio->checkFilesIn(options.assetRoot, logRef);
    parts.audio = std::move(audio);
    parts.host = std::move(backends.host);
    if (backends.makeText) parts.text = backends.makeText(options.assetRoot, logRef);
    if (backends.makeRenderer) {
        // This lambda can outlive the constructor, so the root and frame size are held by value,
        // while the log and the trace are held by reference and must outlive it. A null renderer
        // is handed on as null, not wrapped.
        parts.makeRenderer = [make = std::move(backends.makeRenderer), root = options.assetRoot, frame, &logRef,
                              &trace]() -> std::unique_ptr<Renderer> {
            auto inner = make(root, int(frame.width), int(frame.height), logRef);
            if (!inner) return nullptr;
            return std::make_unique<TracingRenderer>(std::move(inner), trace);
        };
    }
    RuntimeOptions runtimeOptions;
    runtimeOptions.assetRoot = options.assetRoot;
    runtimeOptions.writableDir = options.writableDir;
    runtimeOptions.seed = options.seed;
    runtimeOptions.frameSize = frame;
    runtime_ = std::make_unique<Runtime>(runtimeOptions, std::move(parts));

    Director& director = runtime_->director();
    // A 1280 x 720 window gets the 1024 x 768 canvas; a square window counts as upright and gets
    // 768 x 1024.
    director.setWinSize(canvasFor(frame));
    director.onSceneStart = [this](Scene& scene) { trace_.scene(scene.name()); };
    director.events().onTouchQueued = [this](TouchPhase phase, Vec2 p) { traceTouch(phase, p); };
    runtime_->store().onWrite = [this](const std::string& key, const Store::Value& value) { trace_.store(key, value); };
    runtime_->store().onFlush = [this] { trace_.flush(); };
    // Both clocks ask the director at each call, so they are usable only while runtime_ exists;
    // the destructor sees to that order.
    trace_.setClock([this] { return runtime_->director().clock(); });
    standardOutput_.setClock([this] { return runtime_->director().clock(); });
    // Zero seconds is a real limit of no frames, while a negative value sets no limit here.
    if (options.seconds >= 0) frameLimit_ = framesFor(options.seconds);
}

HeadlessRunner::~HeadlessRunner()
{
    // Whatever the teardown still reports carries the last game time, not a dangling clock.
    const double last = runtime_->director().clock();
    trace_.setClock([last] { return last; });
    // Its clock still reads the director through runtime_, so it is closed before the runtime
    // goes.
    standardOutput_.close();
    // Reset by hand so that the hooks, which use this object's members, can still fire during the
    // teardown.
    runtime_.reset();
}

long HeadlessRunner::framesFor(double seconds)
{
    // Written as a negation so that NaN gives 0 as well.
    if (!(seconds > 0)) return 0;
    // Scripts and flags keep to a day; this only keeps the conversion defined.
    constexpr double kMostFrames = 1e15;
    // Rounding, not truncating, keeps a quotient such as 29.9999 at 30 frames.
    return long(std::llround(std::min(seconds / kFrameSeconds, kMostFrames)));
}

Vec2 HeadlessRunner::toView(Vec2 canvas) const
{
    const Director& director = runtime_->director();
    const Size win = director.winSize(), frame = director.frameSize();
    if (win.width <= 0 || win.height <= 0) return canvas;
    // Each axis scales by itself and y turns over: with a 1024 x 768 canvas in a 512 x 384 frame,
    // (256, 192) becomes (128, 288).
    return {canvas.x * frame.width / win.width, (win.height - canvas.y) * frame.height / win.height};
}

bool HeadlessRunner::launch(Application& application, HostCallbacks* callbacks)
{
    application_ = &application;
    callbacks_ = callbacks;
    const bool ok = runtime_->launch(application);
    // With no shot taken yet the due frame is 0, so the first picture can come before any step.
    takeDueScreenshots();
    return ok;
}

bool HeadlessRunner::stopped() const
{
    const Director& director = runtime_->director();
    return failure_ != 0 || trace_.failed() || standardOutput_.failed() || director.hasEnded() || (frameLimit_ >= 0 && long(director.frame()) >= frameLimit_);
}

// False can also mean that this very frame ran and ended the run, so callers must stop queueing
// input on false, not repeat the frame.
bool HeadlessRunner::step()
{
    if (stopped()) return false;
    if (beforeFrame) beforeFrame();
    runtime_->frame(kFrameSeconds);
    if (afterFrame) afterFrame();
    takeDueScreenshots();
    return !stopped();
}

bool HeadlessRunner::advanceFrames(long frames)
{
    for (long i = 0; i < frames; ++i)
        if (!step()) return false;
    // Asked for zero frames, this runs none and just tells whether the run can go on.
    return !stopped();
}

void HeadlessRunner::traceTouch(TouchPhase phase, Vec2 point)
{
    // Indexed by the enum's value, so the names must keep the order of TouchPhase.
    static constexpr const char* kPhases[] = {"down", "move", "up", "cancel"};
    // The canvas fills the screen: a point off it is a touch no finger could make.
    const Size canvas = runtime_->director().winSize();
    // The edges count as inside: on a canvas 1024 wide, x = 1024 is still on it.
    const bool outside = point.x < 0 || point.y < 0 || point.x > canvas.width || point.y > canvas.height;
    trace_.touch(kPhases[int(phase)], point.x, point.y, outside);
}

void HeadlessRunner::touch(TouchPhase phase, Vec2 point)
{
    // Only queues the touch; the caller runs the frame with step().
    runtime_->director().events().queueTouch(phase, point, toView(point));
}

bool HeadlessRunner::tap(Vec2 point)
{
    touch(TouchPhase::Began, point);
    // Down and up go to separate frames. If the run ends on the first, the up is never queued.
    if (!step()) return false;
    touch(TouchPhase::Ended, point);
    return step();
}

bool HeadlessRunner::drag(Vec2 from, Vec2 to, double seconds)
{
    // The up comes with the last move, so down to up lasts the drag's time exactly.
    const long frames = std::max(1L, framesFor(seconds));
    touch(TouchPhase::Began, from);
    if (!step()) return false;
    // Over 4 frames f is 0.25, 0.5, 0.75 and 1. The up uses the target itself, so rounding in the
    // interpolation cannot shift it. Even a drag of zero seconds gets one moving frame.
    for (long i = 1; i <= frames; ++i) {
        const float f = float(i) / float(frames);
        touch(TouchPhase::Moved, from + (to - from) * f);
        if (i == frames) touch(TouchPhase::Ended, to);
        if (!step()) return false;
    }
    return true;
}

bool HeadlessRunner::key(KeyCode code)
{
    runtime_->director().events().queueKey(code, true);
    if (!step()) return false;
    runtime_->director().events().queueKey(code, false);
    return step();
}

void HeadlessRunner::setBackground(bool background)
{
    // A platform reports each change once; a repeated command changes nothing.
    if (!application_ || background == background_) return;
    background_ = background;
    // These calls reach the application at once and run no frame, unlike touches and keys.
    if (background) application_->applicationDidEnterBackground();
    else application_->applicationWillEnterForeground();
}

void HeadlessRunner::hostCallback(const ScriptCommand& command)
{
    if (!callbacks_) {
        // Only an error line: failure_ is left alone, so this does not set the exit status.
        runtime_->log().error("host " + command.method + ": the application takes no host callbacks");
        return;
    }
    if (command.method == "callScaleMyView") callbacks_->callScaleMyView(command.value);
    else if (command.method == "callSetRewardedVideoClosed") callbacks_->callSetRewardedVideoClosed(command.value != 0);
    else if (command.method == "callSetRewardedVideoCompleted") callbacks_->callSetRewardedVideoCompleted(command.value != 0);
}

Trace& HeadlessRunner::dumpTarget() { return trace_.enabled() ? trace_ : standardOutput_; }

void HeadlessRunner::dumpTree()
{
    Scene* scene = runtime_->director().runningScene();
    if (!scene) {
        // Without a running scene the dump still emits its event, with nulls, so a reader can tell
        // it from a dump that never ran.
        dumpTarget().emit("tree", {{"scene", nullptr}, {"root", nullptr}});
        return;
    }
    dumpTarget().tree(scene->name(), TreeDump::dump(*scene));
}

bool HeadlessRunner::screenshot(const std::string& path, bool writeLater)
{
    Renderer* renderer = runtime_->renderer();
    bool written = false;
    if (!renderer) {
        runtime_->log().error("cannot write " + path + ": this run has no renderer");
    } else {
        // The whole screen, in the screen's shape, as a player sees it: the canvas stretched
        // over the frame (exact fit), as the window shows it.
        DrawList list;
        const Director& director = runtime_->director();
        runtime_->director().buildDrawList(list);
        const Size frame = director.frameSize(), canvas = director.winSize();
        // A 1024 x 768 canvas in a 2048 x 768 frame is stretched by 2 across and 1 upwards. The
        // test keeps an empty canvas from dividing by zero.
        if (canvas.width > 0 && canvas.height > 0) list.stretch(frame.width / canvas.width, frame.height / canvas.height);
        const int w = int(frame.width), h = int(frame.height);
        written = writeLater ? renderer->queuePng(list, w, h, path) : renderer->savePng(list, w, h, path);
    }
    // This closes stopped(), so a failed picture ends the run. A queued one is checked again in
    // finish(), once the writing is done.
    if (!written) failure_ = 2;
    return written;
}

void HeadlessRunner::takeDueScreenshots()
{
    if (options_.screenshotDir.empty() || options_.screenshotEvery <= 0) return;
    // Shot k is due on the first frame whose clock reaches k times the interval.
    const double due = std::ceil(double(screenshotsTaken_) * options_.screenshotEvery / kFrameSeconds - 1e-6);
    // With an interval of ten frames, shots fall due at frames 0, 10 and 20; the small subtraction
    // keeps a quotient a hair above 10 from rounding up to 11. One call takes at most one shot, so
    // a shorter interval than a frame still gives one per frame.
    if (double(runtime_->director().frame()) < due) return;
    char name[32];
    // Counted before the name is made, so files start at frame-000001, and a failed shot uses up
    // its number too.
    std::snprintf(name, sizeof name, "frame-%06ld.png", ++screenshotsTaken_);
    // Written off the game's thread: the run's clock does not wait for the compression.
    screenshot(FileLocations::join(options_.screenshotDir, name), true);
}

bool HeadlessRunner::execute(const ScriptCommand& command)
{
    using Kind = ScriptCommand::Kind;
    if (stopped()) return false;
    // Cases that return run frames; those that break use no game time, so several dumps or host
    // calls in a row see the same frame.
    switch (command.kind) {
    case Kind::Wait: return advanceSeconds(command.seconds);
    case Kind::Tap: return tap(command.point);
    case Kind::Down: touch(TouchPhase::Began, command.point); return step();
    case Kind::Move: touch(TouchPhase::Moved, command.point); return step();
    case Kind::Up: touch(TouchPhase::Ended, command.point); return step();
    case Kind::Cancel: touch(TouchPhase::Cancelled, command.point); return step();
    case Kind::Drag: return drag(command.point, command.to, command.seconds);
    case Kind::Key: return key(command.key);
    case Kind::Background: setBackground(true); break;
    case Kind::Foreground: setBackground(false); break;
    case Kind::Host: hostCallback(command); break;
    case Kind::DumpTree: dumpTree(); break;
    case Kind::DumpStore: dumpTarget().storeSnapshot(runtime_->store().values()); break;
    case Kind::Screenshot: screenshot(command.file); break;
    }
    return !stopped();
}

int HeadlessRunner::run(const Script& script)
{
    for (const auto& command : script.commands())
        if (!execute(command)) break;
    return finish();
}

int HeadlessRunner::runLines(std::istream& in, const std::string& source)
{
    int number = 0;
    std::string text;
    // Asked before each read, so a run that has ended does not wait for more input.
    while (!stopped()) {
        const Script::Read read = Script::readLine(in, text);
        if (read == Script::Read::End) break;
        // Lines without a command and unreadable ones count too, so an error gives the line's true
        // place in the input.
        ++number;
        Script::Line line;
        if (read == Script::Read::Line) line = Script::parseLine(text, number);
        else line.error = Script::readError(read);
        if (!line.ok()) {
            // A bad line ends the run at once, without finish(): frames left up to the limit are
            // not run, though earlier commands have already acted.
            std::fprintf(stderr, "%s\n", Script::errorAt(source, number, line.error).c_str());
            trace_.exit(2);
            trace_.close();
            return 2;
        }
        if (line.command && !execute(*line.command)) break;
    }
    return finish();
}

int HeadlessRunner::finish(int status)
{
    // The first nonzero status wins: the caller's, then failure_, then the output checks, and last
    // the game's own.
    if (status == 0) status = failure_;
    // Runs on to the frame limit; with no limit set, no further frame is run.
    while (status == 0 && frameLimit_ >= 0 && step()) {
    }
    // Asked again because a screenshot may have failed during those last frames.
    if (status == 0) status = failure_;
    // Frames written off the game's thread count too: a run whose pictures are not all on
    // disk whole has failed.
    if (Renderer* renderer = runtime_->rendererIfCreated(); renderer && !renderer->finishWriting() && status == 0)
        status = 2;
    // The one line about each: the trace's own exit event cannot be written either.
    for (const Trace* out : {&trace_, &standardOutput_}) {
        if (!out->failed()) continue;
        std::fprintf(stderr, "heartstrings: %s\n", out->failure().c_str());
        if (status == 0) status = 2;
    }
    const Director& director = runtime_->director();
    if (status == 0 && director.hasEnded()) status = director.exitStatus();
    // The exit event must go out before the trace closes, and only now is the status final.
    trace_.exit(status);
    trace_.close();
    return status;
}

}  // namespace engine::headless
