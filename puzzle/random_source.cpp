// The clock-seeded random source.
#include "puzzle/random_source.h"

#include <cassert>
#include <chrono>

namespace puzzle {

RandomSource::~RandomSource() = default;

namespace {

uint32_t MillisecondClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits of the count, so seeds repeat after about 49.7 days.
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

ClockRandom::ClockRandom() : ClockRandom(MillisecondClock()) {}

ClockRandom::ClockRandom(uint32_t seed) : engine_(seed) {}

int32_t ClockRandom::Random(int32_t k) {
    assert(k > 0);
    // Both bounds are inclusive, hence k - 1: Random(9) draws from 0..8 and Random(1) gives 0.
    return std::uniform_int_distribution<int32_t>(0, k - 1)(engine_);
}

}  // namespace puzzle
