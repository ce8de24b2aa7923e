/*
 * Plays simulated rounds to show how long a balance lasts, how fast levels come and where a
 * player's coins come from. spinsUntilBroke follows one balance, and balanceLasts runs it for many
 * players on several threads and sums up the spread. playToLevel and coinsBySource share the loop
 * in playLevels and differ only in the test that stops it. Each run builds its own machine and
 * wheel generator from the seed, so runs share no random state.
 */
#include "math/PlayerModel.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "math/GameTables.h"
#include "math/Levels.h"
#include "math/LobbyRules.h"
#include "math/RoundPlay.h"
#include "math/StakeRules.h"

namespace slotmath {

namespace {

// Sums the coins of a round's intents by where they come from.
struct CoinTally {
    double staked = 0.0;
    double won = 0.0;
    double levelGifts = 0.0;
    // Does nothing on purpose of the running sums: one tally is handed to every round of a path,
    // and its totals must carry over.
    void clear() {}
    void push(const RoundIntent& intent) {
        if (intent.kind == IntentKind::TakeStake) {
            staked -= intent.coins;
        } else if (intent.kind == IntentKind::Pay) {
            (intent.credit == Credit::LevelGift ? levelGifts : won) += intent.coins;
        }
    }
};

// Reads the q-quantile between neighbouring entries; the vector must already be in ascending
// order. For 10, 20, 30, 40, 50 and q = 0.9 the position is 3.6, giving 40 x 0.4 + 50 x 0.6 = 46.
double percentile(std::vector<std::uint64_t>& sorted, double q) {
    if (sorted.empty()) {
        return 0.0;
    }
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    // Keeps the upper neighbour inside the vector when q is 1 or there is a single entry.
    const auto above = std::min(sorted.size() - 1, below + 1);
    const double t = at - static_cast<double>(below);
    return static_cast<double>(sorted[below]) * (1.0 - t) + static_cast<double>(sorted[above]) * t;
}

// Plays paid rounds as playToLevel does until `enough` says stop.
template <class Enough>
LevelPath playLevels(std::span<const Payline> lines, int activeLines, std::uint64_t seed,
                     WindowFeed* feed, Enough&& enough) {
    ScoringRoundMachine machine(lines, seed);
    Xoshiro256 wheel = wheelGenerator(seed);
    if (feed != nullptr) {
        machine.setFeed(feed);
    }
    const MaxBetIndex first = calcMaxBetIdx(kMinLevel, 0);
    machine.setProgress({kMinLevel, 0.0, first.maxIdx, first.prevMaxIdx});
    machine.setStake(lineBetAt(first.maxIdx), activeLines, 0);
    LevelPath path;
    // Entries are indexed by level; 0 and 1 are filled in advance because they take no spins.
    path.paidSpinsAt = {0, 0};
    path.freeSpinsAt = {0, 0};
    CoinTally coins;
    // The test runs before each round, so a limit that is already met plays nothing.
    while (!enough(path, machine.progress().level)) {
        const RoundTally& t = playPaidRound(machine, wheel, kBottomlessWallet, coins);
        ++path.paidSpins;
        path.freeSpins += static_cast<std::uint64_t>(t.freeSpinsPlayed);
        // One round can pass several levels. Going from 3 to 5 appends entries 4 and 5 with the
        // same spin counts, so no level is left without one.
        while (static_cast<int>(path.paidSpinsAt.size()) <= machine.progress().level) {
            path.paidSpinsAt.push_back(path.paidSpins);
            path.freeSpinsAt.push_back(path.freeSpins);
        }
    }
    path.staked = coins.staked;
    path.won = coins.won;
    path.levelGifts = coins.levelGifts;
    return path;
}

}  // namespace

std::uint64_t spinsUntilBroke(std::span<const Payline> lines, int activeLines, float lineBet,
                              double balance, std::uint64_t cap, std::uint64_t seed,
                              WindowFeed* feed) {
    ScoringRoundMachine machine(lines, seed);
    Xoshiro256 wheel = wheelGenerator(seed);
    if (feed != nullptr) {
        machine.setFeed(feed);
    }
    machine.setStake(lineBet, activeLines, 0);
    const double totalBet = machine.totalBet();
    // Without a positive bet the balance would never run down, so the answer is the cap at once.
    // The negated test also catches a NaN.
    if (!(totalBet > 0.0)) {
        return cap;
    }
    std::uint64_t spins = 0;
    while (spins < cap && balance >= totalBet) {
        const RoundTally& t = playPaidRound(machine, wheel);
        balance += t.total() - t.stake;
        ++spins;
    }
    return spins;
}

SpinsSpread balanceLasts(std::span<const Payline> lines, int activeLines, float lineBet,
                         double balance, int players, std::uint64_t cap, std::uint64_t seed,
                         int threads) {
    std::vector<std::uint64_t> spins(static_cast<std::size_t>(std::max(0, players)));
    std::vector<std::thread> workers;
    // At least one worker and no more than there are players; with no players the single worker
    // finds nothing to do.
    const int count = std::clamp(threads, 1, std::max(1, players));
    workers.reserve(static_cast<std::size_t>(count));
    for (int w = 0; w < count; ++w) {
        // w is captured by value because the loop goes on changing it. Workers take every count-th
        // player, so with three of them worker 1 plays 1, 4, 7 and so on; no two write the same
        // element and no lock is needed.
        workers.emplace_back([&, w] {
            for (int p = w; p < players; p += count) {
                // The seed depends on the player, not the worker, so the thread count does not
                // change the results.
                spins[static_cast<std::size_t>(p)] =
                    spinsUntilBroke(lines, activeLines, lineBet, balance, cap,
                                    seed + static_cast<std::uint64_t>(p));
            }
        });
    }
    // All results must be in before the sort reads them.
    for (std::thread& t : workers) {
        t.join();
    }
    std::sort(spins.begin(), spins.end());
    SpinsSpread s;
    s.median = percentile(spins, 0.5);
    s.low = percentile(spins, 0.1);
    s.high = percentile(spins, 0.9);
    s.lastedCap = static_cast<int>(std::count(spins.begin(), spins.end(), cap));
    return s;
}

LevelPath playToLevel(std::span<const Payline> lines, int activeLines, int targetLevel,
                      std::uint64_t maxPaidSpins, std::uint64_t seed, WindowFeed* feed) {
    const int target = clampLevel(targetLevel);
    return playLevels(lines, activeLines, seed, feed, [&](const LevelPath& path, int level) {
        return level >= target || path.paidSpins >= maxPaidSpins;
    });
}

double CoinSources::giftShare() const {
    const double gifts = dailyGifts + collectBonus + play.levelGifts;
    const double received = gifts + play.won;
    // Coins staked play no part: gifts of 300 beside wins of 700 give 0.3. With nothing received
    // the share is 0 instead of a division by zero.
    return received > 0.0 ? gifts / received : 0.0;
}

CoinSources coinsBySource(std::span<const Payline> lines, int activeLines,
                          const PlayPattern& pattern, std::uint64_t seed, WindowFeed* feed) {
    CoinSources c;
    const int days = std::max(0, pattern.days);
    const int visits = std::max(0, pattern.visitsPerDay);
    const double seconds = std::max(0.0, pattern.minutesPerVisit) * 60.0 * days * visits;
    // Free spins use up playing time as well, so both counts go into the minutes compared with the
    // planned total.
    c.play = playLevels(lines, activeLines, seed, feed, [&](const LevelPath& path, int) {
        return minutesOfPlay(path.paidSpins, path.freeSpins) * 60.0 >= seconds;
    });
    // A day without visits collects no gift. Days after the seventh add 0, so ten days give the
    // same 25750 coins as seven.
    for (int day = 1; day <= days && visits > 0; ++day) {
        c.dailyGifts += dailyBonusValue(day);
    }
    c.collects = days * visits;
    c.collectBonus = static_cast<double>(c.collects) * kBonusCollectionValue;
    return c;
}

}  // namespace slotmath
