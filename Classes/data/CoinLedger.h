#pragma once
// CoinLedger: every change of the player's coins and boosters, one line each, in
// "CoinLedger.txt" in the writable folder.
//
// THE ONE CALL for any code that gives or takes coins or boosters:
//
//     CoinLedger::apply(CoinChange::DailyGift, +coins);        // coins
//     CoinLedger::apply(CoinChange::Stake, -totalBet, -boosterPerSpin);
//
// It changes g_rMyBalance and g_nBoostNum, saves the new values to the profile in one write
// and only then appends the ledger line (flushed to the disk): the ledger never records a
// change the profile does not have. A change whose save failed keeps its line back, in order,
// until a save works (saveOutstanding, which the game asks before every spin); the launch's
// reconcile() brings the ledger level with the profile after a kill between the two writes.
// A credit that would take the balance past AppSettings::kMaxCoins (or the boosters past
// kMaxBoosters) is cut to what fits, with a log line naming the amount used, and the line
// records the amount credited. record() writes a line for a change already made to the
// globals and saved by the caller; prefer apply().
//
// A line reads, for a person and for a script (fields separated by one space, key=value):
//     seq=17 what=stake coins=-25 boosters=-1 balance=99975 boosterCount=99 machine=4
// seq counts up from 1 across launches (after kMaxSequence it starts again at 1); coins and
// balance are written in the shortest form that reads back exactly; machine is the stage
// number (1-6) on the screen, 0 for a change made elsewhere (the lobby, the start).
//
// The ledger is bounded: once the file passes rotateBytes() it becomes "CoinLedger.1.txt"
// (replacing the older one) and a new file starts, so at most about two files' worth are kept.
// It is never read for money: the profile stays the truth. A ledger that cannot be written is
// logged once and the game plays on. Main thread only.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "math/ReelRule.h"

enum class CoinChange {
    Stake,           // a spin's coins and boosters
    Win,             // a spin's pay, boosters won
    FeaturePayment,  // bonus wheel and other feature pays
    DoubleUp,        // the double-up's result
    LevelGift,       // the level-up bonus
    Collect,         // the lobby's hourly collect bonus
    DailyGift,       // the daily gift
    HostGrant,       // coins or boosters granted by the host application
    RateGrant,       // the gift for rating the game
    StorePurchase,   // coins or boosters bought in a store
    Reconcile,       // the launch's line that brings the ledger level with the profile
};

// "stake", "win", "featurePayment", "doubleUp", "levelGift", "collect", "dailyGift",
// "hostGrant", "rateGrant", "storePurchase", "reconcile".
const char* coinChangeName(CoinChange what);

// The spin a pay line records: the window the reels stopped on (kinds 0-11 row by row, -1
// for a cell that showed none) and whether it was a free spin.
struct SpinWindow {
    slotmath::Window cells{};
    bool freeSpin = false;
    bool operator==(const SpinWindow&) const = default;
};

// One ledger line, parsed.
struct LedgerLine {
    int64_t seq = 0;
    std::string what;
    double coins = 0.0;
    int64_t boosters = 0;
    double balance = 0.0;
    int64_t boosterCount = 0;
    int machine = 0;
    std::optional<SpinWindow> spin;  // only on a spin's pay line
    int64_t time = 0;                // with spin: seconds since the epoch
};

class CoinLedger {
  public:
    static constexpr const char* kFileName = "CoinLedger.txt";
    static constexpr const char* kOlderFileName = "CoinLedger.1.txt";
    static constexpr std::size_t kRotateBytes = std::size_t{1024} * 1024;
    static constexpr int64_t kMaxSequence = std::numeric_limits<int64_t>::max();

    // The size past which the file rotates: kRotateBytes, or what a test set (0 restores it).
    static std::size_t rotateBytes();
    static void setRotateBytesForTest(std::size_t bytes);

    // Changes the balance by `coins` and the boosters by `boosters`, appends the line, saves.
    // A change of nothing (both 0) does nothing, unless it records a spin: a spin's pay
    // (CoinChange::Win) passes `spin`, and a spin that won nothing still gets its line (with
    // nothing to save, it is written at once, behind any lines held back).
    static void apply(CoinChange what, double coins, int boosters = 0,
                      const SpinWindow* spin = nullptr);
    // Appends the line for a change already made to g_rMyBalance / g_nBoostNum (balance and
    // boosters after it are read from them). Answers the line's sequence number, or 0 when it
    // could not be written.
    static int64_t record(CoinChange what, double coins, int boosters);

    // Saves what a failed save left out: the profile again, then the lines held back. True
    // when the profile holds every change (lines the ledger file refuses are kept for later
    // and do not hold play up; see heldLines).
    static bool saveOutstanding();
    // Changes made whose lines are not in the file yet.
    static size_t heldLines();
    // At launch, once the globals hold the profile: when the ledger's last line shows another
    // balance or booster count, appends one "reconcile" line (machine 0) with the difference,
    // so that the ledger's start plus its changes equals the profile again. An empty ledger
    // needs none.
    static void reconcile();

    // The credit that fits under the caps, from the globals as they are (log line when cut).
    static double cutCoins(double coins);
    static int cutBoosters(int boosters);

    // The sequence number of the last line written (this launch or an earlier one); 0 when
    // the ledger is empty.
    static int64_t lastSequence();
    static std::string filePath();
    static std::string olderFilePath();
    // Forgets what is known about the file (for tests, or a changed writable folder).
    static void forget();

    // A line as written above, or nothing (a torn or foreign line).
    static std::optional<LedgerLine> parseLine(std::string_view line);
};
