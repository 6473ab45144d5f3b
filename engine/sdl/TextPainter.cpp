/*
 * Turns a label description into one picture in main memory, in two stages. Every line is first
 * rendered in white, once with the fill font and once with the outline font, and these renderings
 * then serve as stencils that are blended into the picture in one colour per pass. The list of
 * passes fixes what lies on top, since a later pass covers an earlier one. The shadow passes reuse
 * the same stencils at an offset, so a shadow costs no further text rendering.
 */
#include "engine/sdl/TextPainter.h"

#include <cmath>
#include <vector>

namespace engine::sdl {

namespace {
constexpr int kMaxSide = 8192;

// One pass over every line: which font, where relative to the line's place, in what colour.
struct Pass {
    const std::vector<SurfacePtr>* glyphs;
    int dx, dy;
    Color4B color;
};

// Each line rendered once in white; its alpha is the coverage the passes colour.
std::vector<SurfacePtr> renderLines(TTF_Font* font, const TextImage& image)
{
    // One entry per line, null ones included, so index i here always belongs to image.lines[i]. A
    // null font gives a list of nulls.
    std::vector<SurfacePtr> out;
    for (const TextLine& line : image.lines) out.push_back(TextPainter::renderLine(font, line.text));
    return out;
}
}  // namespace

SurfacePtr TextPainter::renderLine(TTF_Font* font, const std::string& text)
{
    if (!font || text.empty()) return nullptr;
    SurfacePtr s(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    // compose() reads the coverage from the top byte of each pixel, which holds only for ARGB8888.
    // A failed conversion leaves null, and the line is then skipped.
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return s;
}

void TextPainter::compose(SDL_Surface& target, SDL_Surface& glyphs, int x0, int y0, Color4B color)
{
    for (int y = 0; y < glyphs.h; ++y) {
        const int ty = y0 + y;
        // Glyph pixels outside the target are dropped here, since pixels are written straight into
        // its memory.
        if (ty < 0 || ty >= target.h) continue;
        for (int x = 0; x < glyphs.w; ++x) {
            const int tx = x0 + x;
            if (tx < 0 || tx >= target.w) continue;
            // Glyph coverage times the colour's own alpha: 128 and 128 give 64.
            const Uint32 sa = mul255(pixelAt(glyphs, x, y) >> 24, color.a);
            if (sa == 0) continue;
            Uint32& d = pixelAt(target, tx, ty);
            const Uint32 keep = 255 - sa;
            // Source over destination. With sa 64 on an opaque pixel keep is 191, and the alpha
            // stays 64 + 191 = 255. Each premultiplied channel adds at most sa and keep, so no sum
            // passes 255 and spills into its neighbour.
            const Uint32 a = sa + mul255(d >> 24, keep);
            const Uint32 r = mul255(color.r, sa) + mul255((d >> 16) & 0xFF, keep);
            const Uint32 g = mul255(color.g, sa) + mul255((d >> 8) & 0xFF, keep);
            const Uint32 b = mul255(color.b, sa) + mul255(d & 0xFF, keep);
            d = a << 24 | r << 16 | g << 8 | b;
        }
    }
}

SurfacePtr TextPainter::paint(const TextImage& image)
{
    // Rounded up so a fractional box loses no edge: a width of 200.5 with margin 4 gives 209.
    const int width = int(std::ceil(image.box.width + 2 * image.margin));
    const int height = int(std::ceil(image.box.height + 2 * image.margin));
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    TTF_Font* fill = fonts_.font(image.font, image.fontSize);
    if (!fill) return nullptr;
    TTF_Font* outline = image.outline > 0 ? fonts_.font(image.font, image.fontSize, image.outline) : nullptr;

    const std::vector<SurfacePtr> letters = renderLines(fill, image);
    const std::vector<SurfacePtr> rims = renderLines(outline, image);
    const int n = outline ? image.outline : 0;
    // The shadow's offset is in canvas units (y up); the picture's rows run downwards.
    const int sx = int(std::lround(image.shadowOffset.x)), sy = int(std::lround(-image.shadowOffset.y));
    // Back to front. Rims sit n pixels further left and up than their letters: outline 3 with
    // shadow offset (2, -4) puts the shadow's letters at (2, 4) and its rim at (-1, 1).
    std::vector<Pass> passes;
    if (image.shadow) {
        if (outline) passes.push_back({&rims, sx - n, sy - n, image.shadowColor});
        passes.push_back({&letters, sx, sy, image.shadowColor});
    }
    if (outline) passes.push_back({&rims, -n, -n, image.outlineColor});
    passes.push_back({&letters, 0, 0, image.color});

    SurfacePtr picture = makeSurface(width, height);
    if (!picture) return nullptr;
    // The blending reads what is already there, so the picture must start fully transparent.
    SDL_FillRect(picture.get(), nullptr, 0);
    for (const Pass& pass : passes) {
        for (std::size_t i = 0; i < image.lines.size(); ++i) {
            SDL_Surface* glyphs = (*pass.glyphs)[i].get();
            if (!glyphs) continue;
            const TextLine& line = image.lines[i];
            const int x = int(std::lround(image.margin + line.x)) + pass.dx;
            const int y = int(std::lround(image.margin + line.y)) + pass.dy;
            compose(*picture, *glyphs, x, y, pass.color);
        }
    }
    return picture;
}

}  // namespace engine::sdl
