// A player's life on one machine, played by the game's own round and rules (levels, gifts):
// how long a balance lasts, how long each level and each machine's unlock takes, and where a
// player's coins come from. The figures of a social casino, for a stated way of playing.
//
// Time on screen is counted at kPaidSpinSeconds a paid spin and kFreeSpinSeconds a free spin
// (reels, the wins shown and the player's next tap; pop-ups closed at once).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "math/Paylines.h"
#include "math/RoundMachine.h"

namespace slotmath {

inline constexpr double kPaidSpinSeconds = 3.0;
inline constexpr double kFreeSpinSeconds = 2.5;

// Minutes on screen of that many paid and free spins.
constexpr double minutesOfPlay(std::uint64_t paidSpins, std::uint64_t freeSpins) {
    return (static_cast<double>(paidSpins) * kPaidSpinSeconds +
            static_cast<double>(freeSpins) * kFreeSpinSeconds) /
           60.0;
}

// The paid spins a balance lasts at a fixed stake (no boosters, no levels): rounds are played
// while the balance covers the total bet, at most `cap`. Windows come from the machine's draw
// seeded `seed`, or from `feed` when given.
std::uint64_t spinsUntilBroke(std::span<const Payline> lines, int activeLines, float lineBet,
                              double balance, std::uint64_t cap, std::uint64_t seed,
                              WindowFeed* feed = nullptr);

// The same for `players` players (seeds seed, seed + 1 ...) on `threads` threads: the median
// and the 10th and 90th percentiles of their spins, and how many lasted all `cap` spins.
struct SpinsSpread {
    double median = 0.0;
    double low = 0.0;
    double high = 0.0;
    int lastedCap = 0;
};
SpinsSpread balanceLasts(std::span<const Payline> lines, int activeLines, float lineBet,
                         double balance, int players, std::uint64_t cap, std::uint64_t seed,
                         int threads);

// A new player (level 1, no experience) on one machine at all `activeLines`, always at the
// level's highest line bet (a level-up raises the bet to it, as the stage does), with coins
// enough for every spin, until `targetLevel` or `maxPaidSpins`.
struct LevelPath {
    // Index L: paid and free spins played when level L was reached (L = 1: 0); only levels
    // reached are listed.
    std::vector<std::uint64_t> paidSpinsAt;
    std::vector<std::uint64_t> freeSpinsAt;
    std::uint64_t paidSpins = 0;
    std::uint64_t freeSpins = 0;
    double staked = 0.0;
    double won = 0.0;         // by spins: lines, free spins and wheels
    double levelGifts = 0.0;  // paid when each level-up pop-up closed
};
LevelPath playToLevel(std::span<const Payline> lines, int activeLines, int targetLevel,
                      std::uint64_t maxPaidSpins, std::uint64_t seed, WindowFeed* feed = nullptr);

// A week-long way of playing: `days` days with `visitsPerDay` visits of `minutesPerVisit`
// minutes, more than an hour apart, so every visit finds the collect bonus due; the daily gift
// is taken on each day's first visit (day 1 of its ladder on the first day).
struct PlayPattern {
    int days = 7;
    int visitsPerDay = 2;
    double minutesPerVisit = 15.0;
};
struct CoinSources {
    LevelPath play;  // the spins of the whole pattern, played as playToLevel plays
    double dailyGifts = 0.0;
    double collectBonus = 0.0;
    int collects = 0;
    // Share of the coins received (spin wins and every gift) that came from gifts.
    double giftShare() const;
};
CoinSources coinsBySource(std::span<const Payline> lines, int activeLines,
                          const PlayPattern& pattern, std::uint64_t seed,
                          WindowFeed* feed = nullptr);

}  // namespace slotmath
