// Label layout against the real font: the lines a label breaks into, adding up its words'
// widths, are the lines that measuring every growing line would give, and shrink-to-fit finds
// the size that trying every size from the top would find.
#include <sstream>

#include "engine/Label.h"
#include "sdl/SdlTestSupport.h"

using namespace engine;
using namespace sdltest;

namespace {

// Lines of the kind the game types into its bubbles: punctuation, dashes, digits, long words.
const char* const kTexts[] = {
    "I am Happy to help you, Note down my number, so we can communicate - 1\u20131**-38*-7***.",
    "Forget about whatever is happened, enjoy this moment. I would like to take coffee, and you?",
    "Hey Olivia! Look at that guy.",
    "WWWW iiii WWWW iiii AVAVAV To Ty Yo LT\u2019s \u2026 ffi fl",
    "Don\u2019t worry, we\u2019ll fix the scooter together \u2013 wait and see!",
};

// The plain greedy wrap: a word goes on the line unless the line with it is wider than the box.
std::vector<std::string> reference(TextMeasurer& fonts, int size, float width, const std::string& text)
{
    std::vector<std::string> lines;
    std::string current, word;
    std::istringstream words(text);
    while (words >> word) {
        const std::string candidate = current.empty() ? word : current + " " + word;
        if (!current.empty() && fonts.measureLine("ARLRDBD.ttf", size, candidate).width > width) {
            lines.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
    }
    lines.push_back(current);
    return lines;
}

class LabelLayoutTest : public ::testing::Test {
protected:
    LabelLayoutTest() { fs::copy_file(kQuicksand, dir.file("ARLRDBD.ttf")); }
    TempDir dir;
};

}  // namespace

TEST_F(LabelLayoutTest, LinesBreakWhereMeasuringEveryLineBreaksThem)
{
    SdlRuntime rt(dir.path());
    TextMeasurer& fonts = rt.context().fonts();
    for (const char* text : kTexts) {
        for (float width : {120.0f, 233.0f, 350.0f}) {
            for (int size = 6; size <= 50; ++size) {
                auto label = Label::createWithTTF(rt.context(), text, "ARLRDBD.ttf", float(size), {width, 0});
                std::vector<std::string> lines;
                for (const TextLine& line : label->layout().lines) lines.push_back(line.text);
                ASSERT_EQ(lines, reference(fonts, size, width, text)) << text << " at " << size << " in " << width;
            }
        }
    }
}

TEST_F(LabelLayoutTest, ShrinkToFitFindsTheLargestSizeThatFits)
{
    SdlRuntime rt(dir.path());
    for (const char* text : kTexts) {
        for (Size box : {Size(350, 100), Size(200, 60), Size(500, 40)}) {
            auto label = Label::createWithTTF(rt.context(), text, "ARLRDBD.ttf", 50, box);
            label->setOverflow(Overflow::Shrink);
            // From the top down, one size at a time.
            int expected = 1;
            for (int size = 50; size > 1; --size) {
                auto probe = Label::createWithTTF(rt.context(), text, "ARLRDBD.ttf", float(size), box);
                const TextImage& img = probe->layout();
                bool fits = img.lines.size() * rt.context().fonts().lineHeight("ARLRDBD.ttf", size) <= box.height;
                for (const TextLine& line : img.lines) fits = fits && line.width <= box.width;
                if (fits) {
                    expected = size;
                    break;
                }
            }
            EXPECT_EQ(label->renderedFontSize(), expected) << text << " in " << box.width << " x " << box.height;
        }
    }
}
