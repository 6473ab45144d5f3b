/*
 * Renders small scenes or hand-built draw lists offscreen and checks the pixels, by probing single
 * points or by comparing with a stored golden image. The fixture paints two PNGs into a temporary
 * folder, and the tests then build their own SdlRuntime on it, so scenes and textures don't carry
 * over from one test to the next. Scene tests go through rt.picture(), which turns the running
 * scene into a DrawList and renders it at the canvas size of 128 × 96. Others pass a list straight
 * to the renderer. Canvas probes count y upwards through at(), while PNG rows count from the top.
 */
#include "engine/sdl/SdlRenderer.h"

#include <cstring>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "sdl/SdlTestSupport.h"

using namespace engine;
using namespace sdltest;

namespace {
// Any two of these differ by 255 in at least one channel, so near() with its default tolerance of
// 3 can't take one for another.
const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// 32 × 16: red top left, green top right, blue bottom left, white bottom right.
void writeQuadrants(const TempDir& dir)
{
    writePng(dir.file("quad.png"), 32, 16, [](int x, int y) {
        if (y < 8) return x < 16 ? kRed : kGreen;
        return x < 16 ? kBlue : kWhite;
    });
    // Plain white leaves the tint unchanged when multiplied, so a test can read the sprite's
    // colour directly from the picture.
    writePng(dir.file("white.png"), 8, 8, [](int, int) { return kWhite; });
}

class SdlRendererTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so dir already exists here. Test locals, the
    // runtime among them, are gone before the fixture deletes the folder.
    SdlRendererTest() { writeQuadrants(dir); }
    TempDir dir;
};

// Puts the sprite under the given parent, or under the running scene when parent is null; the
// position is relative to that node. The draw list is built when the picture is taken, so setters
// called on the returned sprite still take effect.
Ref<Sprite> addSprite(SdlRuntime& rt, const std::string& image, Vec2 at, Node* parent = nullptr)
{
    auto sprite = Sprite::create(rt.context(), image);
    sprite->setPosition(at);
    (parent ? parent : rt.scene.get())->addChild(sprite);
    return sprite;
}
}  // namespace

struct OrientationCase {
    const char* name;
    bool flipX, flipY;
    // In degrees, positive clockwise.
    float rotation;
    Vec2 probe;  // from the sprite's centre, in canvas units
    Color4B expected;
};

TEST_F(SdlRendererTest, SpriteAppearsUprightFlippedAndTurnedClockwise)
{
    // A clockwise quarter turn maps an offset (x, y) to (y, -x). The red quadrant's centre (-8, 4)
    // therefore lands on (4, 8), and the blue one's (-8, -4) on (-4, 8).
    const OrientationCase cases[] = {
        {"upright top left", false, false, 0, {-8, 4}, kRed},
        {"upright bottom right", false, false, 0, {8, -4}, kWhite},
        {"flipped x", true, false, 0, {-8, 4}, kGreen},
        {"flipped y", false, true, 0, {-8, 4}, kBlue},
        {"half turn", false, false, 180, {-8, 4}, kWhite},
        {"quarter turn clockwise", false, false, 90, {4, 8}, kRed},
        {"quarter turn, bottom left goes top left", false, false, 90, {-4, 8}, kBlue},
    };
    for (const auto& c : cases) {
        // A new runtime for each case keeps the previous case's sprite out of the picture.
        SdlRuntime rt(dir.path());
        auto sprite = addSprite(rt, "quad.png", {64, 48});
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setRotation(c.rotation);
        auto picture = rt.picture();
        ASSERT_TRUE(picture);
        // For the first case this is canvas point (56, 52), which at() reads from row 96 - 1 - 52
        // = 43. The sprite fills rows 40 to 55, so that is in its upper half.
        const Color4B got = at(*picture, 64 + c.probe.x, 48 + c.probe.y);
        EXPECT_TRUE(near(got, c.expected)) << c.name << ": " << show(got);
    }
}

TEST_F(SdlRendererTest, TintAndOpacityGiveStraightAlphaInTheCapture)
{
    SdlRuntime rt(dir.path());
    auto sprite = addSprite(rt, "white.png", {64, 48});
    sprite->setScale(4);
    sprite->setColor({255, 128, 0});
    sprite->setOpacity(128);
    auto picture = rt.picture();
    ASSERT_TRUE(picture);
    // The capture has to undo premultiplication: left premultiplied, this pixel would read about
    // (128, 64, 0, 128). The tolerance of 2 absorbs the rounding of going there and back in 8
    // bits.
    EXPECT_TRUE(near(at(*picture, 64, 48), {255, 128, 0, 128}, 2)) << show(at(*picture, 64, 48));
    // The scaled sprite covers x 48 to 80 and y 32 to 64, so this corner shows that the picture
    // starts out transparent.
    EXPECT_EQ(at(*picture, 5, 5).a, 0);
}

