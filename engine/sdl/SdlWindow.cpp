#include "engine/sdl/SdlWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "engine/sdl/FramePacer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::sdl {

SdlWindow::SdlWindow(std::shared_ptr<SdlVideo> video, Runtime& runtime, Application& app, SdlRenderer& renderer)
    : video_(std::move(video)), runtime_(runtime), app_(app), renderer_(renderer)
{
    int w = 0, h = 0;
    SDL_GetWindowSize(video_->window(), &w, &h);
    runtime_.director().setFrameSize(Size(float(w), float(h)));
    // A measuring aid for start-up time: with HEARTSTRINGS_EXIT_AFTER_FIRST_FRAME set, the
    // process ends the moment its first picture is presented, so that timing the whole
    // process times start to first frame and not the teardown.
    const char* exitAfterFirst = std::getenv("HEARTSTRINGS_EXIT_AFTER_FIRST_FRAME");
    exitAfterFirstFrame_ = exitAfterFirst && *exitAfterFirst;
}

Vec2 SdlWindow::toOutput(Vec2 p, Size window, Size output)
{
    if (window.width <= 0 || window.height <= 0) return p;
    return {p.x * output.width / window.width, p.y * output.height / window.height};
}

bool SdlWindow::isFullscreenToggle(const SDL_KeyboardEvent& key)
{
    const SDL_Keycode sym = key.keysym.sym;
    return sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}

bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(video_->window()) & SDL_WINDOW_FULLSCREEN) != 0; }

