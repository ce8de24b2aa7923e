// The figures of many paid rounds that a designer reads beside the exact ones: each part of
// the return with its spread, how free-spin rounds go, which wheel sectors paid, the boosters
// staked and won, and the largest wins seen.
//
// The rounds are the simulator's (same seeds, same shares per thread as slotmath::simulate),
// so a seed gives the very windows `run` plays. A run can be stopped early from another
// thread; it then holds the rounds played so far, and says so.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "math/Simulator.h"
#include "math/WheelMotion.h"

namespace slotmath {

// Free-spin rounds by the free spins they played: 5, 6-10, 11-15, 16-20, 21-30, 31-50, 51+.
inline constexpr std::array<int, 6> kFreeSpinLengthEdges = {5, 10, 15, 20, 30, 50};
inline constexpr int kFreeSpinLengthBuckets = static_cast<int>(kFreeSpinLengthEdges.size()) + 1;
int freeSpinLengthBucketOf(int spins);

// One part of the return, summed over paid rounds in total bets.
struct PartSums {
    double sum = 0.0;
    double sumSquares = 0.0;
    void add(double x) {
        sum += x;
        sumSquares += x * x;
    }
};

struct RoundStats {
    std::uint64_t paidSpins = 0;
    std::uint64_t freeSpins = 0;
    std::uint64_t hits = 0;
    std::uint64_t bigWins = 0;
    std::uint64_t boosterWins = 0;
    std::uint64_t boostersStaked = 0;
    std::uint64_t boostersWon = 0;
    std::uint64_t wheelsStartedByPaidSpins = 0;
    double totalBet = 0.0;  // coins of one paid spin
    // Returns in total bets: line wins at x1, what the boosters add, free spins, wheels of
    // paid spins, and the whole.
    PartSums lineBase, boosters, freeSpinsPart, wheel, total;
    // Free-spin rounds: how many, by length and by what they won (win buckets of Simulator.h).
    std::uint64_t freeSpinRounds = 0;
    std::array<std::uint64_t, kFreeSpinLengthBuckets> freeSpinLengths{};
    std::array<std::uint64_t, kWinBucketCount> freeSpinWins{};
    PartSums freeSpinRoundWin;  // per free-spin round, in total bets
    PartSums freeSpinRoundLength;
    int longestFreeSpinRound = 0;
    // Wheels turned (free spins included), by the sector they stopped on.
    std::array<std::uint64_t, kWheelSectors> wheelSectors{};
    // Paid rounds by their whole return (win buckets of Simulator.h).
    std::array<std::uint64_t, kWinBucketCount> winBuckets{};
    std::array<double, kWinBucketCount> winBucketReturn{};
    // The largest seen, in total bets: a paid spin's line win, and a whole round.
    double largestLineWin = 0.0;
    double largestRound = 0.0;
    // The RTP's path (see RunConfig::trajectoryPoints).
    std::vector<std::uint64_t> pathSpins;
    std::vector<double> pathReturn;
    bool stopped = false;  // the run was stopped before all its spins

    void merge(const RoundStats& other);
};

// A figure's mean per paid spin and its 95 % interval (normal, from the sums).
struct MeanInterval {
    double mean = 0.0;
    double low = 0.0;
    double high = 0.0;
};
MeanInterval meanInterval(const PartSums& part, std::uint64_t n);

// Plays config.spins paid rounds on config.threads threads. `progress` (from the calling
// thread, about every 0.2 s) gets the spins done; when `stop` becomes true every share ends
// after its current round and the stats hold what was played.
RoundStats playRoundStats(const RunConfig& config,
                          const std::function<void(std::uint64_t done)>& progress = {},
                          const std::atomic<bool>* stop = nullptr);

}  // namespace slotmath
