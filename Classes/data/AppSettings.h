#pragma once
// AppSettings: the player's profile, "GameInfo.plist" in the writable folder.
//
// A property-list dictionary whose values are all text: numbers as decimal text ("%f" for
// money, "%i" for counts), flags as "1"/"0". The file is read once (at defineUserDefaults, or
// at the first use for the current writable folder) and kept in memory; getters answer from
// that copy and every setter changes it and writes the whole file through, atomically, so a
// crash at any moment leaves the previous or the new profile. A setter that changes nothing
// (the value is already there and the file holds the copy) writes nothing; after a save that
// failed, the next setter writes again whatever it sets.
//
// No operation reports an error. A missing key reads as its default; a missing profile
// (ENOENT) as an empty one. A profile read whole that is not a property-list dictionary is
// damaged: it is moved aside under a time-stamped name (one log line) and the game goes on
// with defaults. A profile that could not be read at all (no permission, no descriptors left,
// an I/O error) is left where it is: readFailure() says why, and no save writes over it while
// that lasts. A profile that is a symbolic link is read and saved through to the file the link
// names (found when the profile is read, at launch; the atomic replace happens in that file's
// folder and the link stays); a link that leads nowhere is a profile that cannot be read, and
// readFailure says so. A number is a number only when its whole text is one (decimal, as
// written here; see NumberText.h); anything else reads as the key's default. Values are
// checked for sanity when read: a value outside its bounds is clamped with one log line naming
// the key and the value then used. The line bet is read as stored (any finite number); the
// stage puts it on its ladder. A save that fails is reported (saveFailure, and the handler of
// setSaveFailedHandler) and the next save writes the whole kept profile again. Main thread
// only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Value.h"

class AppSettings {
  public:
    static constexpr const char* kProfileFileName = "GameInfo.plist";

    // Sanity bounds for values read from the profile. Whole coins stay exact in a double far
    // beyond kMaxCoins; the level bound is that of the level formulas.
    static constexpr double kMaxCoins = 1e15;
    static constexpr int kMaxBoosters = 1000000000;
    static constexpr int kStageCount = 6;

    // The profile's path: the writable folder + "/GameInfo.plist".
    static std::string profilePath();

    // Makes sure the profile exists: when there is none (or only a damaged one, which is moved
    // aside), the template "GameInfo.plist" found through the resource search paths is written
    // there. An existing readable profile is never touched; without a template the profile
    // stays absent. Temporaries left by a save that a crash cut off are removed.
    // Reads the file afresh at every call (the launch's one reading).
    static void defineUserDefaults();
    // Why the profile of the current writable folder could not be read, or nothing when it
    // could (or is simply absent). While set, saves are refused with a log line.
    static std::optional<std::string> readFailure();
    // Drops the kept copy; the next use reads the file again. For tests that change the file
    // behind the game's back.
    static void forgetKeptProfile();

    static engine::ValueMap getUserDefaults();  // the kept copy
    // Replaces the profile, in memory and on disk. False when it was not written.
    static bool save(const engine::ValueMap& profile);

    // "stage%i" of index + 1: the stored flag (whether the machine may be opened is the
    // lobby's rule, lobby/StageUnlock.h, which also asks the host).
    static void setStageFlag(int stageIdx, bool unlocked);
    static bool getStageFlag(int stageIdx);
    // "stage1" ... "stage6" for index 0 ... 5.
    static std::string getStageTag(int stageIdx);

    static void setBalance(double balance);  // "balance", "%f"; default 100000
    static double getBalance();
    static void setBooster(int boosters);  // "booster"; default 100
    // "balance" and "booster" in one save (a change of both, see CoinLedger::apply).
    static void setBalanceAndBooster(double balance, int boosters);
    static int getBooster();
    static void setLevel(int level);  // "level"; default 1
    static int getLevel();
    static void setAppload(bool loaded);  // "appLoad"; default false
    static bool getAppload();
    static void setSumTotalBets(double experience);  // "sumofTotalBet", "%f"; default 0
    // The experience put into the kept profile without a write of its own: the next save
    // (a spin's stake) carries it, so a paid spin is one save.
    static void holdSumTotalBets(double experience);
    static double getSumTotalBets();
    // "level" and "sumofTotalBet" of a level-up put into the kept profile only: the next save
    // writes them (the level's own setters then write nothing more).
    static void keepLevelUp(int level, double experience);

