/*
 * Runs the library loading on one thread, started by the constructor and joined by wait(), which
 * the destructor also calls. Where the macro below is not defined, no thread starts and load() is
 * empty, so the class can be used on every platform.
 */
#include "engine/sdl/GlPreload.h"

#include <cstdlib>
#include <string>

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>
#define HEARTSTRINGS_GL_PRELOAD 1
#endif

namespace engine::sdl {

namespace {
#ifdef HEARTSTRINGS_GL_PRELOAD
bool displayNamed()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as no display.
        if (value && *value) return true;
    }
    return false;
}

// The folder the library was loaded from, with its trailing slash; empty when unknown.
std::string folderOf(void* library)
{
    link_map* map = nullptr;
    if (!library || dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
    const std::string path = map->l_name;
    const auto slash = path.rfind('/');
    // For example, "/usr/lib/libGL.so.1" gives "/usr/lib/"; a name without a slash gives an empty
    // string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
#endif
}  // namespace

GlPreload::GlPreload()
{
#ifdef HEARTSTRINGS_GL_PRELOAD
    if (displayNamed()) thread_ = std::thread(&GlPreload::load);
#endif
}

GlPreload::~GlPreload() { wait(); }

void GlPreload::wait()
{
    // Not joinable when no thread was started or an earlier call has joined it, so repeated calls
    // are harmless.
    if (thread_.joinable()) thread_.join();
}

void GlPreload::load()
{
#ifdef HEARTSTRINGS_GL_PRELOAD
    // Kept loaded, like the libraries the window loads itself (see SdlVideo.cpp).
    constexpr int kFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
    void* gl = dlopen("libGL.so.1", kFlags);
    dlopen("libGLX_mesa.so.0", kFlags);
    const std::string folder = folderOf(gl);
    // The driver is looked for beside the libGL that was really loaded; a failed dlopen here only
    // returns null and is ignored.
    if (!folder.empty()) dlopen((folder + "dri/swrast_dri.so").c_str(), kFlags);
#endif
}

}  // namespace engine::sdl
