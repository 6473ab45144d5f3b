// A shown window on an X display (the test runs under xvfb-run): F11 and Alt+Enter take it to
// full screen and back, and in full screen on a screen of another shape the picture keeps the
// launch shape with black bands that take no touch.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/EventListener.h"
#include "engine/LayerColor.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlVideo.h"
#include "engine/sdl/SdlWindow.h"
#include "sdl/SdlTestSupport.h"

using namespace engine;
using engine::sdl::SdlRenderer;
using engine::sdl::SdlVideo;
using engine::sdl::SdlWindow;

namespace {
class FullscreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SdlVideo::Options o;
        o.width = 600;  // 5:3, the game's own shape
        o.height = 360;
        o.resizable = true;
        o.driver = "x11";
        video = SdlVideo::open(o, log);
        if (!video) GTEST_SKIP() << "no X display (run under xvfb-run)";
        engine::Runtime::Backends backends;
        backends.log = std::make_unique<StderrLog>();
        backends.makeRenderer = [this] { return std::make_unique<SdlRenderer>(video, "", log); };
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{}, std::move(backends));
        runtime->director().setWinSize({1024, 768});
        scene = Scene::create(runtime->context());
        scene->addChild(LayerColor::create(runtime->context(), {255, 255, 255, 255}, {1024, 768}));
        runtime->director().runWithScene(scene);
        auto listener = TouchListener::create();
        listener->onTouchBegan = [this](const Touch& t) {
            touches.push_back(std::to_string(int(t.location.x)) + "," + std::to_string(int(t.location.y)));
            return true;
        };
        runtime->director().events().addListener(listener, scene.get());
        renderer = dynamic_cast<SdlRenderer*>(runtime->renderer());
        renderer->setPictureShape({600, 360});
        window = std::make_unique<SdlWindow>(video, *runtime, app, *renderer);
    }
    // Plays frames, events first, until the output has the given size, then a few more so the
    // window has taken the new size in before anything is drawn and read back. The window
    // manager answers in its own time, slowly on a loaded machine: ten seconds at most.
    void playUntilOutput(Size size)
    {
        const Uint32 start = SDL_GetTicks();
        int settled = 0;
        while (settled < 5 && SDL_GetTicks() - start < 10000) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) window->handleEvent(e);
            window->frame(1.0 / 60);
            settled = output() == size ? settled + 1 : 0;
            SDL_Delay(8);
        }
    }
    Size output() const
    {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(video->renderer(), &w, &h);
        return Size(float(w), float(h));
    }
    void key(SDL_Keycode sym, Uint16 mod)
    {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) window->handleEvent(sdltest::key(type, sym, mod));
    }
    void click(int x, int y)
    {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) window->handleEvent(sdltest::button(type, x, y));
    }

    StderrLog log;
    std::shared_ptr<SdlVideo> video;
    std::unique_ptr<engine::Runtime> runtime;
    Ref<Scene> scene;
    sdltest::RecordingApp app;
    SdlRenderer* renderer = nullptr;
    std::unique_ptr<SdlWindow> window;
    DrawList list;
    std::vector<std::string> touches;
};
}  // namespace

TEST_F(FullscreenTest, F11FillsTheScreenWithTheLaunchShapeBetweenBandsAndAltEnterComesBack)
{
    playUntilOutput({600, 360});
    ASSERT_FALSE(window->fullscreen());
    key(SDLK_F11, KMOD_NONE);
    playUntilOutput({1280, 1024});
    ASSERT_TRUE(window->fullscreen());
    ASSERT_EQ(output(), Size(1280, 1024));
    // 5:3 on 5:4: a 1280 × 768 picture, bands of 128 pixels above and below.
    const auto box = renderer->letterbox();
    EXPECT_EQ(box.y(), 128);
    EXPECT_EQ(box.height(), 768);

    // What the frame drew: the white canvas between black bands.
    runtime->director().buildDrawList(list);
    SDL_Renderer* r = video->renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect picture{box.x(), box.y(), box.width(), box.height()};
    SDL_RenderSetViewport(r, &picture);
    renderer->draw(list, {1024, 768}, box.width(), box.height());
    SDL_RenderSetViewport(r, nullptr);
    auto pixels = renderer->readPixels(1280, 1024);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(engine::sdl::pixelAt(*pixels, 640, 64) & 0xffffff, 0x000000u) << "the upper band";
    EXPECT_EQ(engine::sdl::pixelAt(*pixels, 640, 512) & 0xffffff, 0xffffffu) << "the picture";
    EXPECT_EQ(engine::sdl::pixelAt(*pixels, 640, 960) & 0xffffff, 0x000000u) << "the lower band";

    click(640, 64);   // a band: no touch
    click(640, 512);  // the middle of the picture
    window->frame(1.0 / 60);
    EXPECT_EQ(touches, (std::vector<std::string>{"512,384"}));

    key(SDLK_RETURN, KMOD_LALT);
    playUntilOutput({600, 360});
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(output(), Size(600, 360)) << "the window as it was";
}
