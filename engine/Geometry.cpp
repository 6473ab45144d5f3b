/*
 * Hit and overlap tests for rectangles, and the composing, inverting and applying of affine
 * transforms. Each function works on its arguments alone and returns a new value.
 */
#include "engine/Geometry.h"

#include <algorithm>

namespace engine {

bool Rect::containsPoint(Vec2 p) const
{
    if (isEmpty()) return false;
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

bool Rect::intersectsRect(const Rect& r) const
{
    if (isEmpty() || r.isEmpty()) return false;
    // Overlap is the absence of a gap on both axes; the strict comparisons let rectangles that
    // share only an edge count as meeting.
    return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
}

bool Rect::intersectsCircle(Vec2 center, float radius) const
{
    if (isEmpty()) return false;
    // Clamping the centre gives the rectangle's nearest point, or the centre itself when inside.
    // For x from 0 to 10, a centre at 12 gives 10, a distance of 2.
    const float nearestX = std::clamp(center.x, minX(), maxX());
    const float nearestY = std::clamp(center.y, minY(), maxY());
    const float dx = center.x - nearestX;
    const float dy = center.y - nearestY;
    return dx * dx + dy * dy <= radius * radius;
}

Rect Rect::unionWith(const Rect& r) const
{
    const float x0 = std::min(minX(), r.minX());
    const float y0 = std::min(minY(), r.minY());
    const float x1 = std::max(maxX(), r.maxX());
    const float y1 = std::max(maxY(), r.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::operator*(const AffineTransform& m) const
{
    return {a * m.a + c * m.b,       b * m.a + d * m.b,       a * m.c + c * m.d,
            b * m.c + d * m.d,       a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

AffineTransform AffineTransform::inverse() const
{
    // Double precision keeps node-to-world and world-to-node exact inverses in practice.
    const double det = double(a) * d - double(b) * c;
    // A flattened transform has no inverse; the zero matrix sends every point to the origin
    // instead of dividing by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    const double itx = (double(c) * ty - double(d) * tx) / det;
    const double ity = (double(b) * tx - double(a) * ty) / det;
    return {float(ia), float(ib), float(ic), float(id), float(itx), float(ity)};
}

Rect AffineTransform::applyRect(const Rect& r) const
{
    // A turn can make any corner the extreme one, so all four are mapped. A quarter turn takes (0,
    // 0, 2, 1) to (-1, 0, 1, 2).
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                       apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
