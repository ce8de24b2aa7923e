/*
 * Appends a line of text to a file for each change of the player's coins or boosters, with the
 * totals after it, so that the file can be compared with the profile. A change passes through
 * apply: it is cut to the limits, added to the globals, queued as a held line and saved through
 * AppSettings, and the queue goes to the file only when that save has not failed. The file
 * therefore trails the profile rather than running ahead of it, and reconcile closes a gap with
 * one extra line. The queue and the last sequence number belong to one writable folder and are
 * built again when the folder changes.
 */
#include "data/CoinLedger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "data/WallClock.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/io/FileUtils.h"
#include "engine/io/WriteAll.h"

namespace {

// A change whose line is not in the file yet: its profile save failed (the line waits for a
// save that works), or the line itself could not be written.
struct HeldLine {
    CoinChange what = CoinChange::Stake;
    double coins = 0.0;
    int boosters = 0;
    // This and boosterCount are the totals after the change, taken when it was made, so a line
    // written late still shows the figures of its own moment.
    double balance = 0.0;
    int boosterCount = 0;
    int machine = 0;
    std::optional<SpinWindow> spin;
    // Set and written only together with spin; other lines carry no time.
    int64_t time = 0;
};

struct LedgerState {
    std::string folder;  // the writable folder the state belongs to; "" when unknown
    int64_t lastSeq = 0;
    bool failureLogged = false;
    std::vector<HeldLine> held;  // oldest first
};

// Lines held back beyond this are dropped, oldest first (the launch's reconcile line then
// brings the ledger level with the profile again).
constexpr size_t kMaxHeldLines = 10000;

std::size_t g_rotateBytes = CoinLedger::kRotateBytes;

LedgerState& state() {
    static LedgerState s;
    return s;
}

// The last whole line of a ledger file that parses, or nothing.
std::optional<LedgerLine> lastLineIn(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    std::string tail;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        // Only the end of the file is read: for 10000 bytes, the 4096 from offset 5904. The window
        // may open in the middle of a line; that piece does not begin with "seq=", so parseLine
        // turns it down.
        const off_t want = st.st_size < 4096 ? st.st_size : 4096;
        tail.resize(static_cast<size_t>(want));
        const ssize_t got = ::pread(fd, tail.data(), tail.size(), st.st_size - want);
        // Cut to what really arrived, so that unfilled zero bytes are not parsed; a failed read
        // leaves no text and so no line.
        tail.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    ::close(fd);
    std::optional<LedgerLine> last;
    size_t start = 0;
    while (start < tail.size()) {
        const size_t nl = tail.find('\n', start);
        if (nl == std::string::npos) {
            break;  // a line cut off by a kill: not counted
        }
        // A line that does not parse is passed over and the last good one before it stands.
        if (auto line = CoinLedger::parseLine(std::string_view(tail).substr(start, nl - start))) {
            last = line;
        }
        start = nl + 1;
    }
    return last;
}

// The ledger's last line: the current file's, or the older file's when the current one has
// none.
std::optional<LedgerLine> lastLedgerLine() {
    std::optional<LedgerLine> last = lastLineIn(CoinLedger::filePath());
    return last ? last : lastLineIn(CoinLedger::olderFilePath());
}

// The flag is cleared by the next line that is written, so a disk that stays full gives one
// warning and not one per change.
void logOnce(LedgerState& s, const char* step) {
    if (!s.failureLogged) {
        s.failureLogged = true;
        engine::logWarning("CoinLedger: cannot %s \"%s\": %s; the game plays on without it", step,
                           CoinLedger::filePath().c_str(), std::strerror(errno));
    }
}

// Every use of the state that needs the folder's data goes through here. A new folder, or the
// empty one left by forget, discards the held lines and takes the sequence number from the files
// again.
LedgerState& current() {
    LedgerState& s = state();
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    if (s.folder != folder) {
        s = LedgerState{};
        s.folder = folder;
        const std::optional<LedgerLine> last = lastLedgerLine();
        s.lastSeq = last ? last->seq : 0;
    }
    return s;
}

// The sequence number after `seq`. At the largest number a line can carry it starts again at
// 1 (one log line) instead of overflowing.
int64_t nextSequence(int64_t seq) {
    // Zero means that no line exists yet, so the count starts at 1; otherwise 41 gives 42.
    if (seq < 1 || seq >= CoinLedger::kMaxSequence) {
        if (seq >= CoinLedger::kMaxSequence) {
            engine::logWarning("CoinLedger: the sequence reached %lld; the next line is 1",
                               static_cast<long long>(seq));
        }
        return 1;
    }
    return seq + 1;
}

// Appends one line (rotating first when the file is full). The sequence number written, or 0
// when the line could not be written.
int64_t writeLine(LedgerState& s, const HeldLine& h) {
    const std::string path = CoinLedger::filePath();
    struct stat st {};
    // The size is checked before the line is added, so a file can pass the limit by part of one
    // line. The rename replaces the older file, which keeps the ledger at two files. If it fails,
    // the line still goes to the end of the full file.
    if (::stat(path.c_str(), &st) == 0 &&
        static_cast<size_t>(st.st_size) >= CoinLedger::rotateBytes()) {
        if (::rename(path.c_str(), CoinLedger::olderFilePath().c_str()) != 0) {
            logOnce(s, "rotate");
        }
    }
    // Stored in lastSeq only after the line is on disk, so the number of a failed line is used
    // again.
    const int64_t seq = nextSequence(s.lastSeq);
    // parseLine expects these fields in this order with one space between them; change both
    // together. The balance must read back as the very same double, because reconcile compares it
    // exactly.
    std::string line = "seq=" + std::to_string(seq) + " what=" + coinChangeName(h.what) +
                       " coins=" + engine::formatRealShortest(h.coins) +
                       " boosters=" + std::to_string(h.boosters) +
                       " balance=" + engine::formatRealShortest(h.balance) +
                       " boosterCount=" + std::to_string(h.boosterCount) +
                       " machine=" + std::to_string(h.machine);
    if (h.spin) {
        line += " window=";
        for (size_t c = 0; c < h.spin->cells.size(); ++c) {
            line += (c == 0 ? "" : ",") + std::to_string(h.spin->cells[c]);
        }
        line += std::string(" free=") + (h.spin->freeSpin ? "1" : "0") +
                " time=" + std::to_string(h.time);
    }
    line += "\n";
    // Reading is needed as well as appending, for the look at the last byte below.
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        logOnce(s, "open");
        return 0;
    }
    // A line a kill cut off has no newline; the next line starts on its own.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        char last = '\n';
        // Suppose the file ends in "seq=12 what=wi". The next launch finds 11 as the last line and
        // writes 12 again; without the newline the two would join into one line that does not
        // parse.
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') {
            line.insert(line.begin(), '\n');
        }
    }
    // A line counts as written only once it is flushed to the disk; until then writeHeld keeps it
    // in the queue.
    const bool ok = engine::writeAll(fd, line) && ::fdatasync(fd) == 0;
    ::close(fd);
    if (!ok) {
        logOnce(s, "write");
        return 0;
    }
    s.lastSeq = seq;
    s.failureLogged = false;  // a later failure is news again
    return seq;
}

