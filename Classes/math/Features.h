// The amounts of the round features: free spins and boosters awarded, the bonus wheel's
// multiplier (its prizes and motion are in WheelMotion.h), the free-spin pay factor, the
// big-win threshold and the win sounds.
#pragma once

#include "math/WheelMotion.h"

namespace slotmath {

// Free spins awarded for 3, 4, 5 scatters (0 for any other count). N awarded free spins play
// as N free spins.
constexpr int freeSpinsAwarded(int scatters) {
    return scatters == 3 ? 5 : scatters == 4 ? 10 : scatters == 5 ? 15 : 0;
}

// Boosters granted for 3, 4, 5 booster symbols (0 for fewer).
constexpr int boostersAwarded(int boosters) {
    return boosters == 3 ? 10 : boosters == 4 ? 20 : boosters == 5 ? 30 : 0;
}

// Line bets per unit of wheel prize for 3, 4, 5 bonus symbols; 0 for any other count, for
// which the game pays the prize alone (see bonusWheelPay).
constexpr int bonusMultiplier(int bonusSymbols) {
    return bonusSymbols == 3 ? 1 : bonusSymbols == 4 ? 2 : bonusSymbols == 5 ? 3 : 0;
}

// Coins a wheel prize pays: prize x line bet x 1, 2, 3 for 3, 4, 5 bonus symbols; the prize
// alone for any other count. Formed in float, as the game keeps its amounts.
constexpr double bonusWheelPay(int prize, double lineBet, int bonusSymbols) {
    const int multiplier = bonusMultiplier(bonusSymbols);
    if (multiplier == 0) {
        return static_cast<double>(prize);
    }
    return static_cast<float>(prize) * static_cast<float>(lineBet) * static_cast<float>(multiplier);
}

// Line-bet factor of wins inside free spins, by the scatters that started them.
constexpr double freeSpinPayFactor(int freeSpinScatters) {
    return freeSpinScatters == 4 ? 1.5 : freeSpinScatters == 5 ? 2.0 : 1.0;
}

// A win of this many times the total bet or more is celebrated (compared in double).
inline constexpr double kBigWinFactor = 15.0;
constexpr bool isBigWin(double amount, double totalBet) {
    return amount >= kBigWinFactor * totalBet;
}

// Win sound by amount per line bet: up to 50 -> 1 ("win1.mp3"), up to 100 -> 2, else 3.
inline constexpr double kWinSound1Limit = 50.0;
inline constexpr double kWinSound2Limit = 100.0;
constexpr int winSoundFor(double amount, double lineBet) {
    const double x = amount / lineBet;
    return x <= kWinSound1Limit ? 1 : x <= kWinSound2Limit ? 2 : 3;
}

}  // namespace slotmath
