// Timings of the puzzle rules: dealing a new puzzle and checking the player's marks.
#include <benchmark/benchmark.h>

#include "puzzle/generator.h"
#include "puzzle/marks.h"

namespace {

constexpr uint32_t kSeed = 20240601;

void BM_NewPuzzle(benchmark::State& bench) {
    puzzle::PuzzleState state;
    puzzle::SetSizeOption(state, static_cast<int32_t>(bench.range(0)));
    puzzle::ClockRandom random(kSeed);
    for (auto _ : bench) {
        puzzle::NewPuzzle(state, random);
        benchmark::DoNotOptimize(state);
    }
}
BENCHMARK(BM_NewPuzzle)->DenseRange(puzzle::kMinSize, puzzle::kMaxSize);

// Checks a 6 x 6 puzzle with its hidden choice revealed, so every line is compared.
void BM_CheckSolution(benchmark::State& bench) {
    puzzle::PuzzleState state;
    puzzle::SetSizeOption(state, puzzle::kMaxSize);
    puzzle::ClockRandom random(kSeed);
    puzzle::NewPuzzle(state, random);
    puzzle::RevealSolution(state);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(state);
        bool solved = puzzle::CheckSolution(state);
        benchmark::DoNotOptimize(solved);
    }
}
BENCHMARK(BM_CheckSolution);

}  // namespace
