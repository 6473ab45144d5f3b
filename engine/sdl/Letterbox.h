#pragma once
// Where the picture goes in the renderer's output: it keeps the shape the game was started
// with (the launch window's width to height), as large as fits and centred, with black bands
// on the two sides that are too long. Every size is in output pixels, origin top left, so a
// high-density screen and a browser canvas measured in device pixels are handled alike.
#include <optional>

#include "engine/Geometry.h"

namespace engine::sdl {

class Letterbox {
public:
    Letterbox() = default;
    // The picture of the given shape fitted into output; an empty shape fills the output.
    static Letterbox fit(Size output, Size shape);

    // Whole pixels, so the bands' edges are sharp.
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ <= 0 || h_ <= 0; }

    // An output pixel on the canvas (origin lower left, y up); none on a band.
    std::optional<Vec2> toCanvas(Vec2 outputPoint, Size canvas) const;
    // The same, with a point on a band taken to the nearest edge of the picture: a touch
    // that strays onto a band goes on (and ends) at the picture's edge.
    Vec2 toCanvasClamped(Vec2 outputPoint, Size canvas) const;

private:
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};

}  // namespace engine::sdl
