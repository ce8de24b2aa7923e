#pragma once
// RoundBridge: the round's side in the player's files. The coin, booster and experience
// changes the round machine answers go into the coin ledger and the profile here (one ledger
// line and one save each, CoinLedger::apply), the level a level-up reaches is saved, and what
// the round still owes is kept for the first save its changes make (OwedRounds), so a quit or
// a kill loses nothing and pays nothing twice. It shows nothing: the stage does.
//
// The spin's pay line: every spin the reels stopped on is one ledger line with its window
// (the round history reads it). A spin that pays writes it with its pay; one that pays
// nothing gets a line of 0 coins once the stop's intents are carried out (spinEnded).

#include <optional>

#include "data/CoinLedger.h"
#include "math/RoundMachine.h"

class RoundBridge {
  public:
    // At the stage's opening: the experience and the boosters owned, read from the profile
    // (a first launch writes the boosters back and marks the app as loaded).
    static void readProgress();
    // What the round owes after the event whose intents these are, kept for the first save
    // its changes make; a level-up goes into that same save, so no save holds its gift
    // without the level.
    void keepOwed(const slotmath::RoundMachine& round, const slotmath::RoundIntents& intents);
    // At the stage's opening: the round the last run left on this machine restored into round
    // (with the stake it was given), its intents in intents. False when none was left, or
    // when the machine refused it (logged; dropped with the next save).
    bool resume(slotmath::RoundMachine& round, slotmath::RoundIntents& intents);

    // ---- the ledger and profile side of the round's intents ----
    // The stake: coins, boosters and the experience of it in one change (one line, one save).
    void takeStake(const slotmath::RoundIntent& intent);
    // The experience of a free spin, saved.
    void addExperience(const slotmath::RoundIntent& intent);
    // A payment into the ledger as its credit says; a spin's win carries the spin's line.
    void pay(const slotmath::RoundIntent& intent);
    void grantBoosters(const slotmath::RoundIntent& intent);
    // The level reached and the experience restarted, saved at once: the gift is owed from
    // the moment the level is saved, and a profile left with the old experience would give
    // the level again at the next visit.
    void levelUp(const slotmath::RoundIntent& intent);

    // The reels have stopped on round's window: its line is due.
    void spinStopped(const slotmath::RoundMachine& round);
    // The stop's intents are carried out: a spin that paid nothing gets its line of 0 coins.
    void spinEnded();
    // A wheel's prize changes nothing of its own: its total is written at once, so a quit
    // while it shows brings the total back, not the wheel.
    void wheelPrizeTaken();

    // Balance += amount (boosters += count), entered in the coin ledger as `what` and saved.
    static void addToBalanceAndSave(double amount, CoinChange what,
                                    const SpinWindow* spin = nullptr);
    static void addToBoosterAndSave(int count, CoinChange what);

  private:
    std::optional<SpinWindow> m_spinLine;  // the stopped spin's line, not written yet
};