// Combines the transforms and colour settings in one picture, because mistakes in the order of
// parent and child transforms don't show when they are tested singly.
TEST_F(SdlRendererTest, RotatedSkewedFlippedTintedTranslucentSpriteInAParent)
{
    SdlRuntime rt(dir.path());
    rt.scene->addChild(LayerColor::create(rt.context(), {40, 40, 60, 255}));
    auto parent = Node::create(rt.context());
    parent->setPosition(64, 48);
    parent->setRotation(20);
    parent->setScale(1.5f);
    rt.scene->addChild(parent);
    auto sprite = addSprite(rt, "quad.png", {6, -4}, parent.get());
    // Two different angles shear the sprite instead of merely turning it.
    sprite->setRotationSkew(10, 35);
    sprite->setFlippedX(true);
    sprite->setColor({200, 255, 160});
    sprite->setOpacity(180);
    auto picture = rt.picture();
    ASSERT_TRUE(picture);
    // A bare corner of the background is probed by itself, since the golden comparison tolerates
    // small differences.
    EXPECT_TRUE(near(at(*picture, 2, 2), {40, 40, 60, 255}));
    expectMatchesGolden(*picture, "sprite_in_parent");
}

TEST_F(SdlRendererTest, ColourLayerAtHalfOpacityBlendsOverWhatIsBehind)
{
    SdlRuntime rt(dir.path());
    rt.scene->addChild(LayerColor::create(rt.context(), {255, 0, 0, 255}));
    auto layer = LayerColor::create(rt.context(), {0, 0, 255, 128}, {64, 48});
    layer->setPosition(32, 24);
    rt.scene->addChild(layer);
    auto picture = rt.picture();
    ASSERT_TRUE(picture);
    // Blue at alpha 128 over opaque red: red keeps 255 × (1 - 128/255) = 127 and blue gains 128,
    // while the result stays opaque.
    EXPECT_TRUE(near(at(*picture, 64, 48), {127, 0, 128, 255}, 2)) << show(at(*picture, 64, 48));
    // The layer spans x 32 to 96 and y 24 to 72. This probe is just inside its lower left corner;
    // the next two are just beyond its left and top edges.
    EXPECT_TRUE(near(at(*picture, 33, 25), {127, 0, 128, 255}, 2));
    EXPECT_TRUE(near(at(*picture, 31, 48), kRed));
    EXPECT_TRUE(near(at(*picture, 64, 73), kRed));
    expectMatchesGolden(*picture, "layer_half_opacity");
}

TEST_F(SdlRendererTest, LabelWithOutlineShadowAndShrinkToFit)
{
    // The label names its font relative to the asset folder, so the font is copied there first.
    // copy_file throws if the system font isn't installed, which fails the test.
    fs::copy_file(kQuicksand, dir.file("font.ttf"));
    SdlRuntime rt(dir.path());
    rt.scene->addChild(LayerColor::create(rt.context(), {230, 230, 255, 255}));
    auto label = Label::createWithTTF(rt.context(), "Don\u2019t \u2013 wait\u2026", "font.ttf", 40, {110, 40},
                                      HAlign::Center, VAlign::Center);
    label->setOverflow(Overflow::Shrink);
    label->setTextColor({255, 200, 40, 255});
    label->enableOutline({120, 20, 60, 255}, 2);
    label->enableShadow({0, 0, 0, 160}, {3, -3});
    label->setPosition(64, 48);
    rt.scene->addChild(label);
    // The two bounds show that shrinking happened and that it stopped well before the text became
    // tiny.
    EXPECT_LT(label->renderedFontSize(), 40) << "shrunk to fit the box";
    EXPECT_GT(label->renderedFontSize(), 8);
    auto picture = rt.picture();
    ASSERT_TRUE(picture);
    expectMatchesGolden(*picture, "label_outline_shadow");
}

TEST_F(SdlRendererTest, RadialProgressAtAQuarterHalfAndThreeQuarters)
{
    SdlRuntime rt(dir.path());
    rt.scene->addChild(LayerColor::create(rt.context(), {20, 20, 20, 255}));
    const float percents[] = {25, 50, 75};
    for (int i = 0; i < 3; ++i) {
        auto timer = ProgressTimer::create(rt.context(), Sprite::create(rt.context(), "quad.png"));
        timer->setScale(1.1f, 2.2f);  // 35 × 35
        // The centres are x = 24, 64 and 104. At 35.2 units wide the timers leave about 5 units
        // between them and stay inside the 128-unit canvas.
        timer->setPosition(float(24 + 40 * i), 48);
        timer->setPercentage(percents[i]);
        rt.scene->addChild(timer);
    }
    auto picture = rt.picture();
    ASSERT_TRUE(picture);
    expectMatchesGolden(*picture, "radial_progress");
}

