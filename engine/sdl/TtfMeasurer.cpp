#include "engine/sdl/TtfMeasurer.h"

#include <algorithm>
#include <vector>

namespace engine::sdl {

namespace {
// Every glyph the game's texts use, loaded at each warmed size.
constexpr const char* kCommonGlyphs =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
    "\u2013\u2014\u2018\u2019\u201c\u201d\u2026";
constexpr int kLargestWarmed = 64;
}  // namespace

void TtfMeasurer::warmFrom(const std::string& fontFile, int pixelSize)
{
    // The first size asked for, then the smaller ones a label shrinks to, then the larger.
    std::vector<int> sizes;
    const int first = std::clamp(pixelSize, 1, kLargestWarmed);
    for (int s = first; s >= 1; --s) sizes.push_back(s);
    for (int s = first + 1; s <= kLargestWarmed; ++s) sizes.push_back(s);
    fonts_.warm(fontFile, sizes, kCommonGlyphs);
}

TTF_Font* TtfMeasurer::font(const std::string& fontFile, int pixelSize)
{
    if (!warmed_) {
        warmed_ = true;
        warmFrom(fontFile, pixelSize);
    }
    return fonts_.font(fontFile, pixelSize);
}

float TtfMeasurer::measureWidth(const std::string& fontFile, int pixelSize, const std::string& text)
{
    TTF_Font* font = this->font(fontFile, pixelSize);
    if (!font) return fallback_.measureLine(fontFile, pixelSize, text).width;
    int w = 0, h = 0;
    if (!text.empty() && TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) w = 0;
    return float(w);
}

Size TtfMeasurer::measureLine(const std::string& fontFile, int pixelSize, const std::string& text)
{
    // The file name cannot hold a NUL byte, so the key is unambiguous.
    key_.assign(fontFile);
    key_ += '\0';
    key_.append(std::to_string(pixelSize));
    key_ += '\0';
    key_ += text;
    auto it = widths_.find(key_);
    if (it == widths_.end()) {
        // Clearing invalidates every iterator, so it has to come before the insertion that sets
        // the one used below.
        if (widths_.size() >= kRemembered) widths_.clear();
        it = widths_.emplace(key_, measureWidth(fontFile, pixelSize, text)).first;
    }
    return {it->second, lineHeight(fontFile, pixelSize)};
}

float TtfMeasurer::lineHeight(const std::string& fontFile, int pixelSize)
{
    TTF_Font* font = this->font(fontFile, pixelSize);
    if (!font) return fallback_.lineHeight(fontFile, pixelSize);
    return float(TTF_FontLineSkip(font));
}

}  // namespace engine::sdl
