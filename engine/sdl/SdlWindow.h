#pragma once
// The window's main loop: SDL events become the engine's input and lifecycle calls, real
// frame times (clamped) drive the director, and every frame is drawn stretched to the window.
// The mouse is the single touch; Escape and the Android back key are the back key; losing
// focus or being minimised sends the application to the background.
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

    // A point in window pixels (origin top left) on a canvas stretched over the whole window.
    static Vec2 toCanvas(Vec2 windowPoint, Size window, Size canvas);
    static KeyCode keyFor(SDL_Keycode key);
    static double clampFrameTime(double seconds);

private:
    void stepAndDraw(double seconds);
    void touch(TouchPhase phase, int x, int y);
    void enterBackground();
    void enterForeground();
    void windowEvent(const SDL_WindowEvent& event);
    void pace(Uint64 frameStart);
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
    Vec2 lastPoint_;
    bool background_ = false;
    bool exitAfterFirstFrame_ = false;
    std::function<void()> afterFirstFrame_;
};

}  // namespace engine::sdl
