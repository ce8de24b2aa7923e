// Monte-Carlo play of many paid spins: the figures game designers read (return to player,
// hit frequency, feature rates, spread), with threads and deterministic streams.
//
// The spins are split into fixed shares (ThreadShares.h: 128, or one per thread beyond), which
// the threads take in turn; share s plays from the generator seeded with `seed` and jumped s
// times. The same seed gives the same figures on every run and machine, and on any number of
// threads up to 128.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "math/Paylines.h"
#include "math/Rng.h"

namespace slotmath {

// Paid rounds by what they returned (the round's whole win, free spins and wheels included) in
// multiples of the total bet. Bucket 0 holds the rounds that won nothing, bucket 1 those that
// returned more than 0 and less than kWinBucketEdges[0], bucket k (2 ... 9) those from
// kWinBucketEdges[k - 2] up to, not including, kWinBucketEdges[k - 1], and the last one those
// of kWinBucketEdges.back() or more.
inline constexpr std::array<double, 9> kWinBucketEdges = {1, 2, 5, 10, 20, 50, 100, 250, 1000};
inline constexpr int kWinBucketCount = static_cast<int>(kWinBucketEdges.size()) + 2;

// How many edges each whole number of total bets reaches, from 0 to the last edge. The edges
// are whole numbers, so a multiple reaches an edge exactly when its whole part does.
inline constexpr auto kEdgesReachedByWhole = [] {
    constexpr auto kTop = static_cast<std::size_t>(kWinBucketEdges.back());
    std::array<std::uint8_t, kTop + 1> reached{};
    for (std::size_t whole = 0; whole <= kTop; ++whole) {
        for (double edge : kWinBucketEdges) {
            reached[whole] =
                static_cast<std::uint8_t>(reached[whole] + (static_cast<double>(whole) >= edge));
        }
    }
    return reached;
}();
static_assert(
    [] {
        double last = 0.0;
        for (double edge : kWinBucketEdges) {
            if (edge <= last || edge != static_cast<double>(static_cast<std::size_t>(edge))) {
                return false;
            }
            last = edge;
        }
        return true;
    }(),
    "the win buckets' edges are whole numbers in rising order");

// The bucket of a round that returned `multiple` total bets (negative or not a number counts
// as nothing won): one look-up of its whole part, capped at the last edge, and no branch on
// the value.
constexpr int winBucketOf(double multiple) {
    constexpr double kTop = kWinBucketEdges.back();
    const double capped = multiple >= kTop ? kTop : multiple;  // not a number stays so
    const int whole = capped >= 0.0 ? static_cast<int>(capped) : 0;
    return static_cast<int>(multiple > 0.0) + kEdgesReachedByWhole[static_cast<std::size_t>(whole)];
}

struct RunConfig {
    std::span<const Payline> lines;
    int activeLines = 0;
    double lineBet = 1.0;
    int boosterPerSpin = 0;
    std::uint64_t spins = 0;  // paid spins
    std::uint64_t seed = 1;
    int threads = 1;
    // Points of the RTP's path to record: after about n^(j / P) paid spins of each share
    // (j = 1 ... P, equal counts merged), so they spread evenly on a logarithmic axis. 0: none.
    int trajectoryPoints = 0;
};

// The counts and sums over paid spins, plain values: a share keeps them in one local, which
// stays in registers across its spins.
struct RunSums {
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
    std::array<std::uint64_t, kWinBucketCount> winBuckets{};  // paid rounds per bucket
    std::array<double, kWinBucketCount> winBucketReturn{};    // their returns, in total bets
};

// Sums over paid spins and the RTP's path; additive, so shares of a run merge into the whole.
struct RunTotals : RunSums {
    // The RTP's path: paid spins played and their summed return (in total bets) at each point.
    std::vector<std::uint64_t> trajectorySpins;
    std::vector<double> trajectoryReturn;

    // Adds other's sums; paths of equal length add point by point (the shares of one run).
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

// The spin counts after which a share of `spins` spins records a point of the RTP's path:
// every share of a run records the same points (those of its smallest share), so the shares'
// paths add up point by point.
std::vector<std::uint64_t> shareCheckpoints(const RunConfig& config, std::uint64_t spins);

// Where stream s of a run seeded `seed` starts: the windows' generator and the wheels', each
// jumped s times from the seed's, so no two streams overlap.
struct StreamStart {
    Xoshiro256 draw;
    Xoshiro256 wheel;
};
// The starts of streams 0 .. count - 1, each made from the one before by one jump (a share
// never jumps from the seed on its own: that would repeat every earlier share's jumps).
std::vector<StreamStart> streamStarts(std::uint64_t seed, int count);

// Plays a share of `spins` paid spins from its stream's start. `progress`, when set, receives
// the number of spins done so far every few thousand spins (from this thread).
RunTotals simulateShare(const RunConfig& config, std::uint64_t spins, const StreamStart& start,
                        const std::function<void(std::uint64_t)>& progress = {});

// Plays the whole run on config.threads threads (at least 1). `progress`, when set, is called
// from the calling thread about every 0.2 s with the spins done so far.
RunTotals simulate(const RunConfig& config,
                   const std::function<void(std::uint64_t done)>& progress = {});

// A figure estimated by simulation and its 95 % interval.
struct Estimate {
    double value = 0.0;
    double low = 0.0;
    double high = 0.0;
};

// The figures of one paid spin's return (in total bets) that enumeration does not give,
// estimated from config.spins paid spins played as kSpreadBatches batches (batch b from the
// seed jumped b times, on config.threads threads; the same seed gives the same figures). The
// hit frequency's interval is the binomial one; the variance's comes from the spread of the
// batches' variances (Student's t, kSpreadBatches - 1 degrees of freedom), and the standard
// deviation's is its square root. With fewer spins than batches every figure is 0.
inline constexpr int kSpreadBatches = 20;
struct SampledSpread {
    std::uint64_t spins = 0;
    Estimate hitFrequency;
    Estimate variance;
    Estimate sd;
};
SampledSpread sampleSpread(const RunConfig& config);

}  // namespace slotmath
