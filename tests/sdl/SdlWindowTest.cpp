/*
 * Feeds hand-made SDL events to an SdlWindow and checks what reaches the game: touches, keys,
 * background calls, frame size and clock. The fixture opens an offscreen video, builds a runtime
 * whose renderer draws to it, runs a scene with a touch listener, and last makes the window that
 * joins them. Tests pass events to handleEvent and read touches and keys after a frame() call,
 * while background calls are read straight after the events. The mapping tests need none of this
 * and call static functions with tables of cases.
 */
#include "engine/sdl/SdlWindow.h"

#include "sdl/SdlTestSupport.h"

using namespace engine;
using namespace sdltest;
using engine::sdl::SdlRenderer;
using engine::sdl::SdlVideo;
using engine::sdl::SdlWindow;

namespace {
// A hidden 256 × 192 window showing a 128 × 96 canvas, and a listener that hears every touch.
class SdlWindowTest : public ::testing::Test {
protected:
    SdlWindowTest()
    {
        SdlVideo::Options o;
        o.width = 256;
        o.height = 192;
        o.hidden = true;
        o.driver = "offscreen";
        // ASSERT macros return from the function and cannot be used in a constructor, so each
        // fixture test checks video on its first line.
        video = SdlVideo::open(o, log);
        engine::Runtime::Backends backends;
        backends.log = std::make_unique<RecordingLog>();
        backends.makeRenderer = [this] { return std::make_unique<SdlRenderer>(video, "", log); };
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{}, std::move(backends));
        // The canvas is half the window on both axes and its y runs upward, so window point (128,
        // 96) is canvas (64, 48) and (64, 48) is (32, 72).
        runtime->director().setWinSize({128, 96});
        scene = Scene::create(runtime->context());
        runtime->director().runWithScene(scene);
        auto listener = TouchListener::create();
        // The comma operator records the touch first, then yields true as the listener's answer.
        listener->onTouchBegan = [this](const Touch& t) { return heard("began", t), true; };
        listener->onTouchMoved = [this](const Touch& t) { heard("moved", t); };
        listener->onTouchEnded = [this](const Touch& t) { heard("ended", t); };
        listener->onTouchCancelled = [this](const Touch& t) { heard("cancelled", t); };
        runtime->director().events().addListener(listener, scene.get());
        // The reference cast throws std::bad_cast if the runtime's renderer is of another type, so
        // a wrong set-up stops here.
        window = std::make_unique<SdlWindow>(video, *runtime, app, dynamic_cast<SdlRenderer&>(*runtime->renderer()));
    }
    void heard(const std::string& phase, const Touch& t)
    {
        // int() drops fractions, so the expected strings hold whole canvas units.
        touches.push_back(phase + " " + std::to_string(int(t.location.x)) + "," + std::to_string(int(t.location.y)));
    }
    static SDL_Event motion(int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event windowEvent(Uint8 what)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    // Members are destroyed in reverse order: the window goes before the app, runtime and video it
    // was built from, and the log, which the renderer was given, goes last.
    RecordingLog log;
    std::shared_ptr<SdlVideo> video;
    std::unique_ptr<engine::Runtime> runtime;
    Ref<Scene> scene;
    RecordingApp app;
    std::unique_ptr<SdlWindow> window;
    std::vector<std::string> touches;
};
}  // namespace

TEST(SdlWindowMapping, WindowPointsScaleToOutputPixels)
{
    struct Case {
        Vec2 window;
        Size windowSize, output;
        Vec2 expected;
    };
    // The factor is output size over window size, taken for each axis: 100 * 1200 / 600 = 200. A
    // window size of zero gives no factor, so that point comes back unchanged.
    const Case cases[] = {
        {{100, 50}, {1200, 720}, {1200, 720}, {100, 50}},
        {{100, 50}, {600, 360}, {1200, 720}, {200, 100}},  // a screen of two pixels a point
        {{10, 10}, {0, 0}, {1200, 720}, {10, 10}},
    };
    for (const auto& c : cases) {
        const Vec2 got = SdlWindow::toOutput(c.window, c.windowSize, c.output);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
    }
}

