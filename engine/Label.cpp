#include "engine/Label.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/Context.h"
#include "engine/DrawList.h"
#include "engine/TextMeasurer.h"

namespace engine {

namespace {
// Counts up before use, so ids start at 1 and each rebuilt image gets a new one, even when its
// text is unchanged.
std::uint64_t nextImageId = 0;

// Splits at spaces only and drops empty pieces, so leading, trailing and repeated spaces vanish
// once the words are joined again.
std::vector<std::string> splitWords(const std::string& paragraph)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : paragraph) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}
}  // namespace

Ref<Label> Label::createWithTTF(Context& context, const std::string& text, const std::string& fontFile,
                                float fontSize, Size dimensions, HAlign h, VAlign v)
{
    // The fields are set directly to avoid a layout for each; setString then does the only one.
    Ref<Label> label(new Label(context));
    label->font_ = fontFile;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlign_ = h;
    label->vAlign_ = v;
    label->setString(text);
    return label;
}

void Label::changed()
{
    image_ = nullptr;
    layout();  // the content size follows the text at once
}

void Label::setString(const std::string& text)
{
    // The image check matters for a new label with empty text: the strings are equal, but the
    // first layout has yet to be done.
    if (text == text_ && image_) return;
    text_ = text;
    changed();
}

void Label::setTextColor(Color4B color)
{
    textColor_ = color;
    changed();
}

void Label::enableOutline(Color4B color, int width)
{
    outlineColor_ = color;
    outline_ = std::max(0, width);
    changed();
}

void Label::enableShadow(Color4B color, Vec2 offset)
{
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    changed();
}

void Label::setDimensions(float width, float height)
{
    dimensions_ = {width, height};
    changed();
}

void Label::setAlignment(HAlign h, VAlign v)
{
    hAlign_ = h;
    vAlign_ = v;
    changed();
}

void Label::setOverflow(Overflow overflow)
{
    overflow_ = overflow;
    changed();
}

void Label::setFontSize(float size)
{
    fontSize_ = size;
    changed();
}

// Lays the text out at one size; false when it does not fit the box.
// A line breaks before the first word that would make it wider than the box, measured as the
// whole line: the font's kerning and hinting make a line a pixel or two narrower or wider than
// its words and spaces side by side. Measuring every growing line would cost time in the
// square of its length, so each word is measured once (the measurer remembers it) and the
// line's width is added up from its words; only when that sum comes within a few pixels a
// word of the box's edge is the line itself measured.
bool Label::layoutAt(int size, std::vector<TextLine>& lines, float& height)
{
    TextMeasurer& fonts = context().fonts();
    const float lineH = fonts.lineHeight(font_, size);
    const float maxW = dimensions_.width;
    const std::string shown = completeUtf8Prefix(text_);
    const float space = fonts.measureLine(font_, size, " ").width;
    const float slack = 2 + float(size) / 8;  // the most a word's neighbours can move it, with room to spare
    bool fits = true;
    lines.clear();
    std::istringstream paragraphs(shown);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::string current;
        float width = 0;  // current's width: measured, or added up over `joins` words since
        int joins = 0;
        for (const std::string& word : splitWords(paragraph)) {
            const float wordW = fonts.measureLine(font_, size, word).width;
            if (current.empty()) {
                current = word;
                width = wordW;
                joins = 0;
                continue;
            }
            bool wider = false;
            if (maxW > 0) {
                const float sum = width + space + wordW, doubt = slack * float(joins + 1);
                wider = sum - doubt > maxW;
                if (!wider && sum + doubt > maxW) {
                    const float measured = fonts.measureLine(font_, size, current + " " + word).width;
                    wider = measured > maxW;
                    if (!wider) {
                        current += " ";
                        current += word;
                        width = measured;
                        joins = 0;
                        continue;
                    }
                }
            }
            if (wider) {
                lines.push_back({current});
                current = word;
                width = wordW;
                joins = 0;
            } else {
                current += " ";
                current += word;
                width += space + wordW;
                ++joins;
            }
        }
        lines.push_back({current});
    }
    if (lines.empty()) lines.push_back({});
    float widest = 0;
    for (auto& line : lines) {
        line.width = fonts.measureLine(font_, size, line.text).width;
        widest = std::max(widest, line.width);
        if (maxW > 0 && line.width > maxW) fits = false;
    }
    height = lineH * float(lines.size());
    if (dimensions_.height > 0 && height > dimensions_.height) fits = false;
    const float boxW = maxW > 0 ? maxW : widest;
    const float boxH = dimensions_.height > 0 ? dimensions_.height : height;
    const float top = vAlign_ == VAlign::Top ? 0 : vAlign_ == VAlign::Center ? (boxH - height) / 2 : boxH - height;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto& line = lines[i];
        line.x = hAlign_ == HAlign::Left ? 0 : hAlign_ == HAlign::Center ? (boxW - line.width) / 2 : boxW - line.width;
        line.y = top + lineH * float(i);
    }
    return fits;
}

