#pragma once
// The queue of what a spin owes, in its fixed order: its payment, the big win, the boosters
// won, the level-up, the rate prompt or the per-spin advert, the bonus wheel (with its total),
// the free spins won, the next free spin. The round machine and a saved round keep it as one
// bit per item (RoundMachine::kPay ...).

#include <iterator>

namespace slotmath {

struct Owed {
    enum Item : int {
        kPay,
        kBigWin,
        kBoosters,
        kLevelUp,
        kRateOrAdvert,
        kWheel,
        kFreeSpins,
        kNextFreeSpin,
        kOwedCount
    };
};

// The name of an item (the state report, a saved round's text); "?" for none.
inline const char* owedName(int item) {
    static constexpr const char* kNames[] = {"pay",          "bigWin", "boosters",  "levelUp",
                                             "rateOrAdvert", "wheel",  "freeSpins", "nextFreeSpin"};
    static_assert(std::size(kNames) == Owed::kOwedCount);
    return item >= 0 && item < Owed::kOwedCount ? kNames[item] : "?";
}

}  // namespace slotmath