// Writes the held lines, oldest first, until one fails. True when none is left.
bool writeHeld(LedgerState& s) {
    size_t written = 0;
    // Stopping at the first failure keeps the order: if the third of five lines fails, two are
    // erased and three wait.
    while (written < s.held.size() && writeLine(s, s.held[written]) != 0) {
        ++written;
    }
    s.held.erase(s.held.begin(), s.held.begin() + static_cast<std::ptrdiff_t>(written));
    return s.held.empty();
}

// Takes the totals from the globals, so the change must already be in them when this is called, as
// it is in apply.
HeldLine lineForNow(CoinChange what, double coins, int boosters, const SpinWindow* spin = nullptr) {
    HeldLine line{what, coins, boosters, g_rMyBalance, g_nBoostNum, machineOnScreen(), {}, 0};
    if (spin != nullptr) {
        line.spin = *spin;
        line.time = static_cast<int64_t>(wallClock().now());
    }
    return line;
}

void hold(LedgerState& s, const HeldLine& line) {
    // Making room before the push keeps the queue from growing past kMaxHeldLines while saves go
    // on failing.
    if (s.held.size() >= kMaxHeldLines) {
        engine::logWarning("CoinLedger: %zu lines are waiting; the oldest is dropped",
                           s.held.size());
        s.held.erase(s.held.begin());
    }
    s.held.push_back(line);
}

// Reads one "key=value" that must start exactly at *at, and moves *at past the space after it; on
// a mismatch *at stays. In "seq=7 what=win" the first call returns "7" and sets *at to 6, the
// second returns "win" and sets it to 15, one past the length of 14. The size check covers that
// position, where substr would throw.
std::optional<std::string_view> field(std::string_view line, std::string_view key, size_t* at) {
    if (*at > line.size() || line.substr(*at, key.size()) != key) {
        return std::nullopt;
    }
    const size_t begin = *at + key.size();
    size_t end = line.find(' ', begin);
    if (end == std::string_view::npos) {
        end = line.size();
    }
    *at = end + 1;
    return line.substr(begin, end - begin);
}

