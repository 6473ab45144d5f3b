/*
 * Builds the covered part of a sprite's rectangle as triangles and draws them with the sprite's
 * image. fillCovered does the geometry in node coordinates for both coveredTriangles and draw, and
 * draw then moves the result into world space. Colour and opacity come from the timer, the blend
 * from the sprite.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/DrawList.h"

namespace engine {

Ref<ProgressTimer> ProgressTimer::create(Context& context, Ref<Sprite> sprite)
{
    Ref<ProgressTimer> timer(new ProgressTimer(context));
    timer->sprite_ = std::move(sprite);
    // The size is copied once; giving the sprite another image later does not resize the timer.
    if (timer->sprite_) timer->setContentSize(timer->sprite_->contentSize());
    return timer;
}

void ProgressTimer::setPercentage(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

std::vector<Vertex> ProgressTimer::coveredTriangles(Color4B c) const
{
    Vertex tris[kMostVertices];
    const std::size_t n = fillCovered(c, tris);
    return {tris, tris + n};
}

// The caller's buffer must hold kMostVertices. Returning early on an empty size also keeps the
// texture coordinates from dividing by zero.
std::size_t ProgressTimer::fillCovered(Color4B c, Vertex* out) const
{
    const Size s = contentSize();
    if (percent_ <= 0 || s.width <= 0 || s.height <= 0) return 0;
    auto vertex = [&](Vec2 p) { return Vertex{p.x, p.y, p.x / s.width, 1 - p.y / s.height, c}; };
    if (type_ == Type::Bar) {
        const float w = s.width * percent_ / 100;
        const Vertex q[6] = {vertex({0, 0}), vertex({w, 0}), vertex({0, s.height}),
                             vertex({0, s.height}), vertex({w, 0}), vertex({w, s.height})};
        std::copy(q, q + 6, out);
        return 6;
    }
    // The sweep's edge crosses the rectangle's border; walk the border clockwise from the top
    // middle, through each corner the sweep has passed, to the crossing point.
    const Vec2 centre(s.width / 2, s.height / 2);
    // Sine gives x and cosine gives y below, so the angle runs clockwise from the top: 25 percent
    // is a quarter turn, pointing right.
    const double angle = percent_ / 100.0 * 2 * std::numbers::pi;
    auto borderAt = [&](double a) {
        const double dx = std::sin(a), dy = std::cos(a);
        // The huge value stands for a side the ray never meets; the smaller distance is the side
        // it hits first.
        const double tx = dx != 0 ? (s.width / 2) / std::abs(dx) : 1e30;
        const double ty = dy != 0 ? (s.height / 2) / std::abs(dy) : 1e30;
        const double t = std::min(tx, ty);
        return Vec2(float(centre.x + dx * t), float(centre.y + dy * t));
    };
    // Listed in the order the sweep passes them, which keeps the rim points in order.
    const Vec2 corners[4] = {{s.width, s.height}, {s.width, 0}, {0, 0}, {0, s.height}};
    Vec2 rim[6] = {{s.width / 2, s.height}};
    std::size_t rimSize = 1;
    for (const Vec2& corner : corners) {
        double a = std::atan2(double(corner.x - centre.x), double(corner.y - centre.y));
        // atan2 is negative for the two left corners; a full turn brings them into the sweep's
        // range.
        if (a < 0) a += 2 * std::numbers::pi;
        // On a 100 by 100 timer at 50 percent the two right corners pass, so the rim has four
        // points and gives three triangles.
        if (a < angle) rim[rimSize++] = corner;
    }
    // A full sweep ends exactly on its starting point, with no rounding gap.
    rim[rimSize++] = percent_ >= 100 ? Vec2(s.width / 2, s.height) : borderAt(angle);
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < rimSize; ++i) {
        out[n++] = vertex(centre);
        out[n++] = vertex(rim[i]);
        out[n++] = vertex(rim[i + 1]);
    }
    return n;
}

void ProgressTimer::draw(DrawList& list, const AffineTransform& world, std::uint8_t opacity)
{
    if (!sprite_ || !sprite_->hasImage() || opacity == 0) return;
    Vertex tris[kMostVertices];
    const std::size_t n = fillCovered({color().r, color().g, color().b, opacity}, tris);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = world.apply({tris[i].x, tris[i].y});
        tris[i].x = p.x;
        tris[i].y = p.y;
    }
    list.addTriangles(TextureSource::of(*sprite_->imageInfo()), sprite_->blendFunc(), globalZOrder(), tris, n);
}

}  // namespace engine
