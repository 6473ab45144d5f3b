/*
 * Fits a shape into the output as a centred box in whole pixels, then maps output points through
 * that box onto a canvas whose y axis points up.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

Letterbox Letterbox::fit(Size output, Size shape)
{
    Letterbox box;
    box.w_ = std::max(0, int(output.width));
    box.h_ = std::max(0, int(output.height));
    if (box.empty() || shape.width <= 0 || shape.height <= 0) return box;
    // Cross-multiplied to compare the two ratios without dividing: 800 by 600 in 1920 by 1080
    // gives 1152000 > 864000, so the width shrinks to 1440 and x becomes 240.
    const double wide = double(output.width) * shape.height, tall = double(output.height) * shape.width;
    if (wide > tall) {
        const int w = int(std::lround(output.height * double(shape.width) / shape.height));
        // A band of one pixel would be a dark line at the edge: the picture fills it.
        if (box.w_ - w > 1) box.w_ = w;
        box.x_ = (int(output.width) - box.w_) / 2;
    } else {
        const int h = int(std::lround(output.width * double(shape.height) / shape.width));
        if (box.h_ - h > 1) box.h_ = h;
        box.y_ = (int(output.height) - box.h_) / 2;
    }
    return box;
}

std::optional<Vec2> Letterbox::toCanvas(Vec2 p, Size canvas) const
{
    if (empty() || p.x < x_ || p.y < y_ || p.x > x_ + w_ || p.y > y_ + h_) return std::nullopt;
    return toCanvasClamped(p, canvas);
}

Vec2 Letterbox::toCanvasClamped(Vec2 p, Size canvas) const
{
    if (empty()) return {};
    const float x = std::clamp(p.x - float(x_), 0.0f, float(w_));
    const float y = std::clamp(p.y - float(y_), 0.0f, float(h_));
    // Distance from the top is subtracted, so the picture's top edge gives canvas.height; the
    // empty check above keeps both divisors nonzero.
    return {x * canvas.width / float(w_), canvas.height - y * canvas.height / float(h_)};
}

}  // namespace engine::sdl
