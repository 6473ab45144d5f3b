/*
 * Checks that text measured for layout is as wide as the text the painter really renders, by
 * running both over one font file. Each test builds its own measurer on the fixture's directory
 * and log, and where pixels matter also a font cache on the same two, so both sides load the same
 * file. Widths are compared exactly, without tolerance. The remaining tests cover a font that
 * cannot be found and widths asked for again after many other lines.
 */
#include "engine/sdl/TtfMeasurer.h"

#include "engine/sdl/TextPainter.h"
#include "sdl/SdlTestSupport.h"

using namespace engine;
using namespace sdltest;
using engine::sdl::FontCache;
using engine::sdl::TextPainter;
using engine::sdl::TtfMeasurer;

namespace {
class TtfMeasurerTest : public ::testing::Test {
protected:
    // The directory member is constructed before this body runs, so the copy has a place to go.
    // Tests then ask for the font by the bare name "font.ttf".
    TtfMeasurerTest() { fs::copy_file(kQuicksand, dir.file("font.ttf")); }
    TempDir dir;
    RecordingLog log;
};
}  // namespace

TEST_F(TtfMeasurerTest, MeasuredWidthIsTheWidthThePainterDraws)
{
    TtfMeasurer measurer(dir.path(), log);
    FontCache fonts(dir.path(), log);
    const char* texts[] = {"Hello", "Don\u2019t \u2013 wait\u2026", "W", "i i i", "The quick brown fox, 42!"};
    for (int size : {12, 27, 40}) {
        for (const char* text : texts) {
            const Size measured = measurer.measureLine("font.ttf", size, text);
            auto fill = TextPainter::renderLine(fonts.font("font.ttf", size), text);
            // Must stop the test on failure, since the next lines dereference the rendered line.
            ASSERT_TRUE(fill) << text;
            EXPECT_EQ(measured.width, float(fill->w)) << text << " at " << size;
            // The outline pass is the fill grown by its width on every side.
            auto rim = TextPainter::renderLine(fonts.font("font.ttf", size, 3), text);
            ASSERT_TRUE(rim);
            // With an outline of 3, the line gains 3 pixels on the left and 3 on the right, hence
            // 6.
            EXPECT_EQ(rim->w, fill->w + 6) << text << " at " << size;
            EXPECT_EQ(measured.height, measurer.lineHeight("font.ttf", size));
        }
    }
    // Measurer and cache share this log, so an empty one shows that neither complained during the
    // loop.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(TtfMeasurerTest, TheRealFontIsNotTheApproximation)
{
    TtfMeasurer measurer(dir.path(), log);
    ApproximateMeasurer approximate;
    // A narrow and a wide letter measure differently in a real font.
    EXPECT_LT(measurer.measureLine("font.ttf", 30, "iiii").width, measurer.measureLine("font.ttf", 30, "WWWW").width);
    EXPECT_NE(measurer.measureLine("font.ttf", 30, "iiii").width, approximate.measureLine("font.ttf", 30, "iiii").width);
}

TEST_F(TtfMeasurerTest, AMissingFontIsReportedOnceAndMeasuredApproximately)
{
    TtfMeasurer measurer(dir.path(), log);
    ApproximateMeasurer approximate;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(measurer.measureLine("nofont.ttf", 20, "abc").width, approximate.measureLine("", 20, "abc").width);
    EXPECT_EQ(measurer.lineHeight("nofont.ttf", 20), approximate.lineHeight("", 20));
    // Three measurements and one line height asked for the same missing font, yet only one error
    // may stand in the log.
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.mentions("nofont.ttf"));
}

TEST_F(TtfMeasurerTest, RememberedWidthsStayTheFontsOwnAfterTheMemoryStartsAgain)
{
    TtfMeasurer measurer(dir.path(), log);
    FontCache fonts(dir.path(), log);
    auto painted = [&](int size, const std::string& text) {
        return float(TextPainter::renderLine(fonts.font("font.ttf", size), text)->w);
    };
    EXPECT_EQ(measurer.measureLine("font.ttf", 30, "Hello there").width, painted(30, "Hello there"));
    // More distinct lines than it keeps, so that its memory empties on the way.
    for (std::size_t i = 0; i <= TtfMeasurer::kRemembered; ++i) measurer.measureLine("font.ttf", 12, std::to_string(i));
    EXPECT_EQ(measurer.measureLine("font.ttf", 30, "Hello there").width, painted(30, "Hello there"));
    // The same text one size up must get its own width, not the one remembered for size 30.
    EXPECT_EQ(measurer.measureLine("font.ttf", 31, "Hello there").width, painted(31, "Hello there"));
    EXPECT_EQ(measurer.measureLine("font.ttf", 12, "1234").width, painted(12, "1234"));
}
