// The double-up card game's rules: which guess wins, what a win multiplies the stake by, the
// stake taken from a spin's win, the gain that Take pays and the advert draw on Take.
//
// The stake is an int that never grows past kMaxDoubleUpStake, the largest whole float below
// 2^31: the game counts a win up in float and reads the count back as an int, so every value it
// can reach converts back exactly and never overflows.
#pragma once

namespace slotmath {

enum DoubleUpMode { kDoubleUpTwoTimes = 0, kDoubleUpFourTimes = 1 };

// Card kinds: 0 the back (no card), 1 and 2 the black cards, 3 and 4 the red cards.
enum DoubleUpCard { kCardBack = 0, kCardBlack1 = 1, kCardBlack2 = 2, kCardRed1 = 3, kCardRed2 = 4 };
inline constexpr int kFirstCard = kCardBlack1;
inline constexpr int kLastCard = kCardRed2;

inline constexpr int kMaxDoubleUpStake = 2147483520;

// Two-times mode: a Black guess (1) wins on either black card, a Red guess (3) on either red
// card. Four-times mode: the guess must be the card itself. Anything else loses.
constexpr bool doubleUpGuessWins(int mode, int choice, int card) {
    if (card < kFirstCard || card > kLastCard) {
        return false;
    }
    if (mode == kDoubleUpTwoTimes) {
        const bool black = card <= kCardBlack2;
        return (choice == kCardBlack1 && black) || (choice == kCardRed1 && !black);
    }
    return mode == kDoubleUpFourTimes && choice == card;
}

// 2 in two-times mode, 4 in four-times mode.
constexpr int doubleUpMultiplier(int mode) {
    return mode == kDoubleUpFourTimes ? 4 : 2;
}

// The stake a spin's win opens the game with: the win truncated to a whole coin, within
// [0, kMaxDoubleUpStake] (not a number counts 0).
int doubleUpStake(float win);

// The amount a won guess counts up to: stake x multiplier, at most kMaxDoubleUpStake.
int doubleUpTarget(int stake, int multiplier);

// What Take pays: the stake's gain over the spin's win, never negative.
constexpr int doubleUpTakeGain(int stake, int initialWin) {
    return stake > initialWin ? stake - initialWin : 0;
}

// Take shows an advert for a draw of 1-50 out of 1-100.
inline constexpr int kDoubleUpAdvertDrawMax = 100;
constexpr bool doubleUpTakeShowsAdvert(int draw) {
    return draw <= kDoubleUpAdvertDrawMax / 2;
}

}  // namespace slotmath
