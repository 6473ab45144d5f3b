/*
 * Runs the game in a window and turns the outcome into an exit status. The display is checked
 * first and the trace opened next, so either failure returns 2 before a runtime exists. The window
 * loop then calls back with its runtime, where tracing is hooked up, the caller's hook runs and
 * the application is made, in that order.
 */
#include "app/lib/WindowMode.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/lib/GameInstance.h"
#include "app/lib/TraceFile.h"
#include "engine/Context.h"
#include "engine/headless/Trace.h"
#include "engine/sdl/GlPreload.h"
#include "engine/sdl/SdlBackend.h"
#include "host/DesktopHost.h"

namespace heartstrings {

namespace {
std::string whyNoDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as unset. When both hold a name, the X11 one is
    // reported.
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return std::string("cannot open the display ") + (x11 && *x11 ? x11 : wayland);
}
// In a window the trace follows the scenes and the store (what a page test or a player's
// bug report needs); sounds and host calls are traced only headless.
void traceInWindow(engine::Runtime& rt, engine::headless::Trace& trace)
{
    engine::Director& director = rt.director();
    // The callbacks hold the trace and the director by reference, so both must live as long as the
    // callbacks can run.
    trace.setClock([&director] { return director.clock(); });
    director.onSceneStart = [&trace](engine::Scene& scene) { trace.scene(scene.name()); };
    rt.store().onWrite = [&trace](const std::string& key, const engine::Store::Value& value) { trace.store(key, value); };
    rt.store().onFlush = [&trace] { trace.flush(); };
}
}  // namespace

int runInWindow(const Options& options, const WindowHook& beforeLaunch)
{
    // The OpenGL libraries load beside the display check, which mostly waits on the display.
    engine::sdl::GlPreload glLibraries;
    if (!engine::sdl::sdlDisplayAvailable()) {
        std::fprintf(stderr, "no display available: %s (try --headless)\n", whyNoDisplay().c_str());
        return 2;
    }
    TraceFile traceFile;
    if (const std::string why = traceFile.open(options.trace); !why.empty()) {
        std::fprintf(stderr, "heartstrings: %s\n", why.c_str());
        return 2;
    }
    // Declared after traceFile, so it is destroyed before the file is closed.
    engine::headless::Trace trace = traceFile.trace();
    engine::RuntimeOptions runtime;
    runtime.assetRoot = options.assetDir;
    runtime.writableDir = options.dataDir;
    runtime.seed = options.seed;
    engine::Runtime::Backends backends;
    backends.log = std::make_unique<engine::StderrLog>();
    // The host takes a reference to the log, so the log has to be created first.
    backends.host = std::make_unique<host::DesktopHost>(
        options.dataDir, engine::FileLocations::join(options.assetDir, "pages"), *backends.log);
    const int status = engine::sdl::runWindow(
        runtime, std::move(backends),
        [&](engine::Runtime& rt) {
            // Hooked up before the application is made, so that the first scene's start can be
            // traced too.
            if (trace.enabled()) traceInWindow(rt, trace);
            if (beforeLaunch) beforeLaunch(rt);
            return makeApplication(rt.context(), options).application;
        },
        windowSize(options).width, windowSize(options).height);
    if (trace.failed()) {
        std::fprintf(stderr, "heartstrings: %s\n", trace.failure().c_str());
        // A failed trace turns status 0 into 2, but a nonzero status from the window is kept.
        return status == 0 ? 2 : status;
    }
    return status;
}

}  // namespace heartstrings
