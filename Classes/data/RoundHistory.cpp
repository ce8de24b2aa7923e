/*
 * Rebuilds the player's last spins from ledger text for display. Text is cut into lines, each is
 * parsed by CoinLedger, and a Builder joins stake, spin and later pay lines into rows, oldest
 * first; finish() then turns the order round. The Builder carries its state from one text to the
 * next, so the older file must go in before the current one.
 */
#include "data/RoundHistory.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <span>

#include "engine/base/Log.h"
#include "math/Evaluation.h"
#include "math/Features.h"

namespace {

// The whole file, or nothing with errno set when it cannot be read now. A missing file reads
// as empty.
std::optional<std::string> readWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return std::string();
        }
        // errno still holds the reason from open(); read() reports it to the player.
        return std::nullopt;
    }
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            // A signal interrupted the read before any data came, so it is simply tried again.
            continue;
        }
        if (n < 0) {
            // close() may overwrite errno, so the read's error is put aside and restored for the
            // caller.
            const int err = errno;
            ::close(fd);
            errno = err;
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

// The features the window itself gives, by the game's evaluation of its special symbols
// (which need no payline).
void addWindowFeatures(HistoryRow& row) {
    slotmath::WinList wins;
    // Works on a copy, so the row keeps its -1 cells for the display.
    slotmath::Window window = row.spin.cells;
    for (std::int8_t& kind : window) {
        kind = std::max<std::int8_t>(kind, 0);  // a cell that showed nothing counts as none
    }
    (void)slotmath::processMatchingSymbols(window, std::span<const slotmath::Payline>{}, 0, wins);
    for (const slotmath::WinRecord& win : wins) {
        if (win.kind == slotmath::kScatterKind) {
            row.freeSpinsWon = slotmath::freeSpinsAwarded(win.matchNum);
        } else if (win.kind == slotmath::kBonusKind) {
            row.bonusWheel = true;
        }
    }
}

// Joins ledger lines into rows as a small state machine: `stake` holds a stake line waiting for
// its spin, and `open` tells whether the newest row still accepts pay lines. For example, a stake
// of -25, a spin paying 10 and a double-up of +10 on one machine give one row with stake 25 and
// win 20.
struct Builder {
    explicit Builder(int maxRows) : limit(std::clamp(maxRows, 0, RoundHistory::kMaxRowsLimit)) {}

    void take(std::string_view text, RoundHistory& out) {
        size_t start = 0;
        while (start < text.size()) {
            size_t nl = text.find('\n', start);
            const bool whole = nl != std::string_view::npos;
            // The last piece may lack a newline; its end is then the text's end, and start moves
            // past it, which ends the loop.
            if (!whole) {
                nl = text.size();
            }
            const std::string_view line = text.substr(start, nl - start);
            start = nl + 1;
            if (line.empty()) {
                continue;
            }
            std::optional<LedgerLine> parsed = CoinLedger::parseLine(line);
            if (!parsed) {
                // A damaged line is only counted; the waiting stake and the open row stay as they
                // were.
                ++out.skippedLines;
                continue;
            }
            add(*parsed);
        }
    }

    void add(const LedgerLine& line) {
        if (line.spin) {
            HistoryRow row;
            row.seq = line.seq;
            row.time = line.time;
            row.machine = line.machine;
            row.spin = *line.spin;
            row.win = line.coins;
            row.boostersWon = static_cast<int>(line.boosters);
            if (row.spin.freeSpin) {
                // A free spin's stake is known to be 0, unlike an empty stake, which means the
                // line was not found.
                row.stake = 0.0;
            } else if (stake && stake->machine == line.machine) {
                // The ledger records a stake as a loss, so the sign is turned: coins=-25 shows as
                // 25.
                row.stake = -stake->coins;
                row.boostersStaked = static_cast<int>(-stake->boosters);
            }
            addWindowFeatures(row);
            // Cleared even when the machine did not match, so an old stake cannot be paired with a
            // later spin.
            stake.reset();
            rows.push_back(row);
            // Dropping the oldest row after each push keeps memory bounded by the limit, however
            // long the ledger is.
            if (static_cast<int>(rows.size()) > limit) {
                rows.pop_front();
            }
            // With a limit of 0 the new row is already gone, so `open` stays false and rows.back()
            // below is never called on an empty deque.
            open = !rows.empty();
            return;
        }
        if (line.what == "stake") {
            stake = line;
            open = false;  // what follows belongs to the next spin
            return;
        }
        // Tested before the open row, because this pay must not be added to the spin before it.
        // `open` is already false from the stake, so later pay lines are ignored too until a spin
        // line comes.
        if (stake && line.what == "win") {
            stake.reset();  // an older ledger's pay, recording no spin: that stake was its
            return;
        }
        // Pay lines from another machine, or from outside any round, such as a lobby change with
        // machine 0, are not part of the spin.
        if (!open || rows.back().machine != line.machine) {
            return;
        }
        HistoryRow& row = rows.back();
        if (line.what == "win") {
            row.win += line.coins;
            row.boostersWon += static_cast<int>(line.boosters);
        } else if (line.what == "featurePayment") {
            row.win += line.coins;
            row.bonusWheel = true;
        } else if (line.what == "doubleUp") {
            // The amount is added with its sign, so a lost double-up lowers the win.
            row.win += line.coins;
            row.doubleUp = true;
        }
    }

    int limit;
    std::deque<HistoryRow> rows;  // oldest first
    std::optional<LedgerLine> stake;
    bool open = false;  // the last row may still take lines of its round
};

// Only the rows are replaced; the skipped count and the unreadable note gathered in `out` pass
// through.
RoundHistory finish(Builder& builder, RoundHistory out) {
    out.rows.assign(builder.rows.rbegin(), builder.rows.rend());
    return out;
}

}  // namespace

