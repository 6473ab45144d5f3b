// Every line of the spoken scripts, fitted into the speech bubble with the game's font, gets
// exactly the size and the line breaks a search down one size at a time gives: the label's
// faster search over sizes changes nothing the player sees. The typed prefixes of each line,
// drawn at the whole line's size, are checked the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "game/story/StoryScripts.h"
#include "tests/game/GameFixture.h"

namespace testing_game {
namespace {

constexpr float kBubbleFontSize = 50;
constexpr engine::Size kBubble{350, 100};

class StoryLineFitTest : public GameFixture {
protected:
    StoryLineFitTest() { makeRuntime(); }

    engine::Ref<engine::Label> bubbleLabel(const std::string& text, float size)
    {
        auto label = engine::Label::createWithTTF(ctx(), text, "ARLRDBD.ttf", size, kBubble, engine::HAlign::Center,
                                                  engine::VAlign::Top);
        label->setOverflow(engine::Overflow::Shrink);
        return label;
    }

    // A shrinking label keeps its own size exactly when the text fits at it.
    bool fitsAt(const std::string& text, int size) { return bubbleLabel(text, float(size))->renderedFontSize() == size; }

    int linearSearch(const std::string& text, int from)
    {
        int size = from;
        while (size > 1 && !fitsAt(text, size)) --size;
        return size;
    }

    static std::vector<std::string> lineTexts(engine::Label& label)
    {
        std::vector<std::string> out;
        for (const auto& line : label.layout().lines) out.push_back(line.text);
        return out;
    }
};

TEST_F(StoryLineFitTest, EveryLineAndEveryTypedPrefixFitsAsTheSearchDownBySizesFinds)
{
    int lines = 0, shrunk = 0;
    for (const game::LevelScript& script : game::spokenScripts()) {
        for (const game::ScriptRow& row : script.rows) {
            if (row.kind != game::RowKind::Line || !*row.text) continue;
            const std::string text = row.text;
            auto whole = bubbleLabel(text, kBubbleFontSize);
            const int fitted = whole->renderedFontSize();
            ++lines;
            shrunk += fitted < int(kBubbleFontSize);
            ASSERT_EQ(fitted, linearSearch(text, int(kBubbleFontSize))) << text;
            EXPECT_EQ(lineTexts(*whole), lineTexts(*bubbleLabel(text, float(fitted)))) << text;
            auto typed = bubbleLabel("", float(fitted));
            for (std::size_t n = 1; n <= text.size(); ++n) {
                const std::string prefix = text.substr(0, n);
                typed->setString(prefix);
                ASSERT_EQ(typed->renderedFontSize(), linearSearch(prefix, fitted)) << prefix;
            }
        }
    }
    // The check means something only if real lines were shrunk.
    EXPECT_GT(lines, 50);
    EXPECT_GT(shrunk, 10) << shrunk << " of " << lines;
}

}  // namespace
}  // namespace testing_game
