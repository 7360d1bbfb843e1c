#include <gtest/gtest.h>

#include <limits>

#include "moldata/features/CircularPositions.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(CircularPositionsTest, AddSubtractAndSpanAtTheOriginAndTheEnds) {
    const struct {
        std::int32_t length, a, b, add, subtract;
    } cases[] = {
        // length, p, n, CircularAdd, CircularSubtract
        {100, 95, 10, 5, 85},    // across the end
        {100, 95, 5, 100, 90},   // lands on the last position
        {100, 5, 10, 15, 95},    // subtract runs back over the origin
        {100, 10, 10, 20, 100},  // n == p wraps to the last position
        {100, 1, 0, 1, 1},       // nothing added
        {100, 100, 100, 100, 100},
        {100, 101, 5, 0, 0},             // a position beyond the length
        {100, 5, 101, 0, 0},             // a step beyond the length
        {100, -1, 5, 0, 0},              // negative positions are not positions
        {kMax, kMax, kMax, kMax, kMax},  // no overflow at the largest length
        {kMax, kMax - 1, 5, 4, kMax - 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.length << " " << c.a << " " << c.b);
        EXPECT_EQ(CircularAdd(c.length, c.a, c.b), c.add);
        EXPECT_EQ(CircularSubtract(c.length, c.a, c.b), c.subtract);
    }
    const struct {
        std::int32_t length, from, to, span;
    } spans[] = {
        {100, 90, 10, 20}, {100, 10, 90, 80}, {100, 5, 5, 0},     {100, 101, 5, 0},
        {100, 100, 1, 1},  {100, 1, 100, 99}, {kMax, kMax, 1, 1}, {kMax, 1, kMax, kMax - 1},
        {100, 0, 5, 5},    {100, 5, -3, 0},
    };
    for (const auto& c : spans) {
        EXPECT_EQ(CircularSpan(c.length, c.from, c.to), c.span)
            << c.length << " " << c.from << " " << c.to;
    }
}

TEST(CircularPositionsTest, RangesOnLinearAndCircularReadings) {
    const struct {
        std::int32_t from, to, p;
        bool inside;
    } cases[] = {
        {90, 10, 95, true},   {90, 10, 5, true},   {90, 10, 50, false}, {90, 10, 90, true},
        {90, 10, 10, true},   {90, 10, 100, true}, {90, 10, 1, true},   {10, 90, 50, true},
        {10, 90, 5, false},   {10, 90, 95, false}, {0, 10, 5, false},   {10, 20, 0, false},
        {10, 101, 50, false}, {1, 100, 100, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsInCircularRange(100, c.from, c.to, c.p), c.inside)
            << c.from << ".." << c.to << " " << c.p;
    }
    // c..d inside a..b.
    EXPECT_TRUE(IsRangeInCircularRange(100, 90, 10, 95, 5));
    EXPECT_TRUE(IsRangeInCircularRange(100, 90, 10, 90, 100));  // same start
    EXPECT_TRUE(IsRangeInCircularRange(100, 90, 10, 1, 10));    // same end
    EXPECT_FALSE(IsRangeInCircularRange(100, 90, 10, 5, 95));   // the complement of the inside
    EXPECT_FALSE(IsRangeInCircularRange(100, 10, 20, 15, 25));
    EXPECT_TRUE(IsRangeInCircularRange(100, 10, 20, 12, 18));
    // The farther of two positions, counted forward from a.
    EXPECT_EQ(FartherPosition(100, 90, 95, 5), 5);
    EXPECT_EQ(FartherPosition(100, 90, 5, 95), 5);
    EXPECT_EQ(FartherPosition(100, 10, 20, 20), 20);
    EXPECT_EQ(FartherPosition(100, 10, 20, 101), 0);
}

}  // namespace
