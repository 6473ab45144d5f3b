#pragma once
// The window's main loop: SDL events become the engine's input and lifecycle calls, real
// frame times (clamped) drive the director, and every frame is drawn into the renderer's
// letterbox (the launch shape, with bands). The mouse is the single touch, mapped through
// the bands; Escape and the Android back key are the back key; F11 and Alt+Enter toggle full
// screen; losing focus or being minimised sends the application to the background.
#include <functional>
#include <memory>

#include <SDL.h>

#include "engine/Application.h"
#include "engine/DrawList.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlVideo.h"

namespace engine::sdl {

class SdlWindow {
public:
    // The longest time slice one frame may step: a stall never jumps an animation past its end.
    static constexpr double kMaxFrameTime = 1.0 / 20.0;

    SdlWindow(std::shared_ptr<SdlVideo> video, Runtime& runtime, Application& app, SdlRenderer& renderer);

    // Plays until the window closes or the director ends; returns the director's exit status.
    int run();
    // Turns one SDL event into input or a lifecycle call; false when the window closes.
    bool handleEvent(const SDL_Event& event);
    // Steps the game by a real frame time (clamped), then draws the frame.
    void frame(double seconds);
    bool inBackground() const { return background_; }
    // Work that waits until the first picture has been shown, done once right after it.
    void afterFirstFrame(std::function<void()> work) { afterFirstFrame_ = std::move(work); }

    // A point in window coordinates (origin top left) in the renderer's output pixels, which
    // differ from them on a high-density screen.
    static Vec2 toOutput(Vec2 windowPoint, Size window, Size output);
    static KeyCode keyFor(SDL_Keycode key);
    // F11, or Enter with Alt held: the full-screen toggle, not a key for the game.
    static bool isFullscreenToggle(const SDL_KeyboardEvent& key);
    // Between full screen (on the desktop's own mode) and the window; false if SDL refused.
    bool toggleFullscreen();
    bool fullscreen() const;
    static double clampFrameTime(double seconds);

private:
    void stepAndDraw(double seconds);
    void touch(TouchPhase phase, int x, int y);
    void enterBackground();
    void enterForeground();
    void windowEvent(const SDL_WindowEvent& event);
    double seconds() const;
#ifdef __EMSCRIPTEN__
    // One frame handed to us by the browser, which owns the loop in a page.
    static void browserFrame(void* window);
    Uint64 lastCounter_ = 0;
    bool storeWritten_ = false;
#endif

    std::shared_ptr<SdlVideo> video_;
    Runtime& runtime_;
    Application& app_;
    SdlRenderer& renderer_;
    DrawList list_;
    bool pressed_ = false;
    SDL_Keycode toggleKeyDown_ = SDLK_UNKNOWN;
    Vec2 lastPoint_;
    bool background_ = false;
    bool exitAfterFirstFrame_ = false;
    std::function<void()> afterFirstFrame_;
};

}  // namespace engine::sdl
