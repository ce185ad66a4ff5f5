// The source of random draws for the generator, replaceable so tests can script every draw.
#pragma once

#include <cstdint>
#include <random>

namespace puzzle {

class RandomSource {
  public:
    virtual ~RandomSource();
    // A uniformly distributed integer in 0..k-1; k must be positive.
    virtual int32_t Random(int32_t k) = 0;
};

// The program's one random source: a standard engine, seeded once.
class ClockRandom final : public RandomSource {
  public:
    // Seeds from the millisecond clock, so every run deals different puzzles.
    ClockRandom();
    // A fixed seed makes a run reproducible.
    explicit ClockRandom(uint32_t seed);

    int32_t Random(int32_t k) override;

  private:
    std::mt19937 engine_;
};

}  // namespace puzzle
