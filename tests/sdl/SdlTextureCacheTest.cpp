/*
 * Checks when the cache loads, keeps and drops the textures behind images and label texts. Most
 * tests record quads in a DrawList, let the renderer of an SdlRuntime draw it, then read the
 * cache's counters or single pixels of the result. Lifetimes are counted in frames, so the tests
 * that need one to run out repeat frames rather than wait.
 */
#include "engine/sdl/SdlTextureCache.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "sdl/SdlTestSupport.h"

using namespace engine;
using namespace sdltest;
using engine::sdl::SdlRenderer;
using engine::sdl::SdlTextureCache;

namespace {
class SdlTextureCacheTest : public ::testing::Test {
protected:
    SdlTextureCacheTest()
    {
        // Opaque white lets a test tell by alpha alone whether the image was drawn: 255 where it
        // was, 0 where nothing was.
        writePng(dir.file("dot.png"), 4, 4, [](int, int) { return Color4B{255, 255, 255, 255}; });
        fs::copy_file(kQuicksand, dir.file("ARLRDBD.ttf"));
    }
    TempDir dir;
};

// The quad covers x to x + 10 and 0 to 10, so pixel (5, 5) lies inside one placed at 0 and (25, 5)
// inside one placed at 20.
void quad(DrawList& list, const TextureSource& source, float x, Color4B c = {255, 255, 255, 255})
{
    const Vertex v[4] = {{x, 0, 0, 1, c}, {x + 10, 0, 1, 1, c}, {x, 10, 0, 0, c}, {x + 10, 10, 1, 0, c}};
    list.addQuad(source, BlendFunc::alpha(), 0, v);
}

TextureSource image(SdlRuntime& rt, const std::string& name)
{
    return TextureSource::of(rt.context().images().info(name));
}
}  // namespace

TEST_F(SdlTextureCacheTest, AnImageIsLoadedOnceAndSharedByEveryCommand)
{
    SdlRuntime rt(dir.path());
    DrawList list;
    quad(list, image(rt, "dot.png"), 0);
    // A plain quad between the two image quads keeps them in separate commands; with fewer than
    // three commands, sharing between them would not be tested.
    quad(list, {}, 20);
    quad(list, image(rt, "dot.png"), 40);
    ASSERT_EQ(list.commands().size(), 3u);
    rt.renderer().renderToSurface(list, 64, 16);
    rt.renderer().renderToSurface(list, 64, 16);
    EXPECT_EQ(rt.renderer().textures().imageCount(), 1u);
}

TEST_F(SdlTextureCacheTest, UnusedImagesAreReleasedAfterTheirLifetime)
{
    SdlRuntime rt(dir.path());
    auto& textures = rt.renderer().textures();
    DrawList used, empty;
    quad(used, image(rt, "dot.png"), 0);
    rt.renderer().renderToSurface(used, 16, 16);  // the frame that uses it
    // Starting at 1 leaves the last step out: for a lifetime of 3 this ends two frames and the
    // image stays, then the single call below releases it.
    for (std::uint64_t i = 1; i < SdlTextureCache::kImageLifetime; ++i) textures.endFrame();
    EXPECT_EQ(textures.imageCount(), 1u) << "still within its lifetime";
    textures.endFrame();
    EXPECT_EQ(textures.imageCount(), 0u);
    auto picture = rt.renderer().renderToSurface(used, 16, 16);
    EXPECT_EQ(at(*picture, 5, 5).a, 255) << "loaded again when needed";
}

TEST_F(SdlTextureCacheTest, ALabelIsPaintedAgainOnlyWhenItChanges)
{
    SdlRuntime rt(dir.path());
    auto label = Label::createWithTTF(rt.context(), "Hi", "ARLRDBD.ttf", 20);
    label->setPosition(64, 48);
    rt.scene->addChild(label);
    auto& textures = rt.renderer().textures();
    for (int i = 0; i < 3; ++i) rt.picture();
    EXPECT_EQ(textures.textPaints(), 1u);
    label->setString("Hi there");
    rt.picture();
    rt.picture();
    EXPECT_EQ(textures.textPaints(), 2u);
    // Runs one frame more than the lifetime, so "Hi", unused since the change, runs out while the
    // current text is drawn in each frame.
    for (std::uint64_t i = 0; i <= SdlTextureCache::kTextLifetime; ++i) rt.picture();
    EXPECT_EQ(textures.textCount(), 1u) << "the old text is released, the shown one kept";
}

