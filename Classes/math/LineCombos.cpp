/*
 * Plays each combination of five kinds on a single middle-row payline through the regular
 * evaluation and stores what the line keeps. The table is built on the first request and shared by
 * later callers.
 */
#include "math/LineCombos.h"

#include <span>

#include "math/Evaluation.h"

namespace slotmath {

namespace {

LineComboTable buildTable() {
    LineComboTable table;
    table.score.resize(static_cast<std::size_t>(kLineCombos));
    table.paidKind.assign(static_cast<std::size_t>(kLineCombos), -1);
    table.lineWin.assign(static_cast<std::size_t>(kLineCombos), false);
    const Payline middle{{6, 7, 8, 9, 10}, 1};
    const LineCells middleCells(std::span<const Payline>(&middle, 1));
    WinList wins;
    Window window{};
    const Stake unit{1.0, 0, false, 3};
    for (int combo = 0; combo < kLineCombos; ++combo) {
        int rest = combo;
        for (int r = kReelCount - 1; r >= 0; --r) {
            // Base-12 digits, last reel first: combo 13 puts kind 1 on reels 4 and 5 and kind 0 on
            // the rest. The other rows stay kind 0, so they add no special symbols.
            window[static_cast<std::size_t>(kReelCount + r)] =
                static_cast<std::int8_t>(rest % kSymbolKindCount);
            rest /= kSymbolKindCount;
        }
        processMatchingSymbols(window, middleCells, 1, wins);
        repeatWinRemove(wins);
        const auto at = static_cast<std::size_t>(combo);
        table.score[at] = static_cast<float>(calcWinScore(wins, unit).rawScore);
        for (int w = 0; w < wins.size(); ++w) {
            // Special wins are not line wins, so a combination with only those keeps paidKind -1.
            if (!isSpecialKind(wins[w].kind)) {
                table.paidKind[at] = wins[w].kind;
                table.lineWin[at] = true;
            }
        }
    }
    return table;
}

}  // namespace

const LineComboTable& lineComboTable() {
    static const LineComboTable table = buildTable();
    return table;
}

}  // namespace slotmath
