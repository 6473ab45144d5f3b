// Rectangle tests and transform algebra.
#include <gtest/gtest.h>

#include "engine/Geometry.h"

namespace engine_test {
namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

// A rectangle is given as x, y, width and height, so {10, 10, 20, 30} reaches to (30, 40).
struct PointCase {
    Rect rect;
    Vec2 point;
    bool inside;
};

class RectContains : public ::testing::TestWithParam<PointCase> {};

TEST_P(RectContains, CountsEdgesAsInside)
{
    EXPECT_EQ(GetParam().rect.containsPoint(GetParam().point), GetParam().inside);
}

// The far corner (30, 40) counts as inside, and 30.01 is already out. A rectangle without width or
// height holds no point, not even its own corner, so the edge rule does not apply to it.
INSTANTIATE_TEST_SUITE_P(Engine, RectContains,
                         ::testing::Values(PointCase{{10, 10, 20, 30}, {15, 20}, true},
                                           PointCase{{10, 10, 20, 30}, {10, 10}, true},
                                           PointCase{{10, 10, 20, 30}, {30, 40}, true},
                                           PointCase{{10, 10, 20, 30}, {30.01f, 40}, false},
                                           PointCase{{10, 10, 20, 30}, {9.99f, 20}, false},
                                           PointCase{{-50, -50, 10, 10}, {-45, -41}, true},
                                           PointCase{{10, 10, 0, 0}, {10, 10}, false},
                                           PointCase{{10, 10, 0, 30}, {10, 20}, false}));

struct OverlapCase {
    Rect a, b;
    bool overlap;
};

class RectIntersects : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(RectIntersects, IsSymmetricAndCountsTouchingEdges)
{
    // The test is made both ways round, since an answer that depends on which rectangle is asked
    // would be a mistake.
    EXPECT_EQ(GetParam().a.intersectsRect(GetParam().b), GetParam().overlap);
    EXPECT_EQ(GetParam().b.intersectsRect(GetParam().a), GetParam().overlap);
}

// Sharing the edge at x = 10 is an overlap, and so is lying wholly inside. An empty rectangle
// overlaps nothing, even when its position is inside the other.
INSTANTIATE_TEST_SUITE_P(Engine, RectIntersects,
                         ::testing::Values(OverlapCase{{0, 0, 10, 10}, {5, 5, 10, 10}, true},
                                           OverlapCase{{0, 0, 10, 10}, {10, 0, 10, 10}, true},
                                           OverlapCase{{0, 0, 10, 10}, {10.5f, 0, 10, 10}, false},
                                           OverlapCase{{0, 0, 10, 10}, {2, 2, 2, 2}, true},
                                           OverlapCase{{0, 0, 10, 10}, {0, 11, 10, 10}, false},
                                           OverlapCase{{0, 0, 10, 10}, {5, 5, 0, 0}, false}));

struct CircleCase {
    Rect rect;
    Vec2 centre;
    float radius;
    bool overlap;
};

class RectIntersectsCircle : public ::testing::TestWithParam<CircleCase> {};

TEST_P(RectIntersectsCircle, UsesTheNearestPointOfTheRectangle)
{
    EXPECT_EQ(GetParam().rect.intersectsCircle(GetParam().centre, GetParam().radius), GetParam().overlap);
}

// For the centre (13, 14) the nearest point is the corner (10, 10), at offsets 3 and 4, so the
// distance is exactly 5 and touching counts. From (14, 14) it is about 5.66, a miss that a test
// against the circle's bounding box would take for a hit. A centre inside has distance 0.
INSTANTIATE_TEST_SUITE_P(Engine, RectIntersectsCircle,
                         ::testing::Values(CircleCase{{0, 0, 10, 10}, {5, 5}, 1, true},
                                           CircleCase{{0, 0, 10, 10}, {15, 5}, 5, true},
                                           CircleCase{{0, 0, 10, 10}, {15.1f, 5}, 5, false},
                                           CircleCase{{0, 0, 10, 10}, {13, 14}, 5, true},
                                           CircleCase{{0, 0, 10, 10}, {14, 14}, 5, false},
                                           CircleCase{{0, 0, 10, 10}, {-3, -4}, 5, true}));

TEST(AffineTransform, ComposesInnerFirst)
{
    const AffineTransform move = AffineTransform::translation(10, 0);
    const AffineTransform twice{2, 0, 0, 2, 0, 0};
    // The right-hand factor applies first: (1, 1) doubles to (2, 2) and then moves to (12, 2). The
    // other order moves to (11, 1) and then doubles to (22, 2).
    const Vec2 p = (move * twice).apply({1, 1});
    EXPECT_EQ(p, Vec2(12, 2));
    const Vec2 q = (twice * move).apply({1, 1});
    EXPECT_EQ(q, Vec2(22, 2));
}

TEST(AffineTransform, InverseUndoesTheTransform)
{
    // Unequal scales, shear and a large offset make every term count. The determinant is 0.96 +
    // 0.135 = 1.095, so an inverse exists.
    const AffineTransform m{0.8f, -0.3f, 0.45f, 1.2f, 412.5f, -33.25f};
    const AffineTransform both = m * m.inverse();
    EXPECT_NEAR(both.a, 1, 1e-6);
    EXPECT_NEAR(both.b, 0, 1e-6);
    EXPECT_NEAR(both.c, 0, 1e-6);
    EXPECT_NEAR(both.d, 1, 1e-6);
    // The offset is in the hundreds, where single-precision rounding is coarser, so the tolerance
    // is wider than for the linear part.
    EXPECT_NEAR(both.tx, 0, 1e-4);
    EXPECT_NEAR(both.ty, 0, 1e-4);
}

TEST(AffineTransform, ASingularTransformInvertsToNothing)
{
    // A node scaled to 0 maps every point onto its anchor; nothing maps back.
    const AffineTransform flat{0, 0, 0, 0, 5, 5};
    // The determinant is 0, and dividing by it would give infinities or NaN. The inverse sends the
    // point to the origin instead.
    const Vec2 p = flat.inverse().apply({100, 100});
    EXPECT_EQ(p, Vec2(0, 0));
}

TEST(Rect, UnionHoldsBoth)
{
    // The second rectangle reaches from x = 20 to 25 and from y = -5 to 0, so the union spans x
    // from 0 to 25 and y from -5 to 10.
    EXPECT_EQ(Rect(0, 0, 10, 10).unionWith({20, -5, 5, 5}), Rect(0, -5, 25, 15));
}

}  // namespace
}  // namespace engine_test
