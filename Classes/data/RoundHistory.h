#pragma once
// RoundHistory: the player's last spins, as the coin ledger recorded them, for the history
// screen. It only shows: nothing here is ever read for money (the profile is the truth).
//
// A row is one spin: the line of its pay that records the window (CoinLedger.h), with the
// stake line before it on the same machine (a paid spin) and the lines after it that belong
// to the spin's round until the next stake or spin: boosters won, the bonus wheel's pay, the
// double-up's result. The features come from the window by the game's own evaluation (free
// spins won, the bonus wheel) and from those lines (boosters won, the double-up).
//
// Both files are read, the older ("CoinLedger.1.txt") first. A line that does not parse (torn
// by a kill, damaged, foreign) is left out and counted; a spin whose stake line is not there
// (rotated away, damaged) shows its stake as unknown. A file that cannot be read right now
// (no permission, an I/O error) is not damage: the read says so and shows what the other file
// holds. Main thread only (the files are the ledger's own folder).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CoinLedger.h"

struct HistoryRow {
    int64_t seq = 0;   // the spin's line
    int64_t time = 0;  // seconds since the epoch
    int machine = 0;   // 1-6
    SpinWindow spin;
    std::optional<double> stake;  // coins; nothing when the stake line is not in the ledger
    int boostersStaked = 0;
    double win = 0.0;  // the spin's pay, the wheel's and the double-up's result together
    int boostersWon = 0;
    int freeSpinsWon = 0;
    bool bonusWheel = false;
    bool doubleUp = false;
};

struct RoundHistory {
    static constexpr int kMaxRows = 100;
    static constexpr int kMaxRowsLimit = 100000;

    std::vector<HistoryRow> rows;  // newest first, at most the rows asked for
    int skippedLines = 0;          // lines left out because they do not parse
    std::string unreadable;        // why a ledger file could not be read now ("" when both could)

    // The history of the ledger in the current writable folder.
    static RoundHistory read(int maxRows = kMaxRows);
    // The history of ledger text (the older file's text first, then the current one's).
    static RoundHistory fromText(std::string_view text, int maxRows = kMaxRows);

    // The one line for what was left out, or "" when nothing was: "3 damaged ledger lines
    // left out", "The older ledger cannot be read now (Permission denied)".
    std::string skippedNote() const;
    // "FREE SPINS 10", "WHEEL", "BOOSTERS +20", "DOUBLE-UP" joined by ", "; "" for none.
    static std::string featuresText(const HistoryRow& row);
};
