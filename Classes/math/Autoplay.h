// Autoplay: the player's standing order of a number of spins, with a win limit and a loss
// limit in multiples of the total bet, and the reason it last stopped. It decides nothing of
// the round: the stage asks it for the next spin when the machine is idle, tells it each
// spin's result, and stops it on anything that needs the player.
//
// Contract:
// - start() with a spin count from kAutoplaySpins and limits from kAutoplayWinLimits and
//   kAutoplayLossLimits (0: off) begins it: the limits become coins at the total bet of that
//   moment, and the loss is counted from the balance of that moment. Any other choice is
//   refused (false, nothing changes). Starting clears the last stop reason.
// - takeSpin() answers whether to spin now: true counts the spin (remaining goes down by one);
//   false when it does not run or no spin remains.
// - spinSettled(win, balance) after every spin autoplay took, once its pay is in: a win of
//   at least the win limit stops it (WinLimit), then a balance fallen by at least the loss
//   limit since the start stops it (LossLimit), then no spin remaining stops it (Finished).
// - stop(reason) ends it at once with that reason (the spin under way plays out); stopping
//   what does not run changes nothing, so the first reason is the one kept.
#pragma once

#include <array>

namespace slotmath {

inline constexpr std::array<int, 4> kAutoplaySpins = {10, 25, 50, 100};
inline constexpr std::array<int, 3> kAutoplayWinLimits = {0, 15, 50};
inline constexpr std::array<int, 4> kAutoplayLossLimits = {0, 50, 100, 500};

enum class AutoplayStop {
    None,        // it never stopped (or has just started)
    Finished,    // every spin played
    Player,      // the AUTO button or its key
    WinLimit,    // a single win reached the win limit
    LossLimit,   // the balance fell by the loss limit
    FreeSpins,   // free spins won (they then play as usual)
    BonusWheel,  // the bonus wheel
    NoMoney,     // a spin the balance cannot pay
    NoBooster,   // a spin the boosters cannot pay
    LevelUp,     // a level reached
    RatePrompt,  // the rate prompt
    Menu,        // a store, the settings or the paytable
    Home,        // back to the lobby
    Background,  // the app went to the background
    Refused,     // a spin asked for did not start
};

// The name the state report gives a stop reason ("finished", "winLimit" ...; "none").
const char* autoplayStopName(AutoplayStop reason);

class Autoplay {
  public:
    bool start(int spins, int winLimit, int lossLimit, double totalBet, double balance);
    bool takeSpin();
    void spinSettled(double win, double balance);
    void stop(AutoplayStop reason);

    bool running() const { return m_running; }
    int remaining() const { return m_remaining; }
    int winLimit() const { return m_winLimit; }    // multiple of the total bet; 0 off
    int lossLimit() const { return m_lossLimit; }  // multiple of the total bet; 0 off
    AutoplayStop lastStop() const { return m_lastStop; }

  private:
    bool m_running = false;
    int m_remaining = 0;
    int m_winLimit = 0;
    int m_lossLimit = 0;
    double m_winLimitCoins = 0.0;
    double m_lossLimitCoins = 0.0;
    double m_startBalance = 0.0;
    AutoplayStop m_lastStop = AutoplayStop::None;
};

}  // namespace slotmath
