/*
 * Keeps a running count of spins and two limits in coins. A successful start fixes the limits and
 * the opening balance; each spin is then taken, which lowers the count, and later settled, which
 * checks its result against them. Every ending goes through stop().
 */
#include "math/Autoplay.h"

#include <algorithm>

namespace slotmath {

namespace {

// The length is a template parameter because the lists of choices differ in size.
template <std::size_t N>
bool offered(const std::array<int, N>& choices, int value) {
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

}  // namespace

const char* autoplayStopName(AutoplayStop reason) {
    switch (reason) {
        case AutoplayStop::None:
            return "none";
        case AutoplayStop::Finished:
            return "finished";
        case AutoplayStop::Player:
            return "player";
        case AutoplayStop::WinLimit:
            return "winLimit";
        case AutoplayStop::LossLimit:
            return "lossLimit";
        case AutoplayStop::FreeSpins:
            return "freeSpins";
        case AutoplayStop::BonusWheel:
            return "bonusWheel";
        case AutoplayStop::NoMoney:
            return "noMoney";
        case AutoplayStop::NoBooster:
            return "noBooster";
        case AutoplayStop::LevelUp:
            return "levelUp";
        case AutoplayStop::RatePrompt:
            return "ratePrompt";
        case AutoplayStop::Menu:
            return "menu";
        case AutoplayStop::Home:
            return "home";
        case AutoplayStop::Background:
            return "background";
        case AutoplayStop::Refused:
            return "refused";
    }
    return "none";
}

bool Autoplay::start(int spins, int winLimit, int lossLimit, double totalBet, double balance) {
    // All three choices are checked before anything is assigned, so a refused start leaves a run
    // in progress untouched.
    if (!offered(kAutoplaySpins, spins) || !offered(kAutoplayWinLimits, winLimit) ||
        !offered(kAutoplayLossLimits, lossLimit)) {
        return false;
    }
    m_running = true;
    m_remaining = spins;
    m_winLimit = winLimit;
    m_lossLimit = lossLimit;
    // A limit of 15 at a total bet of 200 becomes 3000 coins, and a later change of bet does not
    // move it.
    m_winLimitCoins = winLimit * totalBet;
    m_lossLimitCoins = lossLimit * totalBet;
    m_startBalance = balance;
    m_lastStop = AutoplayStop::None;
    return true;
}

bool Autoplay::takeSpin() {
    // After the last spin is taken the count is 0 but the run goes on until spinSettled() ends it.
    if (!m_running || m_remaining <= 0) {
        return false;
    }
    --m_remaining;
    return true;
}

void Autoplay::spinSettled(double win, double balance) {
    if (!m_running) {
        return;
    }
    // The test for above 0 matters: with the limit off its coins are 0, and every spin, even a
    // losing one, would reach it.
    if (m_winLimit > 0 && win >= m_winLimitCoins) {
        stop(AutoplayStop::WinLimit);
    } else if (m_lossLimit > 0 && m_startBalance - balance >= m_lossLimitCoins) {
        // With a limit of 50 at a bet of 200 and a start at 50000, this is reached once the
        // balance is 40000 or less; wins in between offset losses.
        stop(AutoplayStop::LossLimit);
    } else if (m_remaining <= 0) {
        stop(AutoplayStop::Finished);
    }
}

void Autoplay::stop(AutoplayStop reason) {
    if (!m_running) {
        return;
    }
    m_running = false;
    m_remaining = 0;
    m_lastStop = reason;
}

}  // namespace slotmath
