#pragma once
// What the SDL tests share: a temporary asset folder with pictures the test paints itself,
// a runtime on the offscreen renderer, pixel probes and golden-image comparison.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderer.h"
#include "tests/TempDir.h"

namespace sdltest {

namespace fs = std::filesystem;
using engine::Color4B;
using engine::sdl::SurfacePtr;

inline constexpr const char* kQuicksand = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// Keeps every line, so tests can assert what was reported.
class RecordingLog : public engine::Log {
public:
    void write(engine::LogLevel level, const std::string& text) override { lines.push_back({level, text}); }
    int count(engine::LogLevel level) const
    {
        int n = 0;
        for (const auto& l : lines) n += l.level == level;
        return n;
    }
    bool mentions(const std::string& word) const
    {
        for (const auto& l : lines)
            if (l.text.find(word) != std::string::npos) return true;
        return false;
    }
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
};

using test_support::TempDir;

// An application that does nothing but note its trips to the background and back.
class RecordingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

// Input events as SDL delivers them to the window.
inline SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
inline SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

inline Uint32 pack(Color4B c) { return Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b; }
inline Color4B unpack(Uint32 p) { return {Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24)}; }

// Writes a width × height PNG whose pixel (x, y) (row 0 at the top) is paint(x, y).
inline void writePng(const std::string& path, int width, int height, const std::function<Color4B(int, int)>& paint)
{
    SurfacePtr s = engine::sdl::makeSurface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) engine::sdl::pixelAt(*s, x, y) = pack(paint(x, y));
    ASSERT_EQ(IMG_SavePNG(s.get(), path.c_str()), 0) << IMG_GetError();
}

inline SurfacePtr loadPng(const std::string& path)
{
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// The pixel under a canvas point (origin lower left, y up) of a picture of the canvas.
inline Color4B at(SDL_Surface& s, float canvasX, float canvasY)
{
    const int x = int(canvasX), y = s.h - 1 - int(canvasY);
    return unpack(engine::sdl::pixelAt(s, x, y));
}

inline bool near(Color4B a, Color4B b, int tolerance = 3)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

inline std::string show(Color4B c)
{
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", c.r, c.g, c.b, c.a);
    return text;
}

// The committed golden images: next to this file, or below HEARTSTRINGS_SOURCE when set.
inline std::string goldenPath(const std::string& name)
{
    const char* source = std::getenv("HEARTSTRINGS_SOURCE");
    const fs::path dir = source && *source ? fs::path(source) / "tests/sdl/golden" : fs::path(__FILE__).parent_path() / "golden";
    return (dir / (name + ".png")).string();
}

// Compares with tests/sdl/golden/NAME.png: pixels may differ a little (filtering, rounding)
// and a handful may differ more (edges). Goldens are made by the offscreen OpenGL renderer;
// HEARTSTRINGS_UPDATE_GOLDEN=1 writes them anew (see tests/sdl/golden/README.md).
inline void expectMatchesGolden(SDL_Surface& picture, const std::string& name)
{
    const std::string path = goldenPath(name);
    if (const char* update = std::getenv("HEARTSTRINGS_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_EQ(IMG_SavePNG(&picture, path.c_str()), 0);
        return;
    }
    SurfacePtr golden = loadPng(path);
    ASSERT_TRUE(golden) << "no golden image " << path;
    ASSERT_EQ(golden->w, picture.w);
    ASSERT_EQ(golden->h, picture.h);
    long total = 0;
    int far = 0;
    for (int y = 0; y < picture.h; ++y) {
        for (int x = 0; x < picture.w; ++x) {
            const Color4B a = unpack(engine::sdl::pixelAt(picture, x, y));
            const Color4B b = unpack(engine::sdl::pixelAt(*golden, x, y));
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            total += d;
            far += d > 24;
        }
    }
    const int pixels = picture.w * picture.h;
    EXPECT_LE(double(total) / pixels, 1.0) << name << ": mean difference too large";
    EXPECT_LE(far, pixels / 200) << name << ": too many pixels far from the golden image";
}

// A launch's services with real pixels and real font metrics, on an asset folder.
struct SdlRuntime {
    explicit SdlRuntime(const std::string& assetRoot, engine::Size canvas = {128, 96})
    {
        auto recording = std::make_unique<RecordingLog>();
        log = recording.get();
        engine::Runtime::Backends backends;
        backends.log = std::move(recording);
        backends.text = engine::sdl::makeTtfMeasurer(assetRoot, *log);
        const int w = int(canvas.width), h = int(canvas.height);
        backends.makeRenderer = [assetRoot, w, h, this] { return engine::sdl::makeOffscreenRenderer(assetRoot, w, h, *log); };
        engine::RuntimeOptions options;
        options.assetRoot = assetRoot;
        options.frameSize = canvas;
        runtime = std::make_unique<engine::Runtime>(options, std::move(backends));
        runtime->director().setWinSize(canvas);
        scene = engine::Scene::create(runtime->context());
        runtime->director().runWithScene(scene);
    }
    engine::Context& context() { return runtime->context(); }
    engine::sdl::SdlRenderer& renderer() { return dynamic_cast<engine::sdl::SdlRenderer&>(*runtime->renderer()); }
    // The running scene as a picture of the canvas, transparent where nothing is drawn.
    SurfacePtr picture()
    {
        engine::DrawList list;
        runtime->director().buildDrawList(list);
        const engine::Size s = runtime->director().winSize();
        return renderer().renderToSurface(list, int(s.width), int(s.height));
    }

    RecordingLog* log = nullptr;
    std::unique_ptr<engine::Runtime> runtime;
    engine::Ref<engine::Scene> scene;
};

}  // namespace sdltest
