// BaseStage: what the state report shows of a machine (see GameStateReport.h): the stake, the
// round's counters and every flag by name, the window, the wins of the last spin with their
// cells, and the spin button (a plain sprite, so it is added here by hand).

#include <string>

#include "stage/BaseStage.h"
#include "ui/StateReport.h"

void BaseStage::reportState(StateReport& report) const {
    report.addFloat("lineBet", m_rLineBet);
    report.addInt("betIdx", m_nBetIdx);
    report.addInt("maxBetIdx", m_nMaxBetIdx);
    report.addInt("lines", m_nLineNum);
    report.addInt("maxLines", m_nMaxLineNum);
    report.addInt("boosterPerSpin", m_nBoosterPerSpin);
    report.addFloat("totalBet", getTotalBet());
    report.addFloat("win", m_rWin);
    report.addBool("spinning", m_flags.spinning);
    report.addBool("idle", isContinueProcess());
    report.addBool("freeSpinMode", m_flags.freeSpinMode);
    report.addInt("freeSpinsRemaining", m_nFreeSpinsRemaining);
    report.addInt("spinsThisVisit", m_nSpinsThisVisit);
    report.addInt("winningSpinsThisVisit", m_nWinningSpinsThisVisit);
    report.addInt("bonusAmount", m_nBonusAmount);

    std::string flags = "{";
    for (size_t i = 0; i < slotmath::kRoundFlagNames.size(); ++i) {
        const slotmath::RoundFlagName& f = slotmath::kRoundFlagNames[i];
        flags += std::string(i == 0 ? "" : ", ") + "\"" + f.name +
                 "\": " + (m_flags.*(f.flag) ? "true" : "false");
    }
    report.addJson("flags", flags + "}");

    std::string window = "[";
    const slotmath::Window shown = currentWindow();
    for (int cell = 0; cell < kCellCount; ++cell) {
        window += (cell == 0 ? "" : ", ") + std::to_string(shown[static_cast<size_t>(cell)]);
    }
    report.addJson("window", window + "]");

    std::string wins = "[";
    for (int i = 0; i < m_wins.size(); ++i) {
        const slotmath::WinRecord& win = m_wins[i];
        std::array<std::int8_t, slotmath::kCellCount> cells{};
        const int count = slotmath::winCells(win, m_paylines, cells);
        wins += (i == 0 ? "" : ", ");
        wins += "{\"kind\": " + std::to_string(win.kind) +
                ", \"matchNum\": " + std::to_string(win.matchNum) +
                ", \"lineIdx\": " + std::to_string(win.lineIdx) + ", \"cells\": [";
        for (int k = 0; k < count; ++k) {
            wins += (k == 0 ? "" : ", ") + std::to_string(cells[static_cast<size_t>(k)]);
        }
        wins += "]}";
    }
    report.addJson("wins", wins + "]");
    // The spin button answers every touch; the idle test decides whether it spins.
    report.addButton("spin", m_hud.getSpinButton(), true);
}