TEST(SdlWindowMapping, F11AndAltEnterToggleFullScreen)
{
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        bool toggles;
    };
    // Return and keypad Enter count with either Alt key; the last three cases show that neither
    // the key nor the modifier is enough alone.
    const Case cases[] = {{SDLK_F11, KMOD_NONE, true},         {SDLK_RETURN, KMOD_LALT, true},
                          {SDLK_KP_ENTER, KMOD_RALT, true},    {SDLK_RETURN, KMOD_NONE, false},
                          {SDLK_RETURN, KMOD_LCTRL, false},    {SDLK_ESCAPE, KMOD_LALT, false}};
    for (const auto& c : cases) {
        SDL_KeyboardEvent key{};
        key.keysym.sym = c.key;
        key.keysym.mod = c.mod;
        EXPECT_EQ(SdlWindow::isFullscreenToggle(key), c.toggles) << SDL_GetKeyName(c.key) << " mod " << c.mod;
    }
}

TEST(SdlWindowMapping, EscapeAndTheAndroidBackKeyAreTheBackKey)
{
    const std::pair<SDL_Keycode, KeyCode> cases[] = {{SDLK_ESCAPE, KeyCode::Back}, {SDLK_AC_BACK, KeyCode::Back},
                                                     {SDLK_MENU, KeyCode::Menu},   {SDLK_SPACE, KeyCode::Space},
                                                     {SDLK_RETURN, KeyCode::Enter}, {SDLK_a, KeyCode::Other}};
    for (const auto& [key, code] : cases) EXPECT_EQ(SdlWindow::keyFor(key), code) << SDL_GetKeyName(key);
}

TEST(SdlWindowMapping, FrameTimesAreClamped)
{
    // A negative time becomes zero, so the game cannot step backwards; an ordinary one passes
    // through exactly.
    EXPECT_EQ(SdlWindow::clampFrameTime(-0.5), 0.0);
    EXPECT_EQ(SdlWindow::clampFrameTime(1.0 / 60), 1.0 / 60);
    EXPECT_EQ(SdlWindow::clampFrameTime(3.0), SdlWindow::kMaxFrameTime);
}

TEST_F(SdlWindowTest, TheLeftMouseButtonIsTheSingleTouch)
{
    ASSERT_TRUE(video);
    window->handleEvent(motion(10, 10));  // not pressed: no touch
    window->handleEvent(button(SDL_MOUSEBUTTONDOWN, 128, 96));
    // The right button is pressed while the left is held; it must neither begin a second touch nor
    // disturb the first.
    window->handleEvent(button(SDL_MOUSEBUTTONDOWN, 20, 20, SDL_BUTTON_RIGHT));
    window->handleEvent(motion(64, 48));
    window->handleEvent(button(SDL_MOUSEBUTTONUP, 0, 192));
    window->handleEvent(motion(30, 30));
    window->frame(1.0 / 60);
    EXPECT_EQ(touches, (std::vector<std::string>{"began 64,48", "moved 32,72", "ended 0,0"}));
}

TEST_F(SdlWindowTest, InAWindowOfAnotherShapeTouchesMapThroughTheBands)
{
    ASSERT_TRUE(video);
    // The game started on an 8:3 screen: in the 256 × 192 window its picture is 256 × 96,
    // with bands of 48 pixels above and below.
    auto& renderer = dynamic_cast<SdlRenderer&>(*runtime->renderer());
    // The picture takes the full width, so its height is 256 * 300 / 800 = 96, and the remaining
    // 96 pixels are split evenly.
    renderer.setPictureShape({800, 300});
    const engine::sdl::Letterbox box = renderer.letterbox();
    EXPECT_EQ(box.y(), 48);
    EXPECT_EQ(box.height(), 96);
    // A press on a band begins no touch, so the motion and release after it are ignored too,
    // though both are inside the picture.
    window->handleEvent(button(SDL_MOUSEBUTTONDOWN, 128, 20));  // on the upper band
    window->handleEvent(motion(128, 100));
    window->handleEvent(button(SDL_MOUSEBUTTONUP, 128, 100));
    window->handleEvent(button(SDL_MOUSEBUTTONDOWN, 128, 96));  // the middle of the picture
    window->handleEvent(motion(0, 144));                        // the picture's lower left corner
    // A touch begun in the picture still ends outside it, at the nearest edge: row 190 is 142
    // below the picture's top, past its 96, so y is held at 0 instead of -46.
    window->handleEvent(button(SDL_MOUSEBUTTONUP, 64, 190));    // lifted on the lower band
    window->frame(1.0 / 60);
    EXPECT_EQ(touches, (std::vector<std::string>{"began 64,48", "moved 0,0", "ended 32,0"}));
}

