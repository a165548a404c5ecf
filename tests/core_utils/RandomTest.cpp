#include "core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

std::vector<int> Draw(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(NextRandom());
    return values;
}

TEST(Random, TheSameSeedRepeatsTheSequence) {
    SeedRandom(1234);
    const std::vector<int> first = Draw(100);
    SeedRandom(1234);
    EXPECT_EQ(Draw(100), first);
    SeedRandom(1235);
    EXPECT_NE(Draw(100), first);
}

// The callers divide by 32767 or scale by 1/32768: every value must be in range, and the range filled
// evenly enough that a scatter drawn from it has no bias.
TEST(Random, FillsTheRangeEvenly) {
    SeedRandom(7);
    std::array<int, 16> buckets{};
    int lowest = 32767, highest = 0;
    for (int v : Draw(160000)) {
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        ++buckets[v / 2048];
    }
    EXPECT_LT(lowest, 16);
    EXPECT_GT(highest, 32751);
    for (int count : buckets) EXPECT_NEAR(count, 10000, 400);
}

TEST(Random, SuccessiveValuesAreNotCorrelated) {
    SeedRandom(99);
    const std::vector<int> v = Draw(20001);
    int same = 0, rising = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        same += v[i] == v[i - 1];
        rising += v[i] > v[i - 1];
    }
    EXPECT_LT(same, 10);
    EXPECT_NEAR(rising, 10000, 300);
}

} // namespace
