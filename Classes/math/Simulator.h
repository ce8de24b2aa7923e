// Monte-Carlo play of many paid spins: the figures game designers read (return to player,
// hit frequency, feature rates, spread), with threads and deterministic per-thread streams.
//
// The spins are split into fixed shares, one per thread; thread t plays its share from the
// generator seeded with `seed` and jumped t times. The same seed and thread count give the
// same figures on every run and machine.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "math/Paylines.h"

namespace slotmath {

struct RunConfig {
    std::span<const Payline> lines;
    int activeLines = 0;
    double lineBet = 1.0;
    int boosterPerSpin = 0;
    std::uint64_t spins = 0;  // paid spins
    std::uint64_t seed = 1;
    int threads = 1;
};

// Sums over paid spins; additive, so shares of a run merge into the whole.
struct RunTotals {
    std::uint64_t paidSpins = 0;
    std::uint64_t freeSpins = 0;
    std::uint64_t hits = 0;
    std::uint64_t freeSpinTriggers = 0;
    std::uint64_t bonusTriggers = 0;
    std::uint64_t boosterWins = 0;
    std::uint64_t bigWins = 0;
    std::uint64_t boostersStaked = 0;
    std::uint64_t boostersWon = 0;
    double staked = 0.0;
    double lineWon = 0.0;
    double freeSpinWon = 0.0;
    double bonusWon = 0.0;
    double sumReturnSquared = 0.0;  // of each paid spin's return in units of the total bet

    void merge(const RunTotals& other);
};

// The figures of a run.
struct RunReport {
    std::uint64_t spins = 0;
    double rtp = 0.0;  // coins won per coin staked
    double rtpLines = 0.0;
    double rtpFreeSpins = 0.0;
    double rtpBonus = 0.0;
    double ci95Low = 0.0;
    double ci95High = 0.0;
    double hitFrequency = 0.0;         // paid spins whose win list is not empty
    double freeSpinTriggerRate = 0.0;  // paid spins that start free spins
    double bonusTriggerRate = 0.0;     // paid spins that start the wheel
    double boosterWinRate = 0.0;       // paid spins that win boosters
    std::uint64_t boostersStaked = 0;
    std::uint64_t boostersWon = 0;  // in paid spins and their free spins
    double sd = 0.0;                // per paid spin, in units of the total bet
    double volatilityIndex = 0.0;   // 1.96 x sd
    double bigWinRate = 0.0;        // big wins (15 x total bet) per paid spin
    double spinsPerSecond = 0.0;    // paid spins per second of wall time
};

RunReport summarize(const RunTotals& totals, double seconds);

// Plays a share of `spins` paid spins from `seed` jumped `stream` times. `progress`, when set,
// receives the number of spins done so far every few thousand spins (from this thread).
RunTotals simulateShare(const RunConfig& config, std::uint64_t spins, int stream,
                        const std::function<void(std::uint64_t)>& progress = {});

// Plays the whole run on config.threads threads (at least 1). `progress`, when set, is called
// from the calling thread about every 0.2 s with the spins done so far.
RunTotals simulate(const RunConfig& config,
                   const std::function<void(std::uint64_t done)>& progress = {});

}  // namespace slotmath
