// Spin math speed: the bare draw of the 15 visible symbols (the floor), a window with the
// reel rule, one paid spin on machine 4's 25 lines with everything it starts (as the
// simulator prices it, and with the full win list as the stage and `eval` build it), and
// whole runs on 1, 2, 4 and 8 threads (spins per second in the counters).
#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include "math/Rng.h"
#include "math/RoundPlay.h"
#include "math/Simulator.h"
#include "support/MachineLines.h"

namespace {

// Machine 4's 25 lines.
const std::vector<slotmath::Payline>& twentyFiveLines() {
    return benchsupport::machine4().paylines;
}

void BM_BareDraw15(benchmark::State& state) {
    slotmath::Xoshiro256 gen(1);
    slotmath::Window window{};
    for (auto _ : state) {
        for (auto& cell : window) {
            cell = static_cast<std::int8_t>(slotmath::drawKindFromRandom(gen()));
        }
        benchmark::DoNotOptimize(window);
    }
    state.counters["windows/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareDraw15);

void BM_DrawWindowWithReelRule(benchmark::State& state) {
    slotmath::Xoshiro256 gen(1);
    slotmath::Window window{};
    std::array<slotmath::ReelMarks, slotmath::kReelCount> marks{};
    for (auto _ : state) {
        slotmath::drawWindow(gen, window, marks);
        benchmark::DoNotOptimize(window);
    }
    state.counters["windows/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawWindowWithReelRule);

// The lines' score of drawn windows (a ring of them, drawn beforehand), as a paid spin makes it.
void BM_ScoreLines25(benchmark::State& state) {
    const std::vector<slotmath::Payline>& lines = twentyFiveLines();
    const slotmath::LineCells cells(lines);
    slotmath::Xoshiro256 gen(1);
    std::vector<slotmath::Window> windows(1 << 16);
    std::array<slotmath::ReelMarks, slotmath::kReelCount> marks{};
    for (slotmath::Window& w : windows) {
        slotmath::drawWindow(gen, w, marks);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(slotmath::scoreLines(windows[i], cells, 25).rawScore);
        i = (i + 1) & (windows.size() - 1);
    }
    state.counters["windows/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScoreLines25);

// The same, 64 windows a call (the time is per window).
void BM_ScoreLines25InBlocks(benchmark::State& state) {
    const std::vector<slotmath::Payline>& lines = twentyFiveLines();
    const slotmath::LineCells cells(lines);
    slotmath::Xoshiro256 gen(1);
    constexpr std::size_t kBlock = 64;
    std::vector<slotmath::Window> windows(1 << 16);
    std::array<slotmath::ReelMarks, slotmath::kReelCount> marks{};
    for (slotmath::Window& w : windows) {
        slotmath::drawWindow(gen, w, marks);
    }
    std::array<slotmath::LineScore, kBlock> scores{};
    std::size_t i = 0;
    for (auto _ : state) {
        slotmath::scoreLines(std::span<const slotmath::Window>(windows.data() + i, kBlock), cells,
                             25, scores);
        benchmark::DoNotOptimize(scores);
        i = (i + kBlock) & (windows.size() - 1);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}
BENCHMARK(BM_ScoreLines25InBlocks);

// A window as the simulator's machine takes it: drawn a block ahead, its lines scored with the
// block's.
void BM_TakeScoredWindow25(benchmark::State& state) {
    const std::vector<slotmath::Payline>& lines = twentyFiveLines();
    const slotmath::RoundConfig config(lines, 25, 1.0, 0);
    slotmath::Xoshiro256 gen(1);
    slotmath::ScoredWindowBlocks blocks;
    slotmath::SpinScore spin;
    for (auto _ : state) {
        blocks.take(gen, config, spin);
        benchmark::DoNotOptimize(spin);
    }
    state.counters["windows/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TakeScoredWindow25);

void BM_PaidSpin25Lines(benchmark::State& state) {
    const std::vector<slotmath::Payline>& lines = twentyFiveLines();
    slotmath::ScoringRoundMachine machine(lines, 1);
    slotmath::Xoshiro256 wheel = slotmath::wheelGenerator(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(slotmath::playPaidRound(machine, wheel).lineWin);
    }
    state.counters["spins/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PaidSpin25Lines);

void BM_PaidSpin25LinesWithWinList(benchmark::State& state) {
    const std::vector<slotmath::Payline>& lines = twentyFiveLines();
    slotmath::RoundMachine machine(lines, 1);
    slotmath::Xoshiro256 wheel = slotmath::wheelGenerator(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(slotmath::playPaidRound(machine, wheel).lineWin);
    }
    state.counters["spins/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PaidSpin25LinesWithWinList);

void BM_Run25LinesThreads(benchmark::State& state) {
    const std::vector<slotmath::Payline>& lines = twentyFiveLines();
    slotmath::RunConfig config;
    config.lines = lines;
    config.activeLines = 25;
    config.threads = static_cast<int>(state.range(0));
    config.spins = 4000000ull * static_cast<std::uint64_t>(config.threads);
    for (auto _ : state) {
        benchmark::DoNotOptimize(slotmath::simulate(config));
    }
    state.counters["spins/s"] = benchmark::Counter(
        static_cast<double>(config.spins) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Run25LinesThreads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
