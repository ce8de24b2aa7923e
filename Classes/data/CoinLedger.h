#pragma once
// CoinLedger: every change of the player's coins and boosters, one line each, in
// "CoinLedger.txt" in the writable folder.
//
// THE ONE CALL for any code that gives or takes coins or boosters:
//
//     CoinLedger::apply(CoinChange::DailyGift, +coins);        // coins
//     CoinLedger::apply(CoinChange::Stake, -totalBet, -boosterPerSpin);
//
// It changes g_rMyBalance and g_nBoostNum, appends the ledger line (flushed to the disk) and
// only then saves the new values to the profile in one write, so after a kill at any moment
// the profile holds no change the ledger does not account for (at most the one line written
// just before the kill is not yet in the profile). record() is the lower half for code that
// changes the globals and saves by itself; prefer apply().
//
// A line reads, for a person and for a script (fields separated by one space, key=value):
//     seq=17 what=stake coins=-25 boosters=-1 balance=99975 boosterCount=99 machine=4
// seq counts up from 1 across launches; coins and balance are written in the shortest form
// that reads back exactly; machine is the stage number (1-6) being or last played.
//
// The ledger is bounded: once the file passes rotateBytes() it becomes "CoinLedger.1.txt"
// (replacing the older one) and a new file starts, so at most about two files' worth are kept.
// It is never read for money: the profile stays the truth. A ledger that cannot be written is
// logged once and the game plays on. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
};

// "stake", "win", "featurePayment", "doubleUp", "levelGift", "collect", "dailyGift",
// "hostGrant", "rateGrant", "storePurchase".
const char* coinChangeName(CoinChange what);

// One ledger line, parsed.
struct LedgerLine {
    int64_t seq = 0;
    std::string what;
    double coins = 0.0;
    int64_t boosters = 0;
    double balance = 0.0;
    int64_t boosterCount = 0;
    int machine = 0;
};

class CoinLedger {
  public:
    static constexpr const char* kFileName = "CoinLedger.txt";
    static constexpr const char* kOlderFileName = "CoinLedger.1.txt";
    static constexpr std::size_t kRotateBytes = 1024 * 1024;

    // The size past which the file rotates: kRotateBytes, or what a test set (0 restores it).
    static std::size_t rotateBytes();
    static void setRotateBytesForTest(std::size_t bytes);

    // Changes the balance by `coins` and the boosters by `boosters`, appends the line, saves.
    // A change of nothing (both 0) does nothing.
    static void apply(CoinChange what, double coins, int boosters = 0);
    // Appends the line for a change already made to g_rMyBalance / g_nBoostNum (balance and
    // boosters after it are read from them). Answers the line's sequence number, or 0 when it
    // could not be written.
    static int64_t record(CoinChange what, double coins, int boosters);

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
