// Label layout in the core: box, alignment, word wrap and shrink-to-fit. These tests measure
// with the approximate metrics (0.55 em a character, lines of 1.2 em) so the numbers are easy
// to follow; the window and headless runs measure with the real font.
#include "engine/Label.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

using namespace engine;

using LabelTest = EngineFixture;

TEST_F(LabelTest, TextWithoutABoxIsAsLargeAsItsLine)
{
    auto l = Label::createWithTTF(context(), "Hello", "ARLRDBD.ttf", 20);
    EXPECT_NEAR(l->contentSize().width, 55, 1e-3);
    EXPECT_NEAR(l->contentSize().height, 24, 1e-3);
}

TEST_F(LabelTest, BoxFixesTheSizeAndWrapsAtWords)
{
    auto l = Label::createWithTTF(context(), "", "ARLRDBD.ttf", 50, {350, 100}, HAlign::Center, VAlign::Top);
    EXPECT_EQ(l->contentSize(), Size(350, 100));
    l->setString("Hey Olivia Look");
    const TextImage& img = l->layout();
    ASSERT_EQ(img.lines.size(), 2u);
    EXPECT_EQ(img.lines[0].text, "Hey Olivia");
    EXPECT_EQ(img.lines[1].text, "Look");
    EXPECT_NEAR(img.lines[1].x, (350 - 4 * 27.5f) / 2, 1e-3);
    EXPECT_NEAR(img.lines[1].y, 60, 1e-3);
    EXPECT_EQ(l->contentSize(), Size(350, 100));
}

TEST_F(LabelTest, ShrinkToFitLowersTheSizeUntilTheTextFits)
{
    auto l = Label::createWithTTF(context(), "Hey Olivia Look at that guy", "ARLRDBD.ttf", 50, {350, 100},
                                  HAlign::Center, VAlign::Top);
    l->setOverflow(Overflow::Shrink);
    // 41 is the largest size that fits: two lines take 2 * 49.2 = 98.4 of the 100, while at 42
    // they would take 100.8.
    EXPECT_EQ(l->renderedFontSize(), 41);
    EXPECT_EQ(l->layout().lines.size(), 2u);
    // A shorter text must get the full 50 back, so the shrunk size may not become the new starting
    // point.
    l->setString("Hi");
    EXPECT_EQ(l->renderedFontSize(), 50);
}

TEST_F(LabelTest, TypewriterPrefixesNeverShowHalfACharacter)
{
    auto l = Label::createWithTTF(context(), "", "ARLRDBD.ttf", 20);
    const std::string text = "caf\xc3\xa9!";
    std::string shown;
    std::vector<float> widths;
    for (char c : text) {
        shown += c;
        l->setString(shown);
        widths.push_back(l->contentSize().width);
    }
    // At size 20 each character adds 11. The fourth byte is only the first half of the accented
    // letter, so the width stays at 33 until the fifth completes it.
    EXPECT_EQ(widths, (std::vector<float>{11, 22, 33, 33, 44, 55}));
    EXPECT_EQ(l->string(), text);
}

TEST_F(LabelTest, StyleChangesKeepTheLayout)
{
    auto l = Label::createWithTTF(context(), "Line", "ARLRDBD.ttf", 50, {350, 100}, HAlign::Center, VAlign::Top);
    l->setTextColor({100, 0, 0, 255});
    l->enableOutline({255, 255, 255, 255}, 2);
    l->enableShadow({0, 0, 0, 255}, {-2, 2});
    EXPECT_EQ(l->contentSize(), Size(350, 100));
    EXPECT_EQ(l->layout().outline, 2);
    EXPECT_EQ(l->layout().margin, 4);
    EXPECT_EQ(l->layout().shadowOffset, Vec2(-2, 2));
}

// Approximate metrics that count the bytes measured: what a real font's measuring costs.
class CountingMeasurer : public ApproximateMeasurer {
public:
    Size measureLine(const std::string& font, int size, const std::string& text) override
    {
        bytes += long(text.size());
        return ApproximateMeasurer::measureLine(font, size, text);
    }
    long bytes = 0;
};

long bytesMeasuredToLayOut(int words, Size box)
{
    auto counting = std::make_unique<CountingMeasurer>();
    // Taken before the pointer is moved away; the object itself stays where it is, so the count
    // can still be read through this reference.
    CountingMeasurer& measurer = *counting;
    Runtime::Backends backends;
    backends.text = std::move(counting);
    Runtime runtime(RuntimeOptions{}, std::move(backends));
    std::string text;
    for (int i = 0; i < words; ++i) text += (i ? " w" : "w") + std::to_string(i % 10) + "xy";
    // Leaves out anything measured while the runtime was set up.
    measurer.bytes = 0;
    auto l = Label::createWithTTF(runtime.context(), text, "ARLRDBD.ttf", 20, box);
    return measurer.bytes;
}

// Each word adds 5 bytes with its space, so 100 words are 499 bytes and 800 are 3999, about 8
// times as many. Measuring the whole line again for each word would give a ratio near 64. The wide
// box keeps the text on one line; at 300 it breaks after every five words.
TEST(LabelLayoutCost, GrowsInProportionToTheLine)
{
    for (Size box : {Size(1e7f, 0), Size(300, 0)}) {
        const long small = bytesMeasuredToLayOut(100, box), large = bytesMeasuredToLayOut(800, box);
        EXPECT_LT(double(large) / double(small), 8.5) << "box " << box.width;
    }
}

}  // namespace
}  // namespace engine_test