// The words' widths at `from` (remembered by the measurer), scaled to each size and wrapped as
// layoutAt wraps them: the largest size up to `below` at which they would fit.
int Label::guessFittingSize(int below, int from)
{
    if (dimensions_.width <= 0 || dimensions_.height <= 0) return below;
    TextMeasurer& fonts = context().fonts();
    std::vector<std::vector<float>> paragraphs;
    std::istringstream text(completeUtf8Prefix(text_));
    std::string paragraph;
    while (std::getline(text, paragraph)) {
        paragraphs.emplace_back();
        for (const std::string& word : splitWords(paragraph))
            paragraphs.back().push_back(fonts.measureLine(font_, from, word).width);
    }
    const float space = fonts.measureLine(font_, from, " ").width, lineH = fonts.lineHeight(font_, from);
    const auto wouldFit = [&](int size) {
        const float scale = float(size) / float(from);
        int rows = 0;
        for (const std::vector<float>& words : paragraphs) {
            float width = -1;
            ++rows;
            for (float w : words) {
                if (w * scale > dimensions_.width) return false;
                if (width < 0) {
                    width = w * scale;
                } else if (width + (space + w) * scale > dimensions_.width) {
                    ++rows;
                    width = w * scale;
                } else {
                    width += (space + w) * scale;
                }
            }
        }
        return float(std::max(rows, 1)) * lineH * scale <= dimensions_.height;
    };
    int guess = below;
    while (guess > 1 && !wouldFit(guess)) --guess;
    return guess;
}

// The largest size up to `below` at which the text fits, or 1 when none does: what a search
// down from `below` one size at a time finds. It relies on a smaller size never fitting worse;
// the game's every line is checked for that. Each size tried measures every word again, so the
// search starts where the words' widths at `from` (which did not fit), scaled, say the text
// will fit, and gallops from there: two layouts when the guess is right.
int Label::largestFittingSize(int below, int from)
{
    std::vector<TextLine> lines;
    float height = 0;
    const auto fitsAt = [&](int size) { return layoutAt(size, lines, height); };
    const int guess = guessFittingSize(below, from);
    int lo = 1, hi = below;  // the answer lies in [lo, hi]
    if (fitsAt(guess)) {
        lo = guess;
        // One size at a time twice (the guess is mostly one off, if at all), then in leaps.
        for (int tries = 0, step = 1; lo < hi; step = ++tries < 2 ? 1 : step * 2) {
            const int up = std::min(hi, lo + step);
            if (!fitsAt(up)) {
                hi = up - 1;
                break;
            }
            lo = up;
        }
    } else {
        hi = guess - 1;
        for (int tries = 0, step = 1; lo < hi; step = ++tries < 2 ? 1 : step * 2) {
            const int down = std::max(lo, hi - step + 1);
            if (fitsAt(down)) {
                lo = down;
                break;
            }
            hi = down - 1;
        }
    }
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (fitsAt(mid)) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

const TextImage& Label::layout()
{
    if (image_) return *image_;
    Ref<TextImage> img(new TextImage());
    img->id = ++nextImageId;
    img->font = font_;
    img->color = textColor_;
    img->outline = outline_;
    img->outlineColor = outlineColor_;
    img->shadow = shadow_;
    img->shadowOffset = shadowOffset_;
    img->shadowColor = shadowColor_;
    int size = std::max(1, int(std::lround(fontSize_)));
    float height = 0;
    const bool fits = layoutAt(size, img->lines, height);
    if (!fits && overflow_ == Overflow::Shrink && !text_.empty() && size > 1) {
        size = largestFittingSize(size - 1, size);
        layoutAt(size, img->lines, height);
    }
    img->fontSize = size;
    float widest = 0;
    for (const auto& line : img->lines) widest = std::max(widest, line.width);
    img->box = {dimensions_.width > 0 ? dimensions_.width : widest, dimensions_.height > 0 ? dimensions_.height : height};
    img->margin = float(outline_) + (shadow_ ? std::max(std::abs(shadowOffset_.x), std::abs(shadowOffset_.y)) : 0);
    image_ = img;
    Node::setContentSize(img->box);
    return *image_;
}

// Goes through layout() to give the size after any shrinking, not the one requested.
int Label::renderedFontSize() { return layout().fontSize; }

void Label::draw(DrawList& list, const AffineTransform& world, std::uint8_t opacity)
{
    const TextImage& img = layout();
    if (opacity == 0 || text_.empty()) return;
    const float m = img.margin;
    const Size s = img.box;
    const Color4B c{color().r, color().g, color().b, opacity};
    const Vec2 p0 = world.apply({-m, -m}), p1 = world.apply({s.width + m, -m});
    const Vec2 p2 = world.apply({-m, s.height + m}), p3 = world.apply({s.width + m, s.height + m});
    const Vertex v[4] = {{p0.x, p0.y, 0, 1, c}, {p1.x, p1.y, 1, 1, c}, {p2.x, p2.y, 0, 0, c}, {p3.x, p3.y, 1, 0, c}};
    list.addQuad(TextureSource::of(image_), BlendFunc::alpha(), globalZOrder(), v);
}

}  // namespace engine