TEST_F(SdlWindowTest, TheFullScreenKeysAreNotTheGamesKeys)
{
    ASSERT_TRUE(video);
    std::vector<std::string> keys;
    auto listener = KeyboardListener::create();
    listener->onKeyReleased = [&](KeyCode code) { keys.push_back(code == KeyCode::Enter ? "enter" : "other"); };
    runtime->director().events().addListener(listener, scene.get());
    window->handleEvent(key(SDL_KEYDOWN, SDLK_F11, KMOD_NONE));
    window->handleEvent(key(SDL_KEYUP, SDLK_F11, KMOD_NONE));
    window->handleEvent(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    // This release carries no modifier and looks like the game's own Enter, so the window has to
    // remember that the press was a toggle. Only the plain pair below may add "enter".
    window->handleEvent(key(SDL_KEYUP, SDLK_RETURN, KMOD_NONE));  // Alt came up first
    window->handleEvent(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE));
    window->handleEvent(key(SDL_KEYUP, SDLK_RETURN, KMOD_NONE));
    window->frame(1.0 / 60);
    EXPECT_EQ(keys, (std::vector<std::string>{"enter"}));
}

TEST_F(SdlWindowTest, LosingFocusOrMinimisingIsTheBackground)
{
    ASSERT_TRUE(video);
    window->handleEvent(button(SDL_MOUSEBUTTONDOWN, 128, 96));
    window->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    // Focus loss has already put the app in the background, so minimising adds no second call;
    // restoring and regaining focus likewise give one "foreground". The later minimise shows that
    // it is enough by itself.
    window->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(window->inBackground());
    window->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    window->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    window->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground", "background"}));
    window->frame(1.0 / 60);
    EXPECT_EQ(touches, (std::vector<std::string>{"began 64,48", "cancelled 64,48"})) << "a held touch ends";
}

TEST_F(SdlWindowTest, AStallStepsTheGameByTheClampedTimeOnly)
{
    ASSERT_TRUE(video);
    // The time beyond the limit is dropped, not made up in further steps.
    window->frame(2.5);
    EXPECT_DOUBLE_EQ(runtime->director().clock(), SdlWindow::kMaxFrameTime);
}

TEST_F(SdlWindowTest, ClosingTheWindowEndsTheLoop)
{
    ASSERT_TRUE(video);
    // The result says whether to go on: true for an ordinary event, false for a closed window or
    // SDL_QUIT.
    EXPECT_TRUE(window->handleEvent(windowEvent(SDL_WINDOWEVENT_RESIZED)));
    EXPECT_FALSE(window->handleEvent(windowEvent(SDL_WINDOWEVENT_CLOSE)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(window->handleEvent(quit));
}

TEST_F(SdlWindowTest, AResizedWindowIsTheNewFrameSize)
{
    ASSERT_TRUE(video);
    SDL_Event e = windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    // SDL puts the new width in data1 and the height in data2. The real window keeps its size, so
    // 640 × 300 can come only from these fields.
    e.window.data1 = 640;
    e.window.data2 = 300;
    window->handleEvent(e);
    EXPECT_EQ(runtime->director().frameSize().width, 640);
    EXPECT_EQ(runtime->director().frameSize().height, 300);
    EXPECT_EQ(runtime->director().winSize().width, 128) << "the canvas stays";
}

TEST_F(SdlWindowTest, WorkAfterTheFirstFrameRunsOnceAfterItsPicture)
{
    ASSERT_TRUE(video);
    int runs = 0;
    // Stays at -1 unless the callback runs, so a callback that was never called cannot pass for
    // one run at clock 0.
    double clockThen = -1;
    window->afterFirstFrame([&] {
        ++runs;
        clockThen = runtime->director().clock();
    });
    EXPECT_EQ(runs, 0);
    window->frame(1.0 / 60);
    EXPECT_EQ(runs, 1);
    EXPECT_DOUBLE_EQ(clockThen, 1.0 / 60) << "the first frame has been stepped and drawn";
    window->frame(1.0 / 60);
    EXPECT_EQ(runs, 1);
}