// "k0,...,k14" (each -1..11) and "0"/"1".
std::optional<SpinWindow> parseSpin(std::string_view window, std::string_view free) {
    if (free != "0" && free != "1") {
        return std::nullopt;
    }
    SpinWindow spin;
    spin.freeSpin = free == "1";
    size_t begin = 0;
    for (size_t c = 0; c < spin.cells.size(); ++c) {
        // Each cell but the last must end at a comma, so too few values give nothing. The last
        // takes all the text that remains, so a surplus value ends up in its number text and is
        // not silently ignored.
        const size_t end = c + 1 < spin.cells.size() ? window.find(',', begin) : window.size();
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const auto kind = engine::parseDecimalInteger(window.substr(begin, end - begin));
        // Checked before the value is narrowed to 8 bits, where a large number could turn into a
        // valid kind.
        if (!kind || *kind < -1 || *kind >= slotmath::kSymbolKindCount) {
            return std::nullopt;
        }
        spin.cells[c] = static_cast<std::int8_t>(*kind);
        begin = end + 1;
    }
    return spin;
}

}  // namespace

// These words are stored in the file. parseLine keeps the word as text and asks only that it is
// not empty, so a line with a word not listed here still reads.
const char* coinChangeName(CoinChange what) {
    switch (what) {
        case CoinChange::Stake:
            return "stake";
        case CoinChange::Win:
            return "win";
        case CoinChange::FeaturePayment:
            return "featurePayment";
        case CoinChange::DoubleUp:
            return "doubleUp";
        case CoinChange::LevelGift:
            return "levelGift";
        case CoinChange::Collect:
            return "collect";
        case CoinChange::DailyGift:
            return "dailyGift";
        case CoinChange::HostGrant:
            return "hostGrant";
        case CoinChange::RateGrant:
            return "rateGrant";
        case CoinChange::StorePurchase:
            return "storePurchase";
        case CoinChange::Reconcile:
            return "reconcile";
    }
    return "unknown";
}

std::string CoinLedger::filePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "/" + kFileName;
}

std::string CoinLedger::olderFilePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "/" + kOlderFileName;
}

std::size_t CoinLedger::rotateBytes() {
    return g_rotateBytes;
}

void CoinLedger::setRotateBytesForTest(std::size_t bytes) {
    // Zero brings back the built-in limit.
    g_rotateBytes = bytes == 0 ? kRotateBytes : bytes;
}

void CoinLedger::forget() {
    // Held lines are dropped too; the next use reads the sequence number from the files.
    state() = LedgerState{};
}

int64_t CoinLedger::lastSequence() {
    return current().lastSeq;
}

// The order matters. The globals change first, because the held line and the save both take their
// figures from them. The line is queued before the save, so a failed save leaves it waiting. It is
// written after the save, so a crash between the two leaves the profile ahead, which reconcile can
// put right.
void CoinLedger::apply(CoinChange what, double coins, int boosters, const SpinWindow* spin) {
    // Cut first, so that the globals, the profile and the line all get the same amount. A gift cut
    // to nothing, with no spin, leaves no line.
    coins = cutCoins(coins);
    boosters = cutBoosters(boosters);
    if (coins == 0.0 && boosters == 0) {
        if (spin != nullptr) {
            // Nothing to save: the spin's line goes behind any held back, at once when none
            // is (a failed save keeps them all waiting, in order).
            LedgerState& s = current();
            hold(s, lineForNow(what, 0.0, 0, spin));
            if (!AppSettings::saveFailure()) {
                (void)writeHeld(s);
            }
        }
        return;  // no change: nothing to save
    }
    g_rMyBalance += coins;
    g_nBoostNum += boosters;
    LedgerState& s = current();
    hold(s, lineForNow(what, coins, boosters, spin));
    // Both values go in one save, so a crash cannot keep the coins and lose the boosters.
    if (coins != 0.0 && boosters != 0) {
        AppSettings::setBalanceAndBooster(g_rMyBalance, g_nBoostNum);
    } else if (coins != 0.0) {
        AppSettings::setBalance(g_rMyBalance);
    } else if (boosters != 0) {
        AppSettings::setBooster(g_nBoostNum);
    }
    if (!AppSettings::saveFailure()) {
        (void)writeHeld(s);  // the profile has the change: now the ledger may say so
    }
}

double CoinLedger::cutCoins(double coins) {
    // With a balance 200 below the limit, 500 coins become 200; at or above the limit they become
    // 0. Negative amounts pass unchanged, and no lower bound is applied here.
    const double room = AppSettings::kMaxCoins - g_rMyBalance;
    if (coins > 0.0 && coins > room) {
        const double cut = room > 0.0 ? room : 0.0;
        engine::logWarning("CoinLedger: %s coins would take the balance past %s; using %s",
                           engine::formatRealShortest(coins).c_str(),
                           engine::formatRealShortest(AppSettings::kMaxCoins).c_str(),
                           engine::formatRealShortest(cut).c_str());
        return cut;
    }
    return coins;
}

