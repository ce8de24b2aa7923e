/*
 * Plays a long run of paid rounds in shares, each with its own machine and random streams, and
 * adds their statistics into one result. A share plays a round to its end, divides its wins by the
 * total bet and adds them to sums, buckets and maxima. Sums and sums of squares are kept rather
 * than means, so shares merge by plain addition and the mean with its interval can be worked out
 * afterwards. Shares touch no common statistics while playing; they just publish progress and
 * watch a stop flag through atomics.
 */
#include "math/RoundStats.h"

#include <algorithm>
#include <cmath>

#include "math/Rng.h"
#include "math/RoundPlay.h"
#include "math/ThreadShares.h"

namespace slotmath {

// Each edge is the last length in its bucket, and a length past the final edge gets one extra
// bucket. Edges of 10 and 20 would put 10 in bucket 0, 11 in bucket 1 and 21 in bucket 2. The
// edges must be ascending.
int freeSpinLengthBucketOf(int spins) {
    const auto at =
        std::lower_bound(kFreeSpinLengthEdges.begin(), kFreeSpinLengthEdges.end(), spins);
    return static_cast<int>(at - kFreeSpinLengthEdges.begin());
}

namespace {

void addSums(PartSums& into, const PartSums& from) {
    into.sum += from.sum;
    into.sumSquares += from.sumSquares;
}

template <std::size_t N>
void addCounts(std::array<std::uint64_t, N>& into, const std::array<std::uint64_t, N>& from) {
    for (std::size_t i = 0; i < N; ++i) {
        into[i] += from[i];
    }
}

// The wheel's generator, noting the sector each wheel stops on.
struct SectorCounting {
    Xoshiro256& generator;
    std::array<std::uint64_t, kWheelSectors>& sectors;
    std::uint32_t below(std::uint32_t n) {
        const std::uint32_t v = generator.below(n);
        // The wheel draw asks for a number below kWheelSectors, so the remainder is the sector
        // itself; it keeps the index in range for any other n.
        ++sectors[v % kWheelSectors];
        return v;
    }
};

RoundStats playShare(const RunConfig& config, std::uint64_t spins, const StreamStart& start,
                     std::atomic<std::uint64_t>& done, const std::atomic<bool>* stop) {
    ScoringRoundMachine machine(config.lines, config.seed);
    // The share's own stream replaces the generator seeded in the constructor; without this,
    // shares would all start from the same seed.
    machine.drawGenerator() = start.draw;
    Xoshiro256 wheel = start.wheel;
    machine.setStake(static_cast<float>(config.lineBet), config.activeLines, config.boosterPerSpin);
    RoundStats st;
    st.totalBet = machine.totalBet();
    SectorCounting sectors{wheel, st.wheelSectors};
    const double totalBet = st.totalBet;
    // Splits line wins between the plain bet and the boosters staked. With 2 boosters per spin the
    // factor is 3, so a line return of 1.5 counts as 0.5 base and 1.0 boosters.
    const double boosterFactor = std::max(0, config.boosterPerSpin) + 1.0;
    const std::vector<std::uint64_t> checkpoints = shareCheckpoints(config, spins);
    std::size_t nextCheckpoint = 0;
    constexpr std::uint64_t kStep = 1u << 12;
    std::uint64_t s = 0;
    for (; s < spins; ++s) {
        // Progress and the stop flag are visited every 4096 rounds, the first included, to keep
        // atomics out of the hot loop. Relaxed order is enough, as no other data is passed through
        // them.
        if (s % kStep == 0) {
            done.store(s, std::memory_order_relaxed);
            if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
                st.stopped = true;
                break;
            }
        }
        const RoundTally& o = playPaidRound(machine, sectors);
        st.freeSpins += static_cast<std::uint64_t>(o.freeSpinsPlayed);
        st.hits += o.hit ? 1 : 0;
        st.bigWins += static_cast<std::uint64_t>(o.bigWins);
        st.boosterWins += o.boosterWin ? 1 : 0;
        st.boostersWon += static_cast<std::uint64_t>(o.boostersWon);
        st.wheelsStartedByPaidSpins += o.wheelTriggered ? 1 : 0;
        // Without a bet there is no return to divide, so the round adds to the counts above and to
        // paidSpins but to no sum, bucket or checkpoint.
        if (totalBet <= 0.0) {
            continue;
        }
        const double line = o.lineWin / totalBet;
        const double base = line / boosterFactor;
        const double whole = o.total() / totalBet;
        st.lineBase.add(base);
        st.boosters.add(line - base);
        st.freeSpinsPart.add(o.freeSpinWin / totalBet);
        st.wheel.add(o.bonusWin / totalBet);
        st.total.add(whole);
        if (o.freeSpinsPlayed > 0) {
            ++st.freeSpinRounds;
            const double won = o.freeSpinWin / totalBet;
            ++st.freeSpinLengths[static_cast<std::size_t>(
                freeSpinLengthBucketOf(o.freeSpinsPlayed))];
            ++st.freeSpinWins[static_cast<std::size_t>(winBucketOf(won))];
            st.freeSpinRoundWin.add(won);
            st.freeSpinRoundLength.add(o.freeSpinsPlayed);
            st.longestFreeSpinRound = std::max(st.longestFreeSpinRound, o.freeSpinsPlayed);
        }
        const auto bucket = static_cast<std::size_t>(winBucketOf(whole));
        ++st.winBuckets[bucket];
        st.winBucketReturn[bucket] += whole;
        st.largestLineWin = std::max(st.largestLineWin, line);
        st.largestRound = std::max(st.largestRound, whole);
        // One checkpoint is compared per round, so they must be ascending. The point holds the
        // running sum of returns, not a mean, which lets merge add it to other shares.
        if (nextCheckpoint < checkpoints.size() && s + 1 == checkpoints[nextCheckpoint]) {
            st.pathSpins.push_back(s + 1);
            st.pathReturn.push_back(st.total.sum);
            ++nextCheckpoint;
        }
    }
    // After a stop, s is the number of rounds finished, so the figures stay consistent for a
    // shortened run.
    st.paidSpins = s;
    st.boostersStaked = static_cast<std::uint64_t>(std::max(0, config.boosterPerSpin)) * s;
    done.store(s, std::memory_order_relaxed);
    return st;
}

}  // namespace

