#pragma once
// Paints a label's TextImage: every line at its place in the box, a hard shadow behind, then
// the outline, then the letters. The picture has the box plus a margin on every side for the
// outline and the shadow, and premultiplied alpha like every texture of the backend.
#include <string>

#include "engine/TextImage.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/SdlHandles.h"

namespace engine::sdl {

class TextPainter {
public:
    explicit TextPainter(FontCache& fonts) : fonts_(fonts) {}

    // Null when there is nothing to show or the font cannot be read.
    SurfacePtr paint(const TextImage& image);
    // One line in white on transparent (coverage in alpha); null for empty text or no font.
    static SurfacePtr renderLine(TTF_Font* font, const std::string& text);
    // Lays the coverage of a glyph picture (its alpha) in one colour over a premultiplied picture.
    static void compose(SDL_Surface& target, SDL_Surface& glyphs, int x, int y, Color4B color);

private:
    FontCache& fonts_;
};

// Rounded x · y / 255 for 8-bit values.
inline Uint32 mul255(Uint32 x, Uint32 y)
{
    const Uint32 t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

}  // namespace engine::sdl