TEST_F(SdlTextureCacheTest, AMissingImageIsReportedOnceAndDrawsNothing)
{
    SdlRuntime rt(dir.path());
    DrawList list;
    quad(list, image(rt, "missing.png"), 0, {0, 0, 255, 255});
    quad(list, {}, 20, {0, 255, 0, 255});
    auto first = rt.renderer().renderToSurface(list, 32, 16);
    // The second pass would log the file again if the failed load were not remembered.
    auto second = rt.renderer().renderToSurface(list, 32, 16);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(at(*second, 5, 5).a, 0) << "not drawn as a plain quad";
    EXPECT_TRUE(near(at(*second, 25, 5), {0, 255, 0, 255}));
    int reports = 0;
    for (const auto& line : rt.log->lines) reports += line.text.find("missing.png") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST(SdlTextureCachePremultiply, ScalesColourByAlpha)
{
    auto s = engine::sdl::makeSurface(3, 1);
    // Each channel becomes channel * alpha / 255: 128 * 128 / 255 is about 64.25, stored as 64.
    // Alpha 255 leaves a pixel as it is; alpha 0 clears its colour.
    engine::sdl::pixelAt(*s, 0, 0) = pack({255, 128, 0, 128});
    engine::sdl::pixelAt(*s, 1, 0) = pack({10, 20, 30, 255});
    engine::sdl::pixelAt(*s, 2, 0) = pack({200, 200, 200, 0});
    SdlTextureCache::premultiply(*s);
    EXPECT_EQ(unpack(engine::sdl::pixelAt(*s, 0, 0)), (Color4B{128, 64, 0, 128}));
    EXPECT_EQ(unpack(engine::sdl::pixelAt(*s, 1, 0)), (Color4B{10, 20, 30, 255}));
    EXPECT_EQ(unpack(engine::sdl::pixelAt(*s, 2, 0)), (Color4B{0, 0, 0, 0}));
}

TEST_F(SdlTextureCacheTest, AMissingFontIsOneErrorLineWhetherMeasuredOrPainted)
{
    SdlRuntime rt(dir.path());
    auto label = Label::createWithTTF(rt.context(), "Hello", "gone.ttf", 20);
    label->setPosition(64, 48);
    rt.scene->addChild(label);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(rt.picture());
    // A new string is measured and painted afresh, so forgetting the failed font would show here
    // as a second error line.
    label->setString("Hello again");
    ASSERT_TRUE(rt.picture());
    EXPECT_EQ(rt.log->count(LogLevel::Error), 1);
    EXPECT_TRUE(rt.log->mentions("gone.ttf"));
}

TEST_F(SdlTextureCacheTest, AfterADeviceResetTexturesAreMadeAgain)
{
    SdlRuntime rt(dir.path());
    DrawList list;
    quad(list, image(rt, "dot.png"), 0);
    ASSERT_TRUE(rt.renderer().renderToSurface(list, 16, 16));
    rt.renderer().deviceReset();
    EXPECT_EQ(rt.renderer().textures().imageCount(), 0u);
    // Draws the list recorded before the reset, so its source must lead back to the image although
    // the texture is gone.
    auto picture = rt.renderer().renderToSurface(list, 16, 16);
    ASSERT_TRUE(picture);
    EXPECT_EQ(at(*picture, 5, 5).a, 255);
    EXPECT_EQ(rt.renderer().textures().imageCount(), 1u);
}

TEST_F(SdlTextureCacheTest, APreparedImageIsDecodedAheadAndUploadedBetweenFrames)
{
    SdlRuntime rt(dir.path());
    auto& textures = rt.renderer().textures();
    // The loop below calls uploadPrepared until nothing is pending, because a single call may come
    // before the decoding is done.
    textures.prepare(rt.context().images().info("dot.png"));
    EXPECT_EQ(textures.imageCount(), 0u) << "nothing is uploaded before a frame ends";
    while (textures.preparing() > 0) textures.uploadPrepared(1.0);
    EXPECT_EQ(textures.imageCount(), 1u);
    DrawList list;
    quad(list, image(rt, "dot.png"), 0);
    auto picture = rt.renderer().renderToSurface(list, 16, 16);
    EXPECT_EQ(at(*picture, 5, 5).a, 255);
    EXPECT_EQ(textures.loadsInFrame(), 0u) << "drawn from what was prepared";
}

TEST_F(SdlTextureCacheTest, AWindowFrameWaitingForItsPicturesShowsTheOneBeforeAgain)
{
    writePng(dir.file("late.png"), 8, 8, [](int, int) { return Color4B{255, 0, 0, 255}; });
    SdlRuntime rt(dir.path());
    auto& renderer = rt.renderer();
    DrawList before, after;
    quad(before, {}, 0);
    quad(after, image(rt, "late.png"), 0);
    renderer.present(before);
    renderer.present(after);  // its picture has only just been asked for
    EXPECT_EQ(renderer.heldFrames(), 1);
    // The bound lets the test fail instead of hanging if the picture never arrives.
    for (int i = 0; i < 2 * SdlRenderer::kMostHeldFrames && renderer.textures().imageCount() == 0; ++i) renderer.present(after);
    const long held = renderer.heldFrames();
    renderer.present(after);
    EXPECT_EQ(renderer.heldFrames(), held) << "shown once its picture is there";
    EXPECT_LE(held, SdlRenderer::kMostHeldFrames);
}