TEST_F(SdlRendererTest, AdditiveBlendAddsColour)
{
    SdlRuntime rt(dir.path());
    rt.scene->addChild(LayerColor::create(rt.context(), {255, 0, 0, 255}));
    auto sprite = addSprite(rt, "white.png", {64, 48});
    sprite->setScale(4);
    sprite->setColor({0, 0, 255});
    sprite->setBlendFunc(BlendFunc::additive());
    auto picture = rt.picture();
    ASSERT_TRUE(picture);
    // Ordinary alpha blending would give pure blue here, so the surviving red is what proves the
    // addition.
    EXPECT_TRUE(near(at(*picture, 64, 48), {255, 0, 255, 255})) << show(at(*picture, 64, 48));
}

TEST_F(SdlRendererTest, BlendFunctionsOfPropertyListsCombineAsTheirFactorsSay)
{
    // Textures and vertex colours are premultiplied, so a source factor of one and of the
    // source alpha mean the same thing.
    using F = BlendFactor;
    struct Case {
        const char* name;
        BlendFunc blend;
        Color4B expected;
    };
    const Color4B behind{100, 150, 200, 255}, colour{200, 100, 50, 128};
    // The colour premultiplies to about (100, 50, 25, 128). For "alpha", red is 100 + 100 ×
    // 127/255 = 150. For "multiply", red is 100 × 100/255 = 39 at alpha 128, which the capture
    // turns back into straight alpha: 39 × 255/128 = 78. For "screen", red is 100 + 100 × (1 -
    // 100/255) = 161.
    const Case cases[] = {
        {"alpha", {F::SrcAlpha, F::OneMinusSrcAlpha}, {150, 125, 125, 255}},
        {"additive", {F::SrcAlpha, F::One}, {200, 200, 225, 255}},
        {"premultiplied alpha", {F::One, F::OneMinusSrcAlpha}, {150, 125, 125, 255}},
        {"premultiplied additive", {F::One, F::One}, {200, 200, 225, 255}},
        {"multiply (alpha multiplies too)", {F::DstColor, F::Zero}, {78, 58, 40, 128}},
        {"screen", {F::One, F::OneMinusSrcColor}, {161, 171, 205, 255}},
    };
    SdlRuntime rt(dir.path());
    for (const auto& c : cases) {
        DrawList list;
        auto quad = [&](Color4B col, BlendFunc blend) {
            // Corners run lower left, lower right, upper left, upper right. Texture coordinates
            // stay zero because the empty source below means an untextured quad.
            const Vertex v[4] = {{0, 0, 0, 0, col}, {16, 0, 0, 0, col}, {0, 16, 0, 0, col}, {16, 16, 0, 0, col}};
            list.addQuad({}, blend, 0, v);
        };
        // The opaque backdrop fills the whole 16 × 16 target, so the second quad has a known
        // destination colour to blend with.
        quad(behind, BlendFunc::alpha());
        quad(colour, c.blend);
        auto picture = rt.renderer().renderToSurface(list, 16, 16);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(near(at(*picture, 8, 8), c.expected, 2)) << c.name << ": " << show(at(*picture, 8, 8));
    }
}

