/*
 * Builds the visible part of a sprite's image as triangles and draws them in the sprite's place.
 * coveredTriangles works in local coordinates from the percentage, type and content size, and draw
 * moves its result to world space and adds the image. The sprite only supplies size, image and
 * blend; colour and opacity are the timer's own.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/DrawList.h"

namespace engine {

// Copies the sprite's size once, so a later resize of the sprite does not carry over. A null
// sprite is accepted and draws nothing.
Ref<ProgressTimer> ProgressTimer::create(Context& context, Ref<Sprite> sprite)
{
    Ref<ProgressTimer> timer(new ProgressTimer(context));
    timer->sprite_ = std::move(sprite);
    if (timer->sprite_) timer->setContentSize(timer->sprite_->contentSize());
    return timer;
}

void ProgressTimer::setPercentage(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

std::vector<Vertex> ProgressTimer::coveredTriangles(Color4B c) const
{
    std::vector<Vertex> out;
    const Size s = contentSize();
    // Also protects the divisions by width and height in the lambda below.
    if (percent_ <= 0 || s.width <= 0 || s.height <= 0) return out;
    // Texture v runs downwards while y runs upwards, hence the 1 - y / height.
    auto vertex = [&](Vec2 p) { return Vertex{p.x, p.y, p.x / s.width, 1 - p.y / s.height, c}; };
    if (type_ == Type::Bar) {
        const float w = s.width * percent_ / 100;
        const Vertex q[6] = {vertex({0, 0}), vertex({w, 0}), vertex({0, s.height}),
                             vertex({0, s.height}), vertex({w, 0}), vertex({w, s.height})};
        out.assign(q, q + 6);
        return out;
    }
    // The sweep's edge crosses the rectangle's border; walk the border clockwise from the top
    // middle, through each corner the sweep has passed, to the crossing point.
    const Vec2 centre(s.width / 2, s.height / 2);
    // Equal percentages sweep equal angles, not equal areas, unless the rectangle's shape makes
    // them agree.
    const double angle = percent_ / 100.0 * 2 * std::numbers::pi;
    auto borderAt = [&](double a) {
        const double dx = std::sin(a), dy = std::cos(a);
        // The ray leaves through whichever side it meets first. A ray parallel to a side never
        // meets it, so a huge distance lets the other axis win.
        const double tx = dx != 0 ? (s.width / 2) / std::abs(dx) : 1e30;
        const double ty = dy != 0 ? (s.height / 2) / std::abs(dy) : 1e30;
        const double t = std::min(tx, ty);
        return Vec2(float(centre.x + dx * t), float(centre.y + dy * t));
    };
    const Vec2 corners[4] = {{s.width, s.height}, {s.width, 0}, {0, 0}, {0, s.height}};
    std::vector<Vec2> rim{{s.width / 2, s.height}};
    for (const Vec2& corner : corners) {
        // Passing x before y measures the angle clockwise from the top. The left corners come out
        // negative and gain a full turn, so the corners' angles rise in the order listed. At 25
        // percent of a square only the 45 degree corner lies before 90, giving two triangles.
        double a = std::atan2(double(corner.x - centre.x), double(corner.y - centre.y));
        if (a < 0) a += 2 * std::numbers::pi;
        if (a < angle) rim.push_back(corner);
    }
    // At 100 percent the rim closes on the exact starting point, since the sine of a rounded full
    // turn is not quite 0.
    rim.push_back(percent_ >= 100 ? Vec2(s.width / 2, s.height) : borderAt(angle));
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        out.push_back(vertex(centre));
        out.push_back(vertex(rim[i]));
        out.push_back(vertex(rim[i + 1]));
    }
    return out;
}

void ProgressTimer::draw(DrawList& list, const AffineTransform& world, std::uint8_t opacity)
{
    if (!sprite_ || !sprite_->hasImage() || opacity == 0) return;
    auto tris = coveredTriangles({color().r, color().g, color().b, opacity});
    for (auto& v : tris) {
        const Vec2 p = world.apply({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
    }
    TextureSource tex;
    tex.kind = TextureSource::Kind::Image;
    tex.image = sprite_->image();
    list.addTriangles(tex, sprite_->blendFunc(), globalZOrder(), tris);
}

}  // namespace engine
