// The simulator's figures beyond the hot loop: the exact spread of a paid spin (the walk over
// the reels, by active lines) and the report's rounds beside simulate's (what keeping each
// part's sums, the free-spin rounds and the wheel's sectors costs per paid spin). Machine 4's
// own paylines.
#include <benchmark/benchmark.h>

#include "math/RoundStats.h"
#include "math/Simulator.h"
#include "math/SpinSpread.h"
#include "support/MachineLines.h"

namespace {

using benchsupport::machine4;

void BM_ExactSpread(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(slotmath::computeSpinSpread(machine4().paylines, lines, 0));
    }
}
BENCHMARK(BM_ExactSpread)->Arg(1)->Arg(9)->Arg(25)->Unit(benchmark::kMillisecond);

slotmath::RunConfig oneThread(std::uint64_t spins) {
    slotmath::RunConfig config;
    config.lines = machine4().paylines;
    config.activeLines = 25;
    config.spins = spins;
    config.trajectoryPoints = 120;
    return config;
}

constexpr std::uint64_t kSpins = 1u << 20;

void BM_SimulateRounds(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(slotmath::simulate(oneThread(kSpins)).paidSpins);
    }
    state.counters["spins/s"] = benchmark::Counter(static_cast<double>(kSpins) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateRounds)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReportRounds(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(slotmath::playRoundStats(oneThread(kSpins)).paidSpins);
    }
    state.counters["spins/s"] = benchmark::Counter(static_cast<double>(kSpins) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReportRounds)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
