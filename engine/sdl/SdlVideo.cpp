#include "engine/sdl/SdlVideo.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

#include <string_view>

namespace engine::sdl {

namespace {
// The renderers we accept, best first. SDL's "software" renderer is never one of them: it
// is far too slow for rotated, tinted quads and rejects custom blend functions.
constexpr const char* kRendererPreference[] = {"opengl", "opengles2"};

int rendererIndex(std::string& name)
{
    const int count = SDL_GetNumRenderDrivers();
    for (const char* wanted : kRendererPreference) {
        for (int i = 0; i < count; ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == wanted) {
                name = wanted;
                return i;
            }
        }
    }
    return -1;
}

bool startVideo(const std::string& driver, Log& log)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !driver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!ok) log.error(std::string("cannot start SDL video: ") + SDL_GetError());
    return ok;
}

// Keeps the OpenGL libraries SDL has loaded (and the driver they loaded) for the rest of the
// process. Mesa does not free all it allocates when it is unloaded; kept, that memory stays
// reachable, so leak checkers stay quiet, and the next window does not load it all again.
void keepGlLibrariesLoaded()
{
#ifdef __EMSCRIPTEN__
    // The browser's WebGL is not a library of ours.
#else
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            const bool gl = name.find("/libEGL") != name.npos || name.find("/libGL") != name.npos ||
                            name.find("/libglapi") != name.npos || name.find("_dri.so") != name.npos;
            if (gl) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

void requestContext(const ContextAttributes& a)
{
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
}
}  // namespace

std::shared_ptr<SdlVideo> SdlVideo::open(const Options& options, Log& log)
{
    std::shared_ptr<SdlVideo> video(new SdlVideo());
    if (!startVideo(options.driver, log)) return nullptr;
    video->videoUp_ = true;

    Uint32 flags = SDL_WINDOW_OPENGL | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.hidden) requestContext(options.attributes);
    auto createWindow = [&] {
        return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
    };
    video->window_ = createWindow();
    if (!video->window_ && !options.hidden) {
        // The display may not offer that exact context; any context draws the same pictures.
        SDL_GL_ResetAttributes();
        video->window_ = createWindow();
    }
    if (!video->window_) {
        log.error(std::string("cannot open an SDL window: ") + SDL_GetError());
        return nullptr;
    }

    const int index = rendererIndex(video->rendererName_);
    if (index < 0) {
        log.error("cannot draw: SDL offers no OpenGL renderer on this machine");
        return nullptr;
    }
    // We never touch OpenGL ourselves, so SDL may batch our draw calls.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    video->renderer_ = SDL_CreateRenderer(video->window_, index, rendererFlags);
    if (!video->renderer_) {
        log.error("cannot create the " + video->rendererName_ + " renderer: " + SDL_GetError());
        return nullptr;
    }
    keepGlLibrariesLoaded();
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(video->renderer_, &info) == 0) video->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return video;
}

SdlVideo::~SdlVideo()
{
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine::sdl

// The desktop bus library SDL uses for the screen saver keeps a buffer it never frees; a
// sanitized build of the game should not fail on it at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
