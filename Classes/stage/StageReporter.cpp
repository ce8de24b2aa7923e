/*
 * Writes a snapshot of the stage into a StateReport. Plain figures go in as single named values,
 * while the round, window, wins and autoplay are built by hand as JSON text and added whole
 * through addJson(). Everything is read from the Parts references within one call and nothing is
 * kept, so the parts need to live only as long as the call.
 */
#include "stage/StageReporter.h"

#include <string>

#include "engine/scene/Sprite.h"
#include "stage/ReelSet.h"
#include "stage/StakeControls.h"
#include "ui/StateReport.h"

void StageReporter::report(StateReport& report, const Parts& parts) {
    report.addFloat("lineBet", parts.stake.lineBet());
    report.addInt("betIdx", parts.stake.betIdx());
    report.addInt("maxBetIdx", parts.stake.maxBetIdx());
    report.addInt("lines", parts.stake.lines());
    report.addInt("maxLines", parts.stake.maxLines());
    report.addInt("boosterPerSpin", parts.stake.boosterPerSpin());
    report.addFloat("totalBet", parts.stake.totalBet());
    report.addFloat("win", parts.win);
    const slotmath::RoundMachine& round = parts.round;
    report.addBool("spinning", round.phase() == slotmath::RoundPhase::Spinning);
    report.addBool("idle", round.isIdle());
    report.addBool("freeSpinMode", round.freeSpinMode());
    report.addInt("freeSpinsRemaining", round.freeSpinsRemaining());
    report.addInt("spinsThisVisit", round.spinsThisVisit());
    report.addInt("winningSpinsThisVisit", round.winningSpinsThisVisit());
    report.addInt("bonusAmount", round.bonusPrize());
    report.addFloat("spinSeconds", static_cast<float>(parts.reels.lastSpinSeconds()));

    // The round machine: its phase, the pop-up it awaits, the one over the stage, what the
    // spin still owes (in its order) and its standing marks.
    std::string owed = "[";
    // Walks the item numbers upwards, so the list comes out in the order of those numbers.
    for (int item = 0; item < slotmath::RoundMachine::kOwedCount; ++item) {
        if (round.owes(item)) {
            // The separator depends on the text so far, not on the item number, because items not
            // owed are skipped. If only items 2 and 4 are owed, item 2 finds just the bracket
            // (size 1) and gets no comma, and item 4 gets one.
            owed +=
                std::string(owed.size() > 1 ? ", " : "") + "\"" + slotmath::owedName(item) + "\"";
        }
    }
    // Adds quotes without escaping, so the names passed in must not contain quotes or backslashes.
    auto quoted = [](const char* text) { return "\"" + std::string(text) + "\""; };
    auto flag = [](bool on) { return on ? "true" : "false"; };
    // The closing bracket of owed is added here, not in the loop, so an empty list still gives [].
    report.addJson(
        "round",
        "{\"phase\": " + quoted(slotmath::phaseName(round.phase())) +
            ", \"showing\": " + quoted(slotmath::popupName(round.showing())) +
            ", \"overlay\": " + quoted(slotmath::popupName(round.overlay())) +
            ", \"owed\": " + owed + "]" + ", \"advertShowing\": " + flag(round.advertShowing()) +
            ", \"doubleUpOffered\": " + flag(round.doubleUpOffered()) + ", \"levelReached\": " +
            flag(round.levelReached()) + ", \"held\": " + quoted(slotmath::popupName(parts.held)) +
            ", \"ignoredEvents\": " + std::to_string(round.ignoredEvents()) + "}");

    std::string window = "[";
    // Read once before the loop, so the cells listed all belong to the same window.
    const slotmath::Window shown = parts.reels.currentWindow();
    for (int cell = 0; cell < slotmath::kCellCount; ++cell) {
        window += (cell == 0 ? "" : ", ") + std::to_string(shown[static_cast<size_t>(cell)]);
    }
    report.addJson("window", window + "]");

    std::string wins = "[";
    for (int i = 0; i < parts.wins.size(); ++i) {
        const slotmath::WinRecord& win = parts.wins[i];
        std::array<std::int8_t, slotmath::kCellCount> cells{};
        // The cells are worked out from the record and the paylines together, so both must come
        // from the same stop. Only the first count entries are listed; the rest of the array is
        // just its zero fill.
        const int count = slotmath::winCells(win, parts.paylines, cells);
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
    const slotmath::Autoplay& autoplay = parts.autoplay;
    // The explicit std::string is needed: the literal and the conditional after it are both
    // character pointers, which cannot be joined with +.
    report.addJson("autoplay", std::string("{\"running\": ") +
                                   (autoplay.running() ? "true" : "false") +
                                   ", \"remaining\": " + std::to_string(autoplay.remaining()) +
                                   ", \"winLimit\": " + std::to_string(autoplay.winLimit()) +
                                   ", \"lossLimit\": " + std::to_string(autoplay.lossLimit()) +
                                   ", \"lastStop\": \"" +
                                   slotmath::autoplayStopName(autoplay.lastStop()) + "\"}");
    // The spin button answers every touch; the idle test decides whether it spins.
    report.addButton("spin", parts.spinButton, true);
}
