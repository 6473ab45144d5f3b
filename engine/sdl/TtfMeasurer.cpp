#include "engine/sdl/TtfMeasurer.h"

namespace engine::sdl {

Size TtfMeasurer::measureLine(const std::string& fontFile, int pixelSize, const std::string& text)
{
    TTF_Font* font = fonts_.font(fontFile, pixelSize);
    if (!font) return fallback_.measureLine(fontFile, pixelSize, text);
    int w = 0, h = 0;
    if (!text.empty() && TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) w = 0;
    return {float(w), lineHeight(fontFile, pixelSize)};
}

float TtfMeasurer::lineHeight(const std::string& fontFile, int pixelSize)
{
    TTF_Font* font = fonts_.font(fontFile, pixelSize);
    if (!font) return fallback_.lineHeight(fontFile, pixelSize);
    return float(TTF_FontLineSkip(font));
}

}  // namespace engine::sdl