RoundHistory RoundHistory::fromText(std::string_view text, int maxRows) {
    Builder builder(maxRows);
    RoundHistory out;
    builder.take(text, out);
    return finish(builder, std::move(out));
}

RoundHistory RoundHistory::read(int maxRows) {
    // One Builder serves both files, so a stake at the end of the older file still finds its spin
    // at the start of the current one.
    Builder builder(maxRows);
    RoundHistory out;
    const std::string paths[2] = {CoinLedger::olderFilePath(), CoinLedger::filePath()};
    for (const std::string& path : paths) {
        std::optional<std::string> text = readWhole(path);
        if (!text) {
            // Taken before the logging call, which could change errno.
            const char* reason = std::strerror(errno);
            engine::logWarning("RoundHistory: cannot read \"%s\" now: %s", path.c_str(), reason);
            // Only the first failure is kept for the player, while each one is logged.
            if (out.unreadable.empty()) {
                out.unreadable = std::string(path == paths[0] ? "The older ledger" : "The ledger") +
                                 " cannot be read now (" + reason + ")";
            }
            continue;
        }
        // A file's last line without its newline (cut off by a kill) still counts as one.
        builder.take(*text, out);
    }
    return finish(builder, std::move(out));
}

std::string RoundHistory::skippedNote() const {
    std::string note = unreadable;
    // Both notes can apply, as in "The ledger cannot be read now (Permission denied); 2 damaged
    // ledger lines left out".
    if (skippedLines > 0) {
        note += (note.empty() ? "" : "; ") + std::to_string(skippedLines) +
                (skippedLines == 1 ? " damaged ledger line" : " damaged ledger lines") +
                " left out";
    }
    return note;
}

std::string RoundHistory::featuresText(const HistoryRow& row) {
    std::string text;
    // Puts the separator before every part but the first, so the tests below need not know which
    // parts came earlier.
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (row.freeSpinsWon > 0) {
        add("FREE SPINS " + std::to_string(row.freeSpinsWon));
    }
    if (row.bonusWheel) {
        add("WHEEL");
    }
    if (row.boostersWon > 0) {
        add("BOOSTERS +" + std::to_string(row.boostersWon));
    }
    if (row.doubleUp) {
        add("DOUBLE-UP");
    }
    return text;
}
