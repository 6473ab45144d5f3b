/*
 * Checks that PngWriter turns premultiplied surfaces into whole PNG files with straight alpha,
 * although the writing is done on threads. Pictures are filled from a small table of colours,
 * handed over, and loaded again to be compared pixel by pixel with the straight colours of the
 * same table. A file may be read only after finish() or after the writer is destroyed, because
 * write() can return before the picture is on disk.
 */
#include "engine/sdl/PngWriter.h"

#include <memory>

#include "sdl/SdlTestSupport.h"

using namespace engine;
using namespace sdltest;
using engine::sdl::PngWriter;

namespace {

// Premultiplied pixels as the renderer reads them back, with the straight colour each file
// must hold: opaque, clear, and translucent (where premultiplying rounds).
struct Sample {
    // Laid out as alpha, red, green, blue. Straight colour is channel * 255 / alpha, rounded: in
    // 0x80400000 red is 64 * 255 / 128 = 127.5, which becomes 0x80, and in 0x40101010 it is 16 *
    // 255 / 64 = 63.75, which becomes 0x40.
    Uint32 premultiplied;
    Color4B straight;
};
const Sample kSamples[] = {
    {0xFF102030, {0x10, 0x20, 0x30, 0xFF}},
    {0x00000000, {0, 0, 0, 0}},
    {0x80400000, {0x80, 0, 0, 0x80}},
    {0x40101010, {0x40, 0x40, 0x40, 0x40}},
    {0x01010101, {0xFF, 0xFF, 0xFF, 0x01}},
};
constexpr int kSampleCount = int(sizeof kSamples / sizeof kSamples[0]);

// Samples run diagonally, and shift moves the start: with shift 4, pixel (2, 1) takes sample 7 % 5
// = 2. Neighbouring pictures therefore differ, and a swapped file or a slipped row shows up.
SurfacePtr picture(int width, int height, int shift)
{
    SurfacePtr s = engine::sdl::makeSurface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) engine::sdl::pixelAt(*s, x, y) = kSamples[(x + y + shift) % kSampleCount].premultiplied;
    return s;
}

void expectPicture(const std::string& path, int width, int height, int shift)
{
    SurfacePtr loaded = loadPng(path);
    ASSERT_TRUE(loaded) << path;
    ASSERT_EQ(loaded->w, width);
    ASSERT_EQ(loaded->h, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B got = unpack(engine::sdl::pixelAt(*loaded, x, y));
            const Color4B want = kSamples[(x + y + shift) % kSampleCount].straight;
            // Tolerance 0: the rounding must match the table exactly.
            ASSERT_TRUE(near(got, want, 0)) << path << " at " << x << "," << y << ": " << show(got) << " for " << show(want);
        }
    }
}

std::string numbered(int i) { return std::to_string(i) + ".png"; }

}  // namespace

TEST(PngWriterTest, PicturesAreWholeAndInStraightAlphaOnceTheWriterIsGone)
{
    TempDir dir;
    RecordingLog log;
    {
        // The inner block destroys the writer before the files are read, and that must wait for
        // all pictures still in hand.
        PngWriter writer(log);
        // More than it keeps in hand, so that handing over waits for the threads at times.
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(writer.write(picture(37, 23, i), dir.file(numbered(i))));
    }
    for (int i = 0; i < 10; ++i) expectPicture(dir.file(numbered(i)), 37, 23, i);
    EXPECT_TRUE(log.lines.empty());
}

TEST(PngWriterTest, FinishWaitsForEveryPicture)
{
    TempDir dir;
    RecordingLog log;
    // Declared after the folder and the log, so it is destroyed first, while both still exist.
    PngWriter writer(log);
    ASSERT_TRUE(writer.write(picture(300, 200, 1), dir.file("big.png")));
    writer.finish();
    expectPicture(dir.file("big.png"), 300, 200, 1);
}

TEST(PngWriterTest, APathThatCannotBeWrittenFailsAtOnceWithItsName)
{
    TempDir dir;
    RecordingLog log;
    PngWriter writer(log);
    EXPECT_FALSE(writer.write(picture(4, 4, 0), dir.file("missing/shot.png")));
    // The error is already logged when write() returns, without a call to finish().
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.mentions("missing/shot.png"));
    // One bad path must not stop the same writer from taking the next picture.
    EXPECT_TRUE(writer.write(picture(4, 4, 0), dir.file("shot.png")));
    writer.finish();
    expectPicture(dir.file("shot.png"), 4, 4, 0);
}
