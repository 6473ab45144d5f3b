#include "engine/sdl/Letterbox.h"

#include <gtest/gtest.h>

using engine::Size;
using engine::Vec2;
using engine::sdl::Letterbox;

TEST(Letterbox, ThePictureKeepsTheLaunchShapeCentredWithBands)
{
    struct Case {
        Size output, shape;
        int x, y, w, h;
    };
    const Case cases[] = {
        {{1200, 720}, {1200, 720}, 0, 0, 1200, 720},     // the launch window: no band
        {{2400, 1440}, {1200, 720}, 0, 0, 2400, 1440},   // the same shape at twice the pixels
        {{1920, 1080}, {1200, 720}, 60, 0, 1800, 1080},  // a 16:9 screen: bands left and right
        {{1280, 1024}, {1200, 720}, 0, 128, 1280, 768},  // a 5:4 screen: bands above and below
        {{1080, 1920}, {1200, 720}, 0, 636, 1080, 648},  // a phone turned upright
        {{1201, 720}, {1200, 720}, 0, 0, 1201, 720},     // a band of one pixel is none
        {{1202, 720}, {1200, 720}, 1, 0, 1200, 720},
        {{800, 600}, {}, 0, 0, 800, 600},                // no shape: the picture fills the output
        {{0, 0}, {1200, 720}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const Letterbox box = Letterbox::fit(c.output, c.shape);
        EXPECT_EQ(box.x(), c.x) << c.output.width << "x" << c.output.height;
        EXPECT_EQ(box.y(), c.y) << c.output.width << "x" << c.output.height;
        EXPECT_EQ(box.width(), c.w) << c.output.width << "x" << c.output.height;
        EXPECT_EQ(box.height(), c.h) << c.output.width << "x" << c.output.height;
    }
}

TEST(Letterbox, OutputPixelsMapOntoTheCanvasWithYUpAndNothingOnABand)
{
    // 1920 × 1080 with a 5:3 picture: 1800 × 1080 from x = 60.
    const Letterbox box = Letterbox::fit({1920, 1080}, {1200, 720});
    const Size canvas{1024, 768};
    struct Case {
        Vec2 output;
        bool onPicture;
        Vec2 canvas;
    };
    const Case cases[] = {
        {{60, 0}, true, {0, 768}},
        {{1860, 1080}, true, {1024, 0}},
        {{960, 540}, true, {512, 384}},
        {{59, 540}, false, {}},
        {{1861, 540}, false, {}},
    };
    for (const auto& c : cases) {
        const auto got = box.toCanvas(c.output, canvas);
        ASSERT_EQ(got.has_value(), c.onPicture) << c.output.x << "," << c.output.y;
        if (!got) continue;
        EXPECT_FLOAT_EQ(got->x, c.canvas.x);
        EXPECT_FLOAT_EQ(got->y, c.canvas.y);
    }
    const Vec2 clamped = box.toCanvasClamped({10, 2000}, canvas);
    EXPECT_FLOAT_EQ(clamped.x, 0);
    EXPECT_FLOAT_EQ(clamped.y, 0) << "a point on a band goes to the picture's nearest edge";
}
