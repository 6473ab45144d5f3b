#include "engine/sdl/SdlBackend.h"

#include <cstdlib>
#include <string_view>

#include "engine/LateAudio.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlVideo.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TtfMeasurer.h"

namespace engine::sdl {

namespace {
bool envSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// SDL's own choice when the user made one or a Wayland display is named; otherwise X11, so a
// display that does not open is not also tried as Wayland (which prints its own complaint).
std::string desktopDriver()
{
    if (envSet("SDL_VIDEODRIVER") || envSet("WAYLAND_DISPLAY") || !envSet("DISPLAY")) return {};
    return "x11";
}
}  // namespace

bool sdlDisplayAvailable()
{
#if defined(__linux__) && !defined(__ANDROID__)
    if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY") && !envSet("SDL_VIDEODRIVER")) return false;
#endif
    const std::string driver = desktopDriver();
    if (!driver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    const bool up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!up) return false;
    const char* current = SDL_GetCurrentVideoDriver();
    const bool real = current && std::string_view(current) != "offscreen" && std::string_view(current) != "dummy" &&
                      SDL_GetNumVideoDisplays() > 0;
    // The window opens on that display next: it stays connected rather than connecting twice.
    if (!real) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

std::unique_ptr<Renderer> makeOffscreenRenderer(const std::string& assetRoot, int width, int height, Log& log)
{
    SdlVideo::Options options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.driver = "offscreen";
    auto video = SdlVideo::open(options, log);
    if (!video) return nullptr;
    return std::make_unique<SdlRenderer>(std::move(video), assetRoot, log);
}

std::unique_ptr<TextMeasurer> makeTtfMeasurer(const std::string& assetRoot, Log& log)
{
    return std::make_unique<TtfMeasurer>(assetRoot, log);
}

std::unique_ptr<Audio> makeSdlAudio(const std::string& assetRoot, Log& log)
{
    return std::make_unique<SdlAudio>(assetRoot, log);
}

int runWindow(RuntimeOptions options, Runtime::Backends backends, const ApplicationFactory& makeApplication,
              int width, int height)
{
    if (!backends.log) backends.log = std::make_unique<StderrLog>();
    Log& log = *backends.log;
    options.frameSize = Size(float(width), float(height));
    // The sound device opens after the first picture: the music starts a frame later, and
    // the first picture does not wait for the sound system.
    LateAudio* lateAudio = nullptr;
    if (!backends.audio) {
        auto late = std::make_unique<LateAudio>([root = options.assetRoot, &log] { return makeSdlAudio(root, log); });
        lateAudio = late.get();
        backends.audio = std::move(late);
    }
    if (!backends.text) backends.text = makeTtfMeasurer(options.assetRoot, log);
    // The window opens once the application has said what context it wants; the renderer
    // is made on first use, which is after that.
    std::shared_ptr<SdlVideo> video;
    backends.makeRenderer = [&video, root = options.assetRoot, &log]() -> std::unique_ptr<Renderer> {
        if (!video) return nullptr;
        return std::make_unique<SdlRenderer>(video, root, log);
    };
    Runtime runtime(options, std::move(backends));
    std::unique_ptr<Application> app = makeApplication(runtime);
    if (!app) return 2;

    SdlVideo::Options window;
    window.width = int(options.frameSize.width);
    window.height = int(options.frameSize.height);
    window.resizable = true;
    window.highDpi = true;
    window.driver = desktopDriver();
    window.vsync = true;
    window.attributes = app->contextAttributes();
    video = SdlVideo::open(window, log);
    auto* renderer = video ? dynamic_cast<SdlRenderer*>(runtime.renderer()) : nullptr;
    if (!renderer) return 2;
    SdlWindow loop(video, runtime, *app, *renderer);
    if (lateAudio) loop.afterFirstFrame([lateAudio] { lateAudio->open(); });
    runtime.launch(*app);
    return loop.run();
}

}  // namespace engine::sdl
