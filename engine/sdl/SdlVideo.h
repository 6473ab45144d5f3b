#pragma once
// One SDL window with its renderer. The video subsystem stays up while any exists; a window
// and the renderers drawing into it share it, so whichever goes last closes it.
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/Application.h"
#include "engine/Log.h"

namespace engine::sdl {

class SdlVideo {
public:
    struct Options {
        std::string title = "Heartstrings";
        int width = 1024;
        int height = 768;
        bool hidden = false;  // a frame nobody sees: offscreen pictures
        bool resizable = false;
        bool vsync = false;
        // Draw at the screen's own pixels where it has more than the window's size says (a
        // phone's browser at a device pixel ratio of 3); input stays in window units.
        bool highDpi = false;
        // Video driver to start when video is not up yet ("offscreen"); empty takes SDL's choice.
        std::string driver;
        ContextAttributes attributes;
    };

    // Null, after an error line, when the window or a hardware-style renderer cannot be made.
    static std::shared_ptr<SdlVideo> open(const Options& options, Log& log);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    const std::string& rendererName() const { return rendererName_; }
    bool hasVsync() const { return vsync_; }

private:
    SdlVideo() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    bool vsync_ = false;
    bool videoUp_ = false;
};

}  // namespace engine::sdl
