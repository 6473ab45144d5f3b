/*
 * Saves small generated pictures through PngWriter and loads them back to compare every pixel.
 * picture() lays out premultiplied samples by position and shift, and expectPicture() works out
 * the same layout in straight colours, so both need the same size and shift. A picture given to
 * write() is read back only after finish() or the writer's destruction, while one given to save()
 * is checked as soon as the call returns.
 */
#include "engine/sdl/PngWriter.h"

#include <memory>

#include "sdl/SdlTestSupport.h"
#include "tests/FileSizeLimit.h"

using namespace engine;
using namespace sdltest;
using engine::sdl::PngWriter;

namespace {

// Premultiplied pixels as the renderer reads them back, with the straight colour each file
// must hold: opaque, clear, and translucent (where premultiplying rounds).
struct Sample {
    Uint32 premultiplied;
    Color4B straight;
};
// Straight is premultiplied × 255 / alpha, rounded: 0x40 at alpha 0x80 is 64 × 255 / 128 = 127.5,
// so 0x80; 0x10 at alpha 0x40 is 63.75, so 0x40. Alpha 0 has nothing to divide by and stays all
// zero.
const Sample kSamples[] = {
    {0xFF102030, {0x10, 0x20, 0x30, 0xFF}},
    {0x00000000, {0, 0, 0, 0}},
    {0x80400000, {0x80, 0, 0, 0x80}},
    {0x40101010, {0x40, 0x40, 0x40, 0x40}},
    {0x01010101, {0xFF, 0xFF, 0xFF, 0x01}},
};
constexpr int kSampleCount = int(sizeof kSamples / sizeof kSamples[0]);

// The samples run in diagonals, so a row or column out of place shows up. With shift 2, pixel (4,
// 0) takes sample 6 % 5 = 1, the clear one.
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
    // The size has to match before the loop, which would otherwise read outside a smaller surface.
    ASSERT_EQ(loaded->w, width);
    ASSERT_EQ(loaded->h, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B got = unpack(engine::sdl::pixelAt(*loaded, x, y));
            const Color4B want = kSamples[(x + y + shift) % kSampleCount].straight;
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
        // The log is declared first so that it outlives the writer, which ends with this block,
        // before the files are read.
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
    // Counted without a finish() before it, so the error has to be logged by the time write()
    // returns.
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.mentions("missing/shot.png"));
    EXPECT_TRUE(writer.write(picture(4, 4, 0), dir.file("shot.png")));
    writer.finish();
    expectPicture(dir.file("shot.png"), 4, 4, 0);
}

TEST(PngWriterTest, APictureSavedAtOnceIsTheSameInOneOrManyPieces)
{
    TempDir dir;
    RecordingLog log;
    PngWriter writer(log);
    // Heights that do and do not share out evenly among the pieces.
    for (int height : {23, 64, 301}) {
        ASSERT_TRUE(writer.save(*picture(41, height, 2), dir.file("saved.png")));
        expectPicture(dir.file("saved.png"), 41, height, 2);
        // 23 rows in 3 pieces leave 2 over, 64 in 4 leave none, and 301 leaves 1 either way.
        for (unsigned pieces : {1u, 3u, 4u}) {
            std::FILE* file = std::fopen(dir.file("pieces.png").c_str(), "wb");
            ASSERT_TRUE(PngWriter::encode(*picture(41, height, 2), file, pieces));
            // Closing flushes what stdio still buffers; the file is read back only after that.
            std::fclose(file);
            expectPicture(dir.file("pieces.png"), 41, height, 2);
        }
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST(PngWriterTest, APictureThatDoesNotFitOnTheDiskIsNotLeftUnderItsNameAndSaysSo)
{
    TempDir dir;
    RecordingLog log;
    PngWriter writer(log);
    // An old picture stays whole; the new one, larger than the disk has room for, fails.
    ASSERT_TRUE(writer.save(*picture(8, 8, 0), dir.file("shot.png")));
    // Noise compresses badly: far more than 4 kB.
    SurfacePtr noise = engine::sdl::makeSurface(256, 256);
    // A fixed seed gives the same noise in every run. The shift by 8 leaves 24 bits, so alpha
    // stays 0xFF.
    Uint32 seed = 1;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) engine::sdl::pixelAt(*noise, x, y) = 0xFF000000 | ((seed = seed * 1664525u + 1013904223u) >> 8);
    bool written = true;
    {
        const test_support::FileSizeLimit small(4096);
        // Without the limit in force the save could succeed, and the test would prove nothing.
        ASSERT_TRUE(small.applied());
        written = writer.save(*noise, dir.file("shot.png"));
    }
    EXPECT_FALSE(written);
    expectPicture(dir.file("shot.png"), 8, 8, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find(dir.file("shot.png")), std::string::npos) << log.lines[0].text;
    // One entry, the old shot.png: a partial file left under another name would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}