int CoinLedger::cutBoosters(int boosters) {
    // Worked out in 64 bits, since a strongly negative count would push the difference past the
    // range of int. With 999999950 boosters, adding 100 gives 50.
    const int64_t room = static_cast<int64_t>(AppSettings::kMaxBoosters) - g_nBoostNum;
    if (boosters > 0 && boosters > room) {
        const int cut = room > 0 ? static_cast<int>(room) : 0;
        engine::logWarning("CoinLedger: %d boosters would take the count past %d; using %d",
                           boosters, AppSettings::kMaxBoosters, cut);
        return cut;
    }
    return boosters;
}

// Writes straight to the file: no queue, no profile save, no change to the globals and no cut.
// Returns the line's number, or 0 when it failed.
int64_t CoinLedger::record(CoinChange what, double coins, int boosters) {
    return writeLine(current(), lineForNow(what, coins, boosters));
}

bool CoinLedger::saveOutstanding() {
    // Also true when no save was outstanding, so lines held back only by the ledger file get
    // another try. The result speaks for the profile alone; heldLines tells whether lines still
    // wait.
    if (!AppSettings::retrySave()) {
        return false;
    }
    (void)writeHeld(current());
    return true;
}

size_t CoinLedger::heldLines() {
    return current().held.size();
}

// Needs the globals to hold the profile's values already. If the ledger ends at 5000 coins and the
// balance is 5200, the line says coins=200 and balance=5200, and a second call then finds nothing
// to do.
void CoinLedger::reconcile() {
    const std::optional<LedgerLine> last = lastLedgerLine();
    if (!last) {
        return;  // an empty ledger starts from the profile as it is
    }
    const double coins = g_rMyBalance - last->balance;
    const int64_t boosters = static_cast<int64_t>(g_nBoostNum) - last->boosterCount;
    if (coins == 0.0 && boosters == 0) {
        return;
    }
    engine::logWarning(
        "CoinLedger: the ledger ends at %s coins and %lld boosters, the profile holds "
        "%s and %d; one reconcile line brings them level",
        engine::formatRealShortest(last->balance).c_str(),
        static_cast<long long>(last->boosterCount),
        engine::formatRealShortest(g_rMyBalance).c_str(), g_nBoostNum);
    // The booster difference is clamped because a number read from the file may not fit in int.
    // The line still levels the ledger, since the next comparison uses boosterCount and not the
    // difference.
    const HeldLine line{
        CoinChange::Reconcile,
        coins,
        static_cast<int>(std::clamp<int64_t>(boosters, std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max())),
        g_rMyBalance,
        g_nBoostNum,
        0,
        {},
        0};
    (void)writeLine(current(), line);
}

std::optional<LedgerLine> CoinLedger::parseLine(std::string_view line) {
    LedgerLine out;
    size_t at = 0;
    auto seq = field(line, "seq=", &at);
    auto what = field(line, "what=", &at);
    auto coins = field(line, "coins=", &at);
    auto boosters = field(line, "boosters=", &at);
    auto balance = field(line, "balance=", &at);
    auto boosterCount = field(line, "boosterCount=", &at);
    auto machine = field(line, "machine=", &at);
    // One check after all seven is enough, because a field that is not found leaves the position
    // where it was.
    if (!seq || !what || !coins || !boosters || !balance || !boosterCount || !machine) {
        return std::nullopt;
    }
    // After a last field the position is past the end, so anything smaller means that more text
    // follows.
    if (at < line.size()) {
        // The spin's fields, all three or none.
        auto window = field(line, "window=", &at);
        auto free = field(line, "free=", &at);
        auto time = field(line, "time=", &at);
        // Text left over after the time makes the whole line invalid.
        if (!window || !free || !time || at < line.size()) {
            return std::nullopt;
        }
        std::optional<SpinWindow> spin = parseSpin(*window, *free);
        auto t = engine::parseDecimalInteger(*time);
        if (!spin || !t) {
            return std::nullopt;
        }
        out.spin = spin;
        out.time = *t;
    }
    auto number = [](std::string_view text) -> std::optional<double> {
        size_t used = 0;
        const std::optional<double> v = engine::parseLeadingReal(text, &used);
        // The number must use up its whole text: "12x" uses two of three characters and is
        // refused.
        return used == text.size() ? v : std::nullopt;
    };
    auto n = engine::parseDecimalInteger(*seq);
    auto c = number(*coins);
    auto b = engine::parseDecimalInteger(*boosters);
    auto bal = number(*balance);
    auto bc = engine::parseDecimalInteger(*boosterCount);
    auto m = engine::parseDecimalInteger(*machine);
    if (!n || !c || !b || !bal || !bc || !m || what->empty()) {
        return std::nullopt;
    }
    out.seq = *n;
    out.what = std::string(*what);
    out.coins = *c;
    out.boosters = *b;
    out.balance = *bal;
    out.boosterCount = *bc;
    out.machine = static_cast<int>(*m);
    return out;
}
