// The tick walk: its values, accumulated by repeated addition from the
// smaller range end, and the walks that cannot end or would never stop.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tick_walk.h"

using plotshow::chart::max_tick_positions;
using plotshow::chart::TickWalk;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

std::vector<double> values(const TickWalk& walk)
{
    std::vector<double> out;
    walk.for_each([&](double v) { out.push_back(v); });
    return out;
}

TEST(TickWalk, WalksUpwardFromTheSmallerEndIncludingTheLarger)
{
    struct Case {
        const char* what;
        double first, second, stride;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"whole steps", 0, 5, 1, {0, 1, 2, 3, 4, 5}},
        {"reversed range walks the same values", 5, 0, 1, {0, 1, 2, 3, 4, 5}},
        {"stops short of an end not on a step", 0, 5, 2, {0, 2, 4}},
        {"starts at the end, not at a multiple of the step", 0.5, 3, 1, {0.5, 1.5, 2.5}},
        {"negative range", -3, -1, 1, {-3, -2, -1}},
        {"equal ends give one value", 2, 2, 1, {2}},
        {"a stride past the range gives the start only", 0, 5, 10, {0}},
        {"an infinite stride gives the start only", 0, 5, inf, {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(values(TickWalk(c.first, c.second, c.stride)), c.expected) << c.what;
}

// Rounding builds up: the eleventh value of 0 to 1 by 0.1 is just below 1
// and the next, just above 1.0999999999999999, ends the walk.
TEST(TickWalk, AccumulatesRoundingByRepeatedAddition)
{
    const std::vector<double> v = values(TickWalk(0, 1, 0.1));
    ASSERT_EQ(v.size(), 11u);
    EXPECT_EQ(v[10], 0.9999999999999999);
    EXPECT_NE(v[10], 1.0);
    EXPECT_EQ(v[8], 0.7999999999999999) << "8 * 0.1 would be 0.8";
}

TEST(TickWalk, WalksThatCannotEndYieldNothing)
{
    struct Case {
        const char* what;
        double first, second, stride;
    };
    const Case cases[] = {
        {"zero stride", 0, 5, 0},
        {"negative stride", 0, 5, -1},
        {"stride not a number", 0, 5, nan},
        {"first end not a number", nan, 5, 1},
        {"second end not a number", 0, nan, 1},
        {"first end infinite", -inf, 5, 1},
        {"second end infinite", 0, inf, 1},
        {"stride too small to move the start", 1e20, 2e20, 1},
        {"stride moves the start but not the end", 0, 5, 1e-300},
        {"stride stops moving the value inside the range", 0, 1e300, 1},
        {"zero stride on equal ends", 2, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TickWalk(c.first, c.second, c.stride).size(), 0u) << c.what;
}

// A tie: adding half the spacing rounds to even, so from an odd value the
// walk moves once and then sticks on the even one before the end.
TEST(TickWalk, StickingHalfWayIsCaught)
{
    const double start = 1.0 + std::ldexp(1.0, -52); // odd last bit
    const double half_spacing = std::ldexp(1.0, -53);
    const double stop = 1.0 + std::ldexp(1.0, -50) + std::ldexp(1.0, -52); // odd too
    ASSERT_NE(stop + half_spacing, stop) << "the end alone must not give it away";
    EXPECT_EQ(TickWalk(start, stop, half_spacing).size(), 0u);
}

// Every value of a walk that ends is yielded, up to the limit of 2 ** 20
// values; one value more and the walk is refused whole, never cut.
TEST(TickWalk, YieldsEveryValueUpToTheLimitAndRefusesLongerWalks)
{
    ASSERT_EQ(max_tick_positions, 1048576u);
    struct Case {
        const char* what;
        double first, second, stride;
        std::size_t expected;
        double last;
    };
    const Case cases[] = {
        {"more values than a 16-bit count", 0, 100000, 1, 100001, 100000},
        {"exactly the limit", 0, 1048575, 1, 1048576, 1048575},
        {"a fine stride over a short range", 0, 10, 1.0 / 65536, 655361, 10},
        {"one value beyond the limit", 0, 1048576, 1, 0, 0},
        {"twice the limit", 0, 2097152, 1, 0, 0},
        {"far beyond the limit", 0, 1e15, 1, 0, 0},
        // Rounding along the walk leaves its last value short of the end.
        {"a range wider than the largest double", -1e308, 1e308, 1e303, 200001, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TickWalk walk(c.first, c.second, c.stride);
        ASSERT_EQ(walk.size(), c.expected);
        const std::vector<double> v = values(walk);
        ASSERT_EQ(v.size(), c.expected);
        if (!v.empty() && !std::isnan(c.last)) {
            EXPECT_EQ(v.back(), c.last);
        }
    }
}

} // namespace
