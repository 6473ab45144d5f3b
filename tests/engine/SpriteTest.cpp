// Sprites take their size from their image; a missing image is reported and gives an empty
// sprite that draws nothing.
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "tests/engine/AssetFixture.h"

namespace engine_test {
namespace {

using namespace engine;

using SpriteTest = AssetFixture;

TEST_F(SpriteTest, TakesItsContentSizeFromTheImage)
{
    writePng("L1_Bg_1.png", 1024, 768);
    auto s = Sprite::create(context(), "L1_Bg_1.png");
    EXPECT_TRUE(s->hasImage());
    EXPECT_EQ(s->contentSize(), Size(1024, 768));
    // The anchor defaults to the centre, which the bounding box figures in the next test depend
    // on.
    EXPECT_EQ(s->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SpriteTest, ChangingTheImageChangesTheSize)
{
    writePng("Door_1.png", 200, 400);
    writePng("Door_2.png", 260, 410);
    auto s = Sprite::create(context(), "Door_1.png");
    s->setPosition(100, 100);
    s->setImage("Door_2.png");
    EXPECT_EQ(s->contentSize(), Size(260, 410));
    // The box is laid out again around the centre with the new size: 100 - 260 / 2 = -30 and 100 -
    // 410 / 2 = -105. The position itself does not move.
    EXPECT_EQ(s->boundingBox(), Rect(-30, -105, 260, 410));
}

// Two sprites ask for the same missing file, yet only one error is expected, so a scene that
// reuses a name does not flood the log.
TEST_F(SpriteTest, MissingImageIsReportedOnceAndDrawsNothing)
{
    auto a = Sprite::create(context(), "Nowhere.png");
    auto b = Sprite::create(context(), "Nowhere.png");
    scene->addChild(a);
    scene->addChild(b);
    a->setPosition(300, 200);
    EXPECT_FALSE(a->hasImage());
    // The requested name is kept even though no picture was loaded.
    EXPECT_EQ(a->image(), "Nowhere.png");
    EXPECT_EQ(a->contentSize(), Size(0, 0));
    EXPECT_EQ(a->boundingBox(), Rect(300, 200, 0, 0));
    // A box without area contains no point, not even its own corner, so an empty sprite cannot be
    // hit by a touch there.
    EXPECT_FALSE(a->boundingBox().containsPoint({300, 200}));
    EXPECT_EQ(logged(LogLevel::Error, {"Nowhere.png"}).size(), 1u);
    DrawList list;
    director().buildDrawList(list);
    EXPECT_TRUE(list.commands().empty());
}

// The limit applies to each side by itself: Wide.png is only 10 pixels high but one pixel too
// wide, while a square of exactly the limit still loads.
TEST_F(SpriteTest, AnImageLargerThanTheLimitIsRefusedUnreadAsAMissingOneIs)
{
    // Decoded at four bytes a pixel, this picture would take 1 GiB.
    writePng("Huge_Bg.png", 16384, 16384);
    writePng("Wide.png", kLongestImageSide + 1, 10);
    writePng("Largest.png", kLongestImageSide, kLongestImageSide);
    auto huge = Sprite::create(context(), "Huge_Bg.png");
    auto wide = Sprite::create(context(), "Wide.png");
    auto largest = Sprite::create(context(), "Largest.png");
    EXPECT_FALSE(huge->hasImage());
    EXPECT_EQ(huge->contentSize(), Size(0, 0));
    EXPECT_FALSE(wide->hasImage());
    EXPECT_TRUE(largest->hasImage());
    // The error gives the picture's real dimensions along with the limit, so the reader can tell
    // it from a file that is not there.
    EXPECT_EQ(logged(LogLevel::Error, {"Huge_Bg.png", "16384 x 16384", "4096"}).size(), 1u);
    EXPECT_EQ(logged(LogLevel::Error, {"Wide.png"}).size(), 1u);
    // Two refusals and nothing else: the largest allowed picture loads without a line.
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(SpriteTest, DamagedImageCountsAsMissing)
{
    // Long enough that the failure comes from the contents and not from a file too short to hold a
    // header.
    dir.write("Broken.png", "not a picture at all, long enough to read a header from");
    auto s = Sprite::create(context(), "Broken.png");
    EXPECT_FALSE(s->hasImage());
    EXPECT_EQ(logged(LogLevel::Error, {"Broken.png"}).size(), 1u);
}

// Each picture is due for 0.1 s, which is six frames at 60 a second. Five frames still show the
// first picture, the sixth brings the second, and six more wrap round to the first. The two
// pictures differ in size to show that the content size follows each change.
TEST_F(SpriteTest, FrameAnimationShowsEachFrameForItsTime)
{
    writePng("Mouth_1.png", 10, 10);
    writePng("Mouth_2.png", 12, 8);
    auto s = Sprite::create(context(), "Mouth_1.png");
    scene->addChild(s);
    s->runAction(act::forever(act::animate({"Mouth_2.png", "Mouth_1.png"}, 0.1)));
    EXPECT_EQ(s->image(), "Mouth_2.png") << "the first frame shows as soon as it starts";
    frames(5);
    EXPECT_EQ(s->image(), "Mouth_2.png");
    frames(1);
    EXPECT_EQ(s->image(), "Mouth_1.png");
    EXPECT_EQ(s->contentSize(), Size(10, 10));
    frames(6);
    EXPECT_EQ(s->image(), "Mouth_2.png");
    EXPECT_EQ(s->contentSize(), Size(12, 8));
}

// Three frames is half of the first picture's time, so the animation is stopped in the middle of
// it. Stopping comes before setImage because a running animation would put its own pictures over
// the caller's.
TEST_F(SpriteTest, StoppingAnAnimationLeavesTheImageForTheCallerToSet)
{
    writePng("Face_Normal.png", 10, 10);
    writePng("Face_Talk.png", 10, 10);
    auto s = Sprite::create(context(), "Face_Normal.png");
    scene->addChild(s);
    s->runAction(act::forever(act::animate({"Face_Talk.png", "Face_Normal.png"}, 0.1)));
    frames(3);
    s->stopAllActions();
    s->setImage("Face_Normal.png");
    frames(30);
    EXPECT_EQ(s->image(), "Face_Normal.png");
}

// No image file is needed, since the flips are state of the sprite. After one frame only the flip
// before the delay has run; six more carry the sequence past 0.1 s to the second flip.
TEST_F(SpriteTest, FlipActionsMirrorThePicture)
{
    auto s = Sprite::create(context(), "Nowhere.png");
    scene->addChild(s);
    s->runAction(act::seq({act::flipX(true), act::delay(0.1), act::flipY(true)}));
    frames(1);
    EXPECT_TRUE(s->isFlippedX());
    EXPECT_FALSE(s->isFlippedY());
    frames(6);
    EXPECT_TRUE(s->isFlippedY());
}

}  // namespace
}  // namespace engine_test
