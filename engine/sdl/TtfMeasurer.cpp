/*
 * Measures label lines with the font and keeps the widths in a map, while line heights are asked
 * for afresh each time. When the font cannot be had, the approximate metrics answer for both width
 * and height, and such a width is remembered like a real one.
 */
#include "engine/sdl/TtfMeasurer.h"

namespace engine::sdl {

float TtfMeasurer::measureWidth(const std::string& fontFile, int pixelSize, const std::string& text)
{
    TTF_Font* font = fonts_.font(fontFile, pixelSize);
    if (!font) return fallback_.measureLine(fontFile, pixelSize, text).width;
    int w = 0, h = 0;
    // Empty text and a failed measurement both count as width 0.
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
    TTF_Font* font = fonts_.font(fontFile, pixelSize);
    if (!font) return fallback_.lineHeight(fontFile, pixelSize);
    return float(TTF_FontLineSkip(font));
}

}  // namespace engine::sdl