void RoundStats::merge(const RoundStats& o) {
    // The shares' paths add point by point, as far as every share got.
    if (paidSpins == 0 && pathSpins.empty()) {
        pathSpins = o.pathSpins;
        pathReturn = o.pathReturn;
    } else {
        // A stopped share may have fewer points, so the longer path is cut: 5 points and 3 leave
        // 3. Each sum then still covers the spins listed beside it.
        const std::size_t n = std::min(pathSpins.size(), o.pathSpins.size());
        pathSpins.resize(n);
        pathReturn.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            pathSpins[i] += o.pathSpins[i];
            pathReturn[i] += o.pathReturn[i];
        }
    }
    paidSpins += o.paidSpins;
    freeSpins += o.freeSpins;
    hits += o.hits;
    bigWins += o.bigWins;
    boosterWins += o.boosterWins;
    boostersStaked += o.boostersStaked;
    boostersWon += o.boostersWon;
    wheelsStartedByPaidSpins += o.wheelsStartedByPaidSpins;
    // Taken as the larger rather than added, because the shares play the same stake.
    totalBet = std::max(totalBet, o.totalBet);
    addSums(lineBase, o.lineBase);
    addSums(boosters, o.boosters);
    addSums(freeSpinsPart, o.freeSpinsPart);
    addSums(wheel, o.wheel);
    addSums(total, o.total);
    freeSpinRounds += o.freeSpinRounds;
    addCounts(freeSpinLengths, o.freeSpinLengths);
    addCounts(freeSpinWins, o.freeSpinWins);
    addSums(freeSpinRoundWin, o.freeSpinRoundWin);
    addSums(freeSpinRoundLength, o.freeSpinRoundLength);
    longestFreeSpinRound = std::max(longestFreeSpinRound, o.longestFreeSpinRound);
    addCounts(wheelSectors, o.wheelSectors);
    addCounts(winBuckets, o.winBuckets);
    for (std::size_t b = 0; b < winBucketReturn.size(); ++b) {
        winBucketReturn[b] += o.winBucketReturn[b];
    }
    largestLineWin = std::max(largestLineWin, o.largestLineWin);
    largestRound = std::max(largestRound, o.largestRound);
    stopped = stopped || o.stopped;
}

// A 95% interval by the normal approximation, using the sample variance. For n = 5, sum 10 and
// sumSquares 30, the mean is 2, the variance 10 / 4 = 2.5 and the half-width about 1.39. One
// sample gives a zero-width interval.
MeanInterval meanInterval(const PartSums& part, std::uint64_t n) {
    if (n == 0) {
        return {};
    }
    const double count = static_cast<double>(n);
    const double mean = part.sum / count;
    // Rounding can push the difference slightly below zero when the values hardly vary; the clamp
    // keeps the square root from giving NaN.
    const double variance =
        n > 1 ? std::max(0.0, (part.sumSquares - count * mean * mean) / (count - 1.0)) : 0.0;
    const double half = 1.96 * std::sqrt(variance / count);
    return {mean, mean - half, mean + half};
}

RoundStats playRoundStats(const RunConfig& config,
                          const std::function<void(std::uint64_t)>& progress,
                          const std::atomic<bool>* stop) {
    // Built from the same thread count that playInShares receives, since each share's stream
    // number indexes this vector.
    const std::vector<StreamStart> starts =
        streamStarts(config.seed, shareCountFor(config.threads));
    const std::vector<RoundStats> shares = playInShares<RoundStats>(
        config.threads, config.spins,
        [&config, &starts, stop](int stream, std::uint64_t count,
                                 std::atomic<std::uint64_t>& done) {
            return playShare(config, count, starts[static_cast<std::size_t>(stream)], done, stop);
        },
        progress);
    RoundStats all;
    for (const RoundStats& share : shares) {
        all.merge(share);
    }
    return all;
}

}  // namespace slotmath
