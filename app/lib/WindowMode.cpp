#include "app/lib/WindowMode.h"

#include <cstdio>
#include <cstdlib>

#include "app/lib/GameInstance.h"
#include "engine/Context.h"
#include "engine/sdl/SdlBackend.h"
#include "host/DesktopHost.h"

namespace heartstrings {

namespace {
std::string whyNoDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return std::string("cannot open the display ") + (x11 && *x11 ? x11 : wayland);
}
}  // namespace

int runInWindow(const Options& options, const WindowHook& beforeLaunch)
{
    if (!engine::sdl::sdlDisplayAvailable()) {
        std::fprintf(stderr, "no display available: %s (try --headless)\n", whyNoDisplay().c_str());
        return 2;
    }
    engine::RuntimeOptions runtime;
    runtime.assetRoot = options.assetDir;
    runtime.writableDir = options.dataDir;
    runtime.seed = options.seed;
    engine::Runtime::Backends backends;
    backends.log = std::make_unique<engine::StderrLog>();
    backends.host = std::make_unique<host::DesktopHost>(
        options.dataDir, engine::FileLocations::join(options.assetDir, "pages"), *backends.log);
    return engine::sdl::runWindow(
        runtime, std::move(backends),
        [&](engine::Runtime& rt) {
            if (beforeLaunch) beforeLaunch(rt);
            return makeApplication(rt.context(), options).application;
        },
        windowSize(options).width, windowSize(options).height);
}

}  // namespace heartstrings
