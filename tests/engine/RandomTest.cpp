// The seedable 32-bit source and the two scalings the game uses.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"

namespace engine_test {
namespace {

using engine::Random;

std::vector<std::uint32_t> draw(Random& r, int n)
{
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.next());
    return out;
}

TEST(Random, SameSeedSameSequence)
{
    Random a(42), b(42), c(43);
    const auto first = draw(a, 50);
    // Each generator holds its own state: drawing 50 values from the first does not advance the
    // second.
    EXPECT_EQ(first, draw(b, 50));
    EXPECT_NE(first, draw(c, 50));
    // Seeding again restarts the sequence, although 50 values were already drawn.
    a.seed(42);
    EXPECT_EQ(draw(a, 50), first);
}

TEST(Random, ScalingsStayInTheirRanges)
{
    Random r(7);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const double f = r.fraction();
        // Both ends of each range are allowed.
        ASSERT_GE(f, 0.0);
        ASSERT_LE(f, 1.0);
        sum += f;
        const float v = r.range(2, 5);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 5.0f);
    }
    // The mean of 20000 even draws strays by about 0.002, so 0.01 leaves ample room.
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

}  // namespace
}  // namespace engine_test