TEST_F(SdlRendererTest, RadialProgressCoversQuadrantsClockwiseFromTwelve)
{
    struct Case {
        float percent;
        // Listed clockwise from twelve o'clock, so a further 25 percent turns one more of them
        // true.
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    const Case cases[] = {{25, true, false, false, false}, {50, true, true, false, false},
                          {75, true, true, true, false}, {100, true, true, true, true}};
    for (const auto& c : cases) {
        SdlRuntime rt(dir.path());
        auto timer = ProgressTimer::create(rt.context(), Sprite::create(rt.context(), "white.png"));
        timer->setScale(8);  // 64 × 64 around (64, 48)
        timer->setPosition(64, 48);
        timer->setPercentage(c.percent);
        rt.scene->addChild(timer);
        auto picture = rt.picture();
        ASSERT_TRUE(picture);
        // The sprite is opaque white, so alpha alone tells covered from empty. The probes sit in
        // the middle of the quadrants, far from the edges of the sweep, where smoothing could blur
        // the answer.
        auto covered = [&](float dx, float dy) { return at(*picture, 64 + dx, 48 + dy).a > 200; };
        EXPECT_EQ(covered(16, 16), c.topRight) << c.percent;
        EXPECT_EQ(covered(16, -16), c.bottomRight) << c.percent;
        EXPECT_EQ(covered(-16, -16), c.bottomLeft) << c.percent;
        EXPECT_EQ(covered(-16, 16), c.topLeft) << c.percent;
        // The sprite ends at x = 96, 8 units short of this probe.
        EXPECT_EQ(at(*picture, 64 + 40, 48).a, 0) << "nothing outside the sprite";
    }
}

TEST_F(SdlRendererTest, CaptureRoundTripKeepsSizeAlphaAndUprightness)
{
    SdlRuntime rt(dir.path());
    // This node isn't added to the scene; visitNode() draws it directly into the target between
    // begin() and end().
    auto content = Node::create(rt.context());
    auto top = LayerColor::create(rt.context(), {0, 255, 0, 255}, {100, 20});
    top->setPosition(0, 40);
    content->addChild(top);
    auto middle = LayerColor::create(rt.context(), {0, 0, 255, 128}, {100, 20});
    middle->setPosition(0, 20);
    content->addChild(middle);
    auto target = RenderTexture::create(rt.context(), 100, 60);
    target->begin();
    target->visitNode(*content);
    target->end();
    const std::string path = dir.file("capture.png");
    ASSERT_TRUE(target->saveToFile(path));

    auto saved = loadPng(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->w, 100);
    EXPECT_EQ(saved->h, 60);
    // Row 0 is the top of the picture: the green band.
    EXPECT_TRUE(near(unpack(engine::sdl::pixelAt(*saved, 50, 5)), kGreen));
    // Row 30 lies in the half-transparent band, canvas y 20 to 40. Blue must come back as 255, not
    // as the premultiplied 128. Row 55 below it falls in the strip left empty.
    EXPECT_TRUE(near(unpack(engine::sdl::pixelAt(*saved, 50, 30)), {0, 0, 255, 128}, 2));
    EXPECT_EQ(unpack(engine::sdl::pixelAt(*saved, 50, 55)).a, 0);
}

TEST_F(SdlRendererTest, SameListGivesTheSamePixels)
{
    SdlRuntime rt(dir.path());
    for (int i = 0; i < 20; ++i) {
        // The sprites overlap and are translucent, so a change in drawing order would alter the
        // pixels too. The last opacity is 100 + 7 × 19 = 233, which still fits in 8 bits.
        auto sprite = addSprite(rt, i % 2 ? "quad.png" : "white.png", {float(10 + 5 * i), float(20 + 3 * i)});
        sprite->setRotation(float(17 * i));
        sprite->setOpacity(std::uint8_t(100 + 7 * i));
    }
    auto first = rt.picture();
    auto second = rt.picture();
    // The list refers to images by name, so a second renderer on the same asset folder can draw a
    // list built by the first runtime.
    SdlRuntime other(dir.path());
    DrawList list;
    rt.runtime->director().buildDrawList(list);
    auto third = other.renderer().renderToSurface(list, 128, 96);
    ASSERT_TRUE(first && second && third);
    // The pictures share one size, 128 × 96, so one byte count serves both comparisons. Unlike the
    // golden check, these allow no difference at all.
    const std::size_t bytes = std::size_t(first->pitch) * first->h;
    EXPECT_EQ(std::memcmp(first->pixels, second->pixels, bytes), 0);
    EXPECT_EQ(std::memcmp(first->pixels, third->pixels, bytes), 0);
}

TEST_F(SdlRendererTest, CanvasIsStretchedOverTheTargetInBothDirections)
{
    SdlRuntime rt(dir.path());
    auto& renderer = rt.renderer();
    // A 64 × 96 canvas on a 128 × 96 target: x doubles, y stays; y still runs upwards.
    DrawList list;
    const Color4B c = kBlue;
    const Vertex quad[4] = {{0, 0, 0, 0, c}, {16, 0, 0, 0, c}, {0, 24, 0, 0, c}, {16, 24, 0, 0, c}};
    list.addQuad({}, BlendFunc::alpha(), 0, quad);
    SDL_Renderer* sdl = renderer.sdlRenderer();
    // The target has to be chosen before clearing, because SDL clears whichever target is current.
    // The black fill gives the pixels outside the quad a known value.
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    renderer.draw(list, {64, 96}, 128, 96);
    auto picture = renderer.readPixels(128, 96);
    ASSERT_TRUE(picture);
    // The 16 × 24 quad becomes 32 × 24 pixels in the lower left corner. This probe is its last
    // pixel on both axes; the two below are just past the right and top edges.
    EXPECT_TRUE(near(at(*picture, 31, 23), kBlue));
    const Color4B black{0, 0, 0, 255};
    EXPECT_TRUE(near(at(*picture, 33, 10), black));
    EXPECT_TRUE(near(at(*picture, 10, 25), black));
}

// The golden images come from this renderer, and another SDL driver may filter and round edges
// differently, so a failure here can explain golden mismatches elsewhere.
TEST_F(SdlRendererTest, OffscreenPicturesUseTheOpenGlRenderer)
{
    SdlRuntime rt(dir.path());
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(rt.renderer().sdlRenderer(), &info), 0);
    EXPECT_STREQ(info.name, "opengl");
}
