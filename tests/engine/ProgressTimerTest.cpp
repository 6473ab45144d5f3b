// The radial sweep covers the part of the sprite the percentage says, clockwise from 12 o'clock.
#include <cmath>
#include <vector>

#include "engine/ProgressTimer.h"
#include "tests/engine/AssetFixture.h"

namespace engine_test {
namespace {

using namespace engine;

// Takes a plain triangle list, where each run of three vertices is one triangle and leftovers are
// ignored. Overlapping triangles count twice, so a sweep that covered the same ground again would
// give too large a sum.
float coveredArea(const std::vector<Vertex>& tris)
{
    float area = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vertex &a = tris[i], &b = tris[i + 1], &c = tris[i + 2];
        // Half the cross product of two edges is the triangle's area; the absolute value makes the
        // winding order irrelevant.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

class RadialSweep : public AssetFixture, public ::testing::WithParamInterface<std::pair<float, float>> {};

TEST_P(RadialSweep, CoversTheShareOfASquareItsAngleSweeps)
{
    writePng("Timer.png", 100, 100);
    auto timer = ProgressTimer::create(context(), Sprite::create(context(), "Timer.png"));
    timer->setPercentage(GetParam().first);
    // The share is scaled by the 100 x 100 area: 12.5 percent turns 45 degrees and covers 50 * 50
    // / 2 = 1250, which is 0.125 * 10000.
    EXPECT_NEAR(coveredArea(timer->coveredTriangles({})), GetParam().second * 10000, 1e-1);
}

// Each eighth of a turn sweeps one eighth of a square.
INSTANTIATE_TEST_SUITE_P(Engine, RadialSweep,
                         ::testing::Values(std::pair{0.0f, 0.0f}, std::pair{12.5f, 0.125f}, std::pair{25.0f, 0.25f},
                                           std::pair{62.5f, 0.625f}, std::pair{100.0f, 1.0f},
                                           std::pair{150.0f, 1.0f}, std::pair{-5.0f, 0.0f}));

TEST_F(AssetFixture, SweepStartsAtTwelveAndTurnsClockwise)
{
    writePng("Timer.png", 100, 100);
    auto timer = ProgressTimer::create(context(), Sprite::create(context(), "Timer.png"));
    timer->setPercentage(12.5f);
    const auto tris = timer->coveredTriangles({});
    // A 45 degree sweep ends exactly at a corner of the square, so one triangle is enough.
    ASSERT_EQ(tris.size(), 3u);
    // Turning the other way from the top would cover the left half, where x is below 50.
    for (const Vertex& v : tris) EXPECT_GE(v.x, 50 - 1e-3);
    EXPECT_EQ(timer->contentSize(), Size(100, 100));
}

}  // namespace
}  // namespace engine_test