bool SdlWindow::toggleFullscreen()
{
    return SDL_SetWindowFullscreen(video_->window(), fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

KeyCode SdlWindow::keyFor(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_MENU: return KeyCode::Menu;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    default: return KeyCode::Other;
    }
}

namespace {
// A browser has its own full screen on F11, which reshapes the page and so the canvas.
#ifdef __EMSCRIPTEN__
constexpr bool kOwnFullscreenKeys = false;
#else
constexpr bool kOwnFullscreenKeys = true;
#endif
}  // namespace

double SdlWindow::clampFrameTime(double seconds) { return std::clamp(seconds, 0.0, kMaxFrameTime); }

void SdlWindow::touch(TouchPhase phase, int x, int y)
{
    int w = 0, h = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(video_->window(), &w, &h);
    SDL_GetRendererOutputSize(renderer_.sdlRenderer(), &ow, &oh);
    const Vec2 inView{float(x), float(y)};
    const Size output{float(ow), float(oh)};
    const Vec2 inOutput = toOutput(inView, Size(float(w), float(h)), output);
    const Letterbox box = renderer_.letterbox(output);
    Director& director = runtime_.director();
    Vec2 location;
    if (phase == TouchPhase::Began) {
        // A press on a band touches nothing; the button's release is then no touch either.
        auto onPicture = box.toCanvas(inOutput, director.winSize());
        if (!onPicture) {
            pressed_ = false;
            return;
        }
        location = *onPicture;
    } else {
        location = box.toCanvasClamped(inOutput, director.winSize());
    }
    lastPoint_ = inView;
    director.events().queueTouch(phase, location, inView);
}

void SdlWindow::enterBackground()
{
    if (background_) return;
    background_ = true;
    if (pressed_) {
        // The button may come up where we no longer hear it: the touch ends here.
        pressed_ = false;
        touch(TouchPhase::Cancelled, int(lastPoint_.x), int(lastPoint_.y));
    }
    app_.applicationDidEnterBackground();
}

void SdlWindow::enterForeground()
{
    if (!background_) return;
    background_ = false;
    app_.applicationWillEnterForeground();
}

void SdlWindow::windowEvent(const SDL_WindowEvent& e)
{
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        runtime_.director().setFrameSize(Size(float(e.data1), float(e.data2)));
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: enterBackground(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: enterForeground(); break;
    default: break;
    }
}

bool SdlWindow::handleEvent(const SDL_Event& e)
{
    EventDispatcher& events = runtime_.director().events();
    switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
        windowEvent(e.window);
        break;
    case SDL_APP_WILLENTERBACKGROUND: enterBackground(); break;
    case SDL_APP_DIDENTERFOREGROUND: enterForeground(); break;
    case SDL_RENDER_DEVICE_RESET: renderer_.deviceReset(); break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !pressed_) {
            pressed_ = true;
            touch(TouchPhase::Began, e.button.x, e.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (pressed_) touch(TouchPhase::Moved, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
            pressed_ = false;
            touch(TouchPhase::Ended, e.button.x, e.button.y);
        }
        break;
    case SDL_KEYDOWN:
        if (kOwnFullscreenKeys && isFullscreenToggle(e.key)) {
            // Its release is swallowed too, even when Alt comes up first.
            if (!e.key.repeat) toggleFullscreen();
            toggleKeyDown_ = e.key.keysym.sym;
        } else if (!e.key.repeat) {
            events.queueKey(keyFor(e.key.keysym.sym), true);
        }
        break;
    case SDL_KEYUP:
        if (e.key.keysym.sym == toggleKeyDown_)
            toggleKeyDown_ = SDLK_UNKNOWN;
        else
            events.queueKey(keyFor(e.key.keysym.sym), false);
        break;
    default: break;
    }
    return true;
}

void SdlWindow::frame(double seconds)
{
    stepAndDraw(seconds);
    // Run after the first frame even when it drew nothing (a window opened minimised).
    if (afterFirstFrame_) std::exchange(afterFirstFrame_, nullptr)();
}

void SdlWindow::stepAndDraw(double seconds)
{
    Director& director = runtime_.director();
    runtime_.frame(clampFrameTime(seconds));
    if (director.hasEnded()) return;
    if (SDL_GetWindowFlags(video_->window()) & SDL_WINDOW_MINIMIZED) return;
    director.buildDrawList(list_);
    renderer_.setCanvasSize(director.winSize());
    renderer_.present(list_);
    if (exitAfterFirstFrame_) std::_Exit(0);
}

double SdlWindow::seconds() const
{
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

#ifdef __EMSCRIPTEN__
int SdlWindow::run()
{
    // The store's file lives in the page's in-memory file system; what a frame flushed is
    // copied to the browser's persistent storage once that frame is done.
    Store& store = runtime_.store();
    store.onFlush = [this, traced = std::move(store.onFlush)] {
        if (traced) traced();
        storeWritten_ = true;
    };
    lastCounter_ = SDL_GetPerformanceCounter();
    // Never returns: the browser calls browserFrame once a display frame from now on, and
    // everything on this stack stays where it is.
    emscripten_set_main_loop_arg(&SdlWindow::browserFrame, this, 0, true);
    return runtime_.director().exitStatus();
}

void SdlWindow::browserFrame(void* window)
{
    auto& self = *static_cast<SdlWindow*>(window);
    Director& director = self.runtime_.director();
    SDL_Event e;
    bool open = true;
    while (open && SDL_PollEvent(&e)) open = self.handleEvent(e);
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = double(now - self.lastCounter_) / double(SDL_GetPerformanceFrequency());
    self.lastCounter_ = now;
    if (open) self.frame(dt);
    if (self.storeWritten_) {
        self.storeWritten_ = false;
        EM_ASM({ FS.syncfs(false, function(err) { if (err) console.error("heartstrings: cannot keep the store: " + err); }); });
    }
    if (!open || director.hasEnded()) {
        emscripten_cancel_main_loop();
        // The page stops the sound and shows its end; without that hook it would stand still.
        EM_ASM({ if (Module.onGameEnd) Module.onGameEnd($0); }, director.exitStatus());
    }
}
#else
int SdlWindow::run()
{
    Director& director = runtime_.director();
    SDL_DisplayMode mode{};
    const double refresh = SDL_GetWindowDisplayMode(video_->window(), &mode) == 0 && mode.refresh_rate > 0
                               ? 1.0 / mode.refresh_rate
                               : 0.0;
    FramePacer pacer(director.animationInterval(), refresh, video_->hasVsync());
    double last = seconds();
    double dt = director.animationInterval();
    while (!director.hasEnded()) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (!handleEvent(e)) return director.exitStatus();
        frame(dt);
        const bool shown = !(SDL_GetWindowFlags(video_->window()) & SDL_WINDOW_MINIMIZED);
        const double rest = pacer.afterFrame(seconds(), shown);
        // The kernel's timers wake within a fraction of a millisecond, unlike SDL_Delay's
        // whole milliseconds, which would run the loop at 61 frames a second.
        if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
        const double now = seconds();
        dt = now - last;
        last = now;
    }
    return director.exitStatus();
}
#endif

}  // namespace engine::sdl
