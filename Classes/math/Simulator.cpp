/*
 * Plays paid rounds in independent shares and turns their sums into the figures of a run. simulate
 * prepares each stream's starting generators, has simulateShare play the shares through
 * playInShares, and merges the results into one total, which summarize then divides into rates and
 * an interval. shareCheckpoints fixes the points at which a share records its path, chosen so that
 * the paths of different shares can be added. sampleSpread runs simulateShare on threads of its
 * own over a fixed number of batches, because it needs the variance of each batch as well as the
 * whole.
 */
#include "math/Simulator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "math/Rng.h"
#include "math/RoundPlay.h"
#include "math/ThreadShares.h"

namespace slotmath {

// Adds field by field, so a sum added to RunSums must be added here too or it is lost whenever
// shares are joined.
void RunTotals::merge(const RunTotals& other) {
    paidSpins += other.paidSpins;
    freeSpins += other.freeSpins;
    hits += other.hits;
    freeSpinTriggers += other.freeSpinTriggers;
    bonusTriggers += other.bonusTriggers;
    boosterWins += other.boosterWins;
    bigWins += other.bigWins;
    boostersStaked += other.boostersStaked;
    boostersWon += other.boostersWon;
    staked += other.staked;
    lineWon += other.lineWon;
    freeSpinWon += other.freeSpinWon;
    bonusWon += other.bonusWon;
    sumReturnSquared += other.sumReturnSquared;
    for (int b = 0; b < kWinBucketCount; ++b) {
        winBuckets[static_cast<std::size_t>(b)] += other.winBuckets[static_cast<std::size_t>(b)];
        winBucketReturn[static_cast<std::size_t>(b)] +=
            other.winBucketReturn[static_cast<std::size_t>(b)];
    }
    // An empty path takes over the other's, which lets a default RunTotals be the start of a
    // merge. When both hold points and the lengths differ, or the other path is empty, this path
    // stays as it is.
    if (trajectorySpins.empty()) {
        trajectorySpins = other.trajectorySpins;
        trajectoryReturn = other.trajectoryReturn;
    } else if (other.trajectorySpins.size() == trajectorySpins.size()) {
        for (std::size_t i = 0; i < trajectorySpins.size(); ++i) {
            trajectorySpins[i] += other.trajectorySpins[i];
            trajectoryReturn[i] += other.trajectoryReturn[i];
        }
    }
}

// With no spins or no stake only the counts are filled in and each rate stays 0, which keeps the
// divisions below defined.
RunReport summarize(const RunTotals& t, double seconds) {
    RunReport r;
    r.spins = t.paidSpins;
    r.boostersStaked = t.boostersStaked;
    r.boostersWon = t.boostersWon;
    if (t.paidSpins == 0 || t.staked <= 0.0) {
        return r;
    }
    const double n = static_cast<double>(t.paidSpins);
    r.rtpLines = t.lineWon / t.staked;
    r.rtpFreeSpins = t.freeSpinWon / t.staked;
    r.rtpBonus = t.bonusWon / t.staked;
    r.rtp = (t.lineWon + t.freeSpinWon + t.bonusWon) / t.staked;
    // Every paid spin stakes the same total bet, so the RTP is the mean return per spin in
    // units of the total bet.
    const double variance = std::max(0.0, t.sumReturnSquared / n - r.rtp * r.rtp);
    // Scales to the sample variance, n / (n - 1), and leaves a single spin unscaled, as it would
    // divide by 0. Example: four spins returning 0, 0, 0 and 4 have a mean of 1 and a mean square
    // of 4, so the variance is 3 x 4/3 = 4 and sd is 2. The half width is then 1.96, and the low
    // end is -0.96: it is not cut at 0.
    r.sd = std::sqrt(variance * (n > 1 ? n / (n - 1) : 1.0));
    const double half = 1.96 * r.sd / std::sqrt(n);
    r.ci95Low = r.rtp - half;
    r.ci95High = r.rtp + half;
    r.volatilityIndex = 1.96 * r.sd;
    r.hitFrequency = static_cast<double>(t.hits) / n;
    r.freeSpinTriggerRate = static_cast<double>(t.freeSpinTriggers) / n;
    r.bonusTriggerRate = static_cast<double>(t.bonusTriggers) / n;
    r.boosterWinRate = static_cast<double>(t.boosterWins) / n;
    r.bigWinRate = static_cast<double>(t.bigWins) / n;
    r.spinsPerSecond = seconds > 0.0 ? n / seconds : 0.0;
    return r;
}

// Example: a smallest share of 10 spins with 4 points gives 10^0.25, 10^0.5, 10^0.75 and 10,
// rounded up to 2, 4, 6 and 10. With 2 spins all four round up to 2 and one point is left.
std::vector<std::uint64_t> shareCheckpoints(const RunConfig& config, std::uint64_t spins) {
    // The bound comes from the whole run, not from this share, so a share with one spin more still
    // records the same points. If there are fewer spins than shares the quotient is 0 and is
    // raised to 1; a share of 0 spins records nothing.
    const std::uint64_t smallestShare =
        config.spins / static_cast<std::uint64_t>(shareCountFor(config.threads));
    spins = std::min(spins, std::max<std::uint64_t>(1, smallestShare));
    const int points = config.trajectoryPoints;
    std::vector<std::uint64_t> at;
    for (int j = 1; j <= points && spins > 0; ++j) {
        const double n = std::pow(static_cast<double>(spins), static_cast<double>(j) / points);
        const auto count =
            std::clamp<std::uint64_t>(static_cast<std::uint64_t>(std::ceil(n)), 1, spins);
        // Keeps the list strictly rising: simulateShare waits for one point at a time and would
        // never reach a repeated one.
        if (at.empty() || count > at.back()) {
            at.push_back(count);
        }
    }
    return at;
}

// Both generators of a stream are jumped together, so entry s has s jumps on each. A count of 0 or
// less gives an empty list.
std::vector<StreamStart> streamStarts(std::uint64_t seed, int count) {
    std::vector<StreamStart> starts;
    starts.reserve(static_cast<std::size_t>(std::max(0, count)));
    StreamStart next{Xoshiro256(seed), wheelGenerator(seed)};
    for (int s = 0; s < count; ++s) {
        if (s > 0) {
            next.draw.jump();
            next.wheel.jump();
        }
        starts.push_back(next);
    }
    return starts;
}

RunTotals simulateShare(const RunConfig& config, std::uint64_t spins, const StreamStart& start,
                        const std::function<void(std::uint64_t)>& progress) {
    ScoringRoundMachine machine(config.lines, config.seed);
    // Every share builds its machine from the same config.seed, so the stream's own state has to
    // replace the generator before the first round; otherwise the shares would not play different
    // windows.
    machine.drawGenerator() = start.draw;
    // A copy, since playing advances it and `start` is shared, read-only data.
    Xoshiro256 wheel = start.wheel;
    machine.setStake(static_cast<float>(config.lineBet), config.activeLines, config.boosterPerSpin);
    const double totalBet = machine.totalBet();
    RunTotals t;
    const std::vector<std::uint64_t> checkpoints = shareCheckpoints(config, spins);
    std::size_t nextCheckpoint = 0;
    // 0 means that no point is left. Real points are at least 1, and s is above 0 when it is
    // compared, so the two can't be confused.
    std::uint64_t nextCheckpointAt = checkpoints.empty() ? 0 : checkpoints.front();
    // The sums live in a local across the share (in registers, not stored back every spin)
    // and are written to `t` once at the end; each is added to in the same order as spin by
    // spin.
    RunSums sums;
    double returned = 0.0;  // the share's return so far, for its path
    constexpr std::uint64_t kProgressStep = 1u << 14;
    std::uint64_t s = 0;  // paid spins played
    // Example with progress set, 40000 spins and one point at 20000: the inner loop stops at
    // 16384, 20000, 32768 and 40000. Without progress it stops only at 20000 and 40000.
    while (s < spins) {
        // The spins up to the next stop (a point of the RTP's path, a progress report or the
        // end) are played without testing for either.
        std::uint64_t stop =
            progress ? std::min(spins, (s / kProgressStep + 1) * kProgressStep) : spins;
        if (nextCheckpointAt != 0) {
            stop = std::min(stop, nextCheckpointAt);
        }
        for (; s < stop; ++s) {
            const RoundTally& o = playPaidRound(machine, wheel);
            sums.lineWon += o.lineWin;
            sums.freeSpinWon += o.freeSpinWin;
            sums.bonusWon += o.bonusWin;
            sums.freeSpins += static_cast<std::uint64_t>(o.freeSpinsPlayed);
            sums.hits += o.hit;
            sums.freeSpinTriggers += o.freeSpinsPlayed > 0;
            sums.bonusTriggers += o.wheelTriggered;
            sums.boosterWins += o.boosterWin;
            sums.bigWins += static_cast<std::uint64_t>(o.bigWins);
            sums.boostersWon += static_cast<std::uint64_t>(o.boostersWon);
            if (totalBet > 0.0) {
                // Every round is added, a round that won nothing too: it adds exactly 0 to each
                // sum and lands in bucket 0. No branch waits on whether the round won.
                const double x = o.total() / totalBet;
                sums.sumReturnSquared += x * x;
                // Example: a round that wins 50 coins on a total bet of 20 has x = 2.5, reaches
                // the edges 1 and 2, and lands in bucket 3.
                const auto bucket = static_cast<std::size_t>(winBucketOf(x));
                ++sums.winBuckets[bucket];
                sums.winBucketReturn[bucket] += x;
                returned += x;
            }
        }
        if (s == nextCheckpointAt) {
            t.trajectorySpins.push_back(s);
            t.trajectoryReturn.push_back(returned);
            ++nextCheckpoint;
            nextCheckpointAt =
                nextCheckpoint < checkpoints.size() ? checkpoints[nextCheckpoint] : 0;
        }
        if (progress && s % kProgressStep == 0) {
            progress(s);
        }
    }
    sums.paidSpins = spins;
    // A product, not a running sum, so no rounding builds up over the spins.
    sums.staked = totalBet * static_cast<double>(spins);
    sums.boostersStaked = static_cast<std::uint64_t>(std::max(0, config.boosterPerSpin)) * spins;
    // Assigns the base part alone, which leaves the path already recorded in `t` untouched.
    static_cast<RunSums&>(t) = sums;
    return t;
}

// The starts are made once before the threads run and are only read afterwards. A share's result
// depends on its stream and its count, not on the thread that plays it.
RunTotals simulate(const RunConfig& config, const std::function<void(std::uint64_t)>& progress) {
    const std::vector<StreamStart> starts =
        streamStarts(config.seed, shareCountFor(config.threads));
    const std::vector<RunTotals> shares = playInShares<RunTotals>(
        config.threads, config.spins,
        [&config, &starts](int stream, std::uint64_t count, std::atomic<std::uint64_t>& done) {
            const StreamStart& start = starts[static_cast<std::size_t>(stream)];
            RunTotals share = simulateShare(config, count, start, [&done](std::uint64_t n) {
                done.store(n, std::memory_order_relaxed);
            });
            // simulateShare reports only at multiples of its step, so the last part of a share
            // would stay uncounted without this store.
            done.store(count, std::memory_order_relaxed);
            return share;
        },
        progress);
    RunTotals total;
    // Merged by index, because floating-point sums depend on the order in which they are added.
    for (const RunTotals& share : shares) {
        total.merge(share);
    }
    return total;
}

SampledSpread sampleSpread(const RunConfig& config) {
    SampledSpread spread;
    if (config.spins < static_cast<std::uint64_t>(kSpreadBatches)) {
        return spread;
    }
    std::vector<RunTotals> batches(kSpreadBatches);
    // More threads than batches would find nothing to do.
    const int threads = std::clamp(config.threads, 1, kSpreadBatches);
    const std::vector<StreamStart> starts = streamStarts(config.seed, kSpreadBatches);
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            // Each index is handed out once, so every batch has a single writer and the vector
            // needs no lock.
            for (int b = next.fetch_add(1); b < kSpreadBatches; b = next.fetch_add(1)) {
                // Multiplying before dividing spreads the remainder: 50 spins give batches of 2 or
                // 3 that meet without a gap and end at 50.
                const auto begin = config.spins * static_cast<std::uint64_t>(b) / kSpreadBatches;
                const auto end = config.spins * static_cast<std::uint64_t>(b + 1) / kSpreadBatches;
                batches[static_cast<std::size_t>(b)] =
                    simulateShare(config, end - begin, starts[static_cast<std::size_t>(b)]);
            }
        });
    }
    // The batches may be read only after every worker has ended.
    for (std::thread& w : workers) {
        w.join();
    }
    RunTotals total;
    double sum = 0.0;
    double sumSquares = 0.0;
    for (const RunTotals& batch : batches) {
        total.merge(batch);
        // v is a standard deviation, so v * v is the batch's variance and the fourth power is that
        // variance squared.
        const double v = summarize(batch, 0.0).sd;
        sum += v * v;
        sumSquares += v * v * v * v;
    }
    const RunReport whole = summarize(total, 0.0);
    const double n = static_cast<double>(total.paidSpins);
    spread.spins = total.paidSpins;
    const double p = whole.hitFrequency;
    const double hitHalf = 1.96 * std::sqrt(p * (1.0 - p) / n);
    spread.hitFrequency = {p, std::max(0.0, p - hitHalf), std::min(1.0, p + hitHalf)};
    // Belongs to kSpreadBatches = 20; another number of batches needs another quantile.
    constexpr double kStudent975 = 2.093;  // 19 degrees of freedom
    const double b = kSpreadBatches;
    const double batchMean = sum / b;
    const double batchVariance = std::max(0.0, (sumSquares - b * batchMean * batchMean) / (b - 1));
    // The interval is centred on the variance of all spins together; the batches supply only its
    // width.
    const double variance = whole.sd * whole.sd;
    const double half = kStudent975 * std::sqrt(batchVariance / b);
    // The low end is held at 0 because its square root is taken next.
    spread.variance = {variance, std::max(0.0, variance - half), variance + half};
    spread.sd = {whole.sd, std::sqrt(spread.variance.low), std::sqrt(spread.variance.high)};
    return spread;
}

}  // namespace slotmath
