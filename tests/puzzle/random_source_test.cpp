// The seeded random source: draws stay in range, reach every value and repeat for a seed.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "puzzle/random_source.h"

namespace puzzle {
namespace {

constexpr int kDraws = 20000;

class ClockRandomRange : public ::testing::TestWithParam<int32_t> {};

TEST_P(ClockRandomRange, StaysInRange) {
    const int32_t k = GetParam();
    ClockRandom random(12345);
    for (int i = 0; i < kDraws; ++i) {
        const int32_t x = random.Random(k);
        ASSERT_TRUE(x >= 0 && x < k) << "draw " << i << " of Random(" << k << ") gave " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, ClockRandomRange, ::testing::Values(1, 2, 3, 9, 100, INT32_MAX));

// The generator's two ranges must reach their ends: 1 and 9 are both shown, both signs drawn.
class ClockRandomCoverage : public ::testing::TestWithParam<int32_t> {};

TEST_P(ClockRandomCoverage, ReachesEveryValue) {
    const int32_t k = GetParam();
    ClockRandom random(99);
    std::vector<int> seen(k);
    for (int i = 0; i < kDraws; ++i) {
        const int32_t x = random.Random(k);
        ASSERT_TRUE(x >= 0 && x < k);
        ++seen[x];
    }
    for (int32_t x = 0; x < k; ++x) {
        EXPECT_GT(seen[x], 0) << "Random(" << k << ") never gave " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratorRanges, ClockRandomCoverage, ::testing::Values(2, 9));

std::vector<int32_t> Sequence(uint32_t seed) {
    ClockRandom random(seed);
    std::vector<int32_t> draws;
    for (int i = 0; i < 1000; ++i) {
        draws.push_back(random.Random(i % 2 == 0 ? 9 : 2));
    }
    return draws;
}

TEST(ClockRandomSeed, SameSeedSameSequence) {
    EXPECT_EQ(Sequence(2024), Sequence(2024));
    EXPECT_EQ(Sequence(0), Sequence(0));
}

TEST(ClockRandomSeed, OtherSeedOtherSequence) {
    EXPECT_NE(Sequence(2024), Sequence(2025));
}

}  // namespace
}  // namespace puzzle