    // "year", "month" (1-12), "day" written in one save; each defaults to -1.
    static void setDailyDateInfo(int year, int month, int day);
    static int getYear();
    static int getMonth();
    static int getDay();
    static void setDailyBonusInfo(int day);  // "dailyBonusStage"; default 0
    static int getDailyBonusInfo();
    // Coins of daily-bonus day 1-7 (250 ... 10000); 0 for any other day. No file access.
    static int getDailyValue(int day);

    static void setLineBet(double lineBet);  // "lineBet", "%f"; default 1.0 (also when not finite)
    static double getLineBet();
    static void setSoundState(bool on);  // "soundState"; default false
    static bool getSoundState();
    static void setMusicState(bool on);  // "musicState"; default false
    static bool getMusicState();
    // Play options, both off unless the player switches them on in Settings (a profile
    // without the keys reads as off). "quickStop": a tap on the spin button while the reels
    // turn stops them at once; "turbo": the reels spin and stop faster.
    static void setQuickStop(bool on);  // "quickStop"; default false
    static bool quickStop();
    static void setTurbo(bool on);  // "turbo"; default false
    static bool turbo();
    static void setThemeSelectIdx(int stageNumber);  // "themeIdx" (index + 1); default 1
    static int getThemeSelectIdx();

    // "currentTime": six integers "%i,%i,%i,%i,%i,%i" of the broken-down local time.
    static void setCurrentDate(const std::string& text);
    static std::optional<std::string> getOldDate();  // nothing when the key is missing
    static void setBonusTime(int seconds);           // "bonusTime"; default 0
    static int getBonusTime();
    static void setCurCoinBooster(int boosters);  // "curbooster"; default 0, never negative
    static int getCurCoinBooster();

    // "currentTime" and "bonusTime" in one save (the collect countdown and when it was taken).
    static void setBonusTimer(const std::string& currentTime, int seconds);
    // The same two keys put into the kept profile only: the next save writes them with
    // whatever it saves (so a payment and the countdown it starts land in one write).
    static void keepBonusTimer(const std::string& currentTime, int seconds);
    // "roundOwed1" ... "roundOwed6": what the round on stage index 0-5 still owes, in the text
    // form of data/RoundSnapshotText.h (see OwedRounds); nothing when the key is missing. Put
    // into the kept profile only, so that it is written with the save of the change it belongs
    // to (a stake, a payment, a level); an empty text removes the key.
    static void keepRoundOwed(int stageIdx, const std::string& text);
    static std::optional<std::string> getRoundOwed(int stageIdx);
    // "levelGiftOwed", where an earlier version kept a level-up gift not yet paid: its coins
    // (0 when none), and the key taken out of the kept profile (gone with the next save).
    static double takeOlderOwedLevelGift();
    // "latestTime": the latest wall-clock time stamp the game has seen (seconds since the
    // epoch); nothing when the key is missing or holds no whole number.
    static void setLatestTime(std::int64_t seconds);
    static std::optional<std::int64_t> getLatestTime();

    // Why the last save did not reach the disk (the errno of the failed step), or nothing when
    // it did. A profile that could not be read at launch is not this: see readFailure().
    static std::optional<int> saveFailure();
    // Called with the errno of every save that fails (nothing by default); one at a time.
    static void setSaveFailedHandler(std::function<void(int err)> handler);
    // Writes the kept profile when it holds something the file does not (a key kept for the
    // next save, when no save comes soon). True when the file holds it.
    static bool saveKept();
    // Writes the kept profile again when the last save failed. True when the file holds it
    // (at once when nothing was outstanding).
    static bool retrySave();

  private:
    static void setText(const std::string& key, const std::string& text);
    static bool writeKept();
};
