#pragma once
// A TrueType text node: a box with alignment, word wrap, shrink-to-fit, outline and shadow.
// Its layout is computed in the core with the real font's metrics; the backend only paints
// the resulting TextImage, and only when the text or its style has changed.
// A font file that cannot be read gives one error line naming it (from the measurer); the
// label is then laid out with approximate metrics (0.55 em a character, lines of 1.2 em), so
// its content size is its box, or without a box that approximate size of its text, and it
// draws no glyphs: an invisible label of the expected size.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/TextImage.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class Overflow { None, Clamp, Shrink };

class Label : public Node {
public:
    static Ref<Label> createWithTTF(Context& context, const std::string& text, const std::string& fontFile,
                                    float fontSize, Size dimensions = {}, HAlign h = HAlign::Left,
                                    VAlign v = VAlign::Top);
    explicit Label(Context& context) : Node(context) { setAnchorPoint({0.5f, 0.5f}); }
    std::string typeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    void setTextColor(Color4B color);
    void enableOutline(Color4B color, int width);
    void enableShadow(Color4B color, Vec2 offset);
    void setDimensions(float width, float height);
    void setAlignment(HAlign h, VAlign v);
    void setOverflow(Overflow overflow);
    void setFontSize(float size);

    float fontSize() const { return fontSize_; }
    // The font size the text is drawn at once shrink-to-fit has done its work.
    int renderedFontSize();
    const TextImage& layout();

    void draw(DrawList& list, const AffineTransform& world, std::uint8_t opacity) override;

private:
    void changed();
    bool layoutAt(int size, std::vector<TextLine>& lines, float& height);
    int largestFittingSize(int below, int from);
    int guessFittingSize(int below, int from);

    std::string text_;
    std::string font_;
    float fontSize_ = 12;
    Size dimensions_;
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Top;
    Overflow overflow_ = Overflow::None;
    Color4B textColor_{255, 255, 255, 255};
    int outline_ = 0;
    Color4B outlineColor_;
    bool shadow_ = false;
    Vec2 shadowOffset_;
    Color4B shadowColor_;
    Ref<TextImage> image_;
};

}  // namespace engine
