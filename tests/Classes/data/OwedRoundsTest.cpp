/*
 * Checks how what a cut round still owes is kept in the profile, read back at the next launch and
 * paid once. OwedRounds changes only the profile held in memory; a later save, made here through
 * CoinLedger or AppSettings, brings the file into line. The tests therefore follow a fixed order:
 * change, save, then look at the disk. Machines are numbered from 0 in calls and from 1 in keys,
 * so machine 3 is stored under "roundOwed4".
 */
#include "data/OwedRounds.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/data/ProfileFixture.h"
#include "data/CoinLedger.h"
#include "data/GameGlobals.h"
#include "data/RoundSnapshotText.h"
#include "engine/base/Log.h"
#include "math/RoundMachine.h"
#include "math/RoundTestWindows.h"

using engine::Value;
using engine::ValueMap;

namespace {

class OwedRoundsTest : public ProfileFixture {
  protected:
    // Boosters won, their pop-up up, on a three-line machine.
    static slotmath::RoundSnapshot boostersOwed() {
        slotmath::RoundSnapshot s;
        s.phase = slotmath::RoundPhase::Presenting;
        s.showing = slotmath::Popup::BoostersWon;
        // A set of bits, one for each step still to come; here only the next free spin is left.
        s.owed = 1u << slotmath::RoundMachine::kNextFreeSpin;
        s.stake.lineBet = 10.0;
        s.lines = 3;
        s.window = roundtest::kBoosters3;
        s.boostersOwed = 10;
        return s;
    }
    // Parses the file anew at each call, so it shows what has been saved and not what is merely
    // held in memory.
    bool onDisk(const std::string& key) const { return profileOnDisk().count(key) > 0; }
};

TEST_F(OwedRoundsTest, ASnapshotIsWrittenWithTheNextSaveAndOneThatOwesNothingTakesTheKeyAway) {
    g_rMyBalance = 1000.0;  // the game's balance, as the launch loads it
    AppSettings::setBalance(g_rMyBalance);
    OwedRounds::keep(3, boostersOwed());
    EXPECT_FALSE(onDisk("roundOwed4")) << "keeping writes nothing by itself";
    CoinLedger::apply(CoinChange::Stake, -30.0);  // the change the snapshot belongs to
    EXPECT_EQ(raw("roundOwed4"), formatRoundSnapshot(boostersOwed()));
    EXPECT_EQ(raw("balance"), "970.000000");
    // Without this the read below could be answered from memory and would prove nothing about the
    // file.
    AppSettings::forgetKeptProfile();  // a new launch reads it back
    const std::optional<slotmath::RoundSnapshot> owed = OwedRounds::owed(3);
    ASSERT_TRUE(owed);
    EXPECT_EQ(formatRoundSnapshot(*owed), formatRoundSnapshot(boostersOwed()));
    EXPECT_FALSE(OwedRounds::owed(2)) << "each machine has its own";

    // The grant and the end of what was owed land in one save.
    OwedRounds::keep(3, {});
    // The coins are 0, yet the change still has to save: the ten boosters and the removal of the
    // key reach the disk together.
    CoinLedger::apply(CoinChange::Win, 0.0, 10);
    EXPECT_FALSE(onDisk("roundOwed4"));
    EXPECT_FALSE(OwedRounds::owed(3));
}

TEST_F(OwedRoundsTest, ADamagedSnapshotIsLoggedOnceAndDroppedAndNothingIsOwed) {
    const std::string good = formatRoundSnapshot(boostersOwed());
    const std::string damaged[] = {
        "phase=spinning",
        good + " more=1",
        good.substr(0, good.size() - 1),  // "levelGift=" with no number
        "",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        writeProfile({{"balance", Value("5.000000")}, {"roundOwed2", Value(text)}});
        // Made anew for each text, so the count starts at 0 and one case's line cannot hide
        // another's silence.
        engine::LogCapture capture;
        EXPECT_FALSE(OwedRounds::owed(1));
        // Stops here on a wrong count, since the next check reads the first line.
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].find("\"roundOwed2\" is damaged"), std::string::npos)
            << capture.lines()[0];
        EXPECT_FALSE(OwedRounds::owed(1));
        EXPECT_EQ(capture.lines().size(), 1u) << "dropped: it is not read again";
        // Dropping happens in memory first. This unrelated save is what takes the key out of the
        // file.
        AppSettings::setBalance(6.0);
        EXPECT_FALSE(onDisk("roundOwed2"));
    }
}

TEST_F(OwedRoundsTest, TheLaunchTakesEveryLevelUpGiftOwedOnceAndLeavesTheRestOfEachRound) {
    slotmath::RoundSnapshot levelUp = boostersOwed();
    levelUp.showing = slotmath::Popup::LevelUp;
    levelUp.levelReached = true;
    levelUp.levelGift = 300.0;
    slotmath::RoundSnapshot giftOnly;
    giftOnly.levelGift = 200.0;
    writeProfile({{"balance", Value("1000.000000")},
                  {"levelGiftOwed", Value("250.000000")},  // an earlier version's
                  {"roundOwed1", Value(formatRoundSnapshot(levelUp))},
                  {"roundOwed3", Value(formatRoundSnapshot(giftOnly))},
                  {"roundOwed5", Value(formatRoundSnapshot(boostersOwed()))}});
    g_rMyBalance = AppSettings::getBalance();
    // 250 from the older key, 300 from machine 0 and 200 from machine 2 make 750. Machine 4 owes
    // boosters but no gift and adds nothing.
    EXPECT_EQ(OwedRounds::takeLevelGifts(), 750.0);
    EXPECT_EQ(OwedRounds::takeLevelGifts(), 0.0) << "taken once";
    CoinLedger::apply(CoinChange::LevelGift, 750.0);  // paid in one change, one save
    EXPECT_EQ(raw("balance"), "1750.000000");
    EXPECT_FALSE(onDisk("levelGiftOwed"));
    EXPECT_FALSE(onDisk("roundOwed3")) << "it owed nothing else";
    // Taking the gift clears that one field. The level reached, the pop-up and the boosters owed
    // must come through unchanged, or the resumed round would lose them.
    slotmath::RoundSnapshot settled = levelUp;
    settled.levelGift = 0.0;
    EXPECT_EQ(raw("roundOwed1"), formatRoundSnapshot(settled)) << "the rest of the round stays";
    EXPECT_EQ(raw("roundOwed5"), formatRoundSnapshot(boostersOwed()));
}

// A stored gift is checked before it is paid, whichever of the two places it comes from. A refused
// one gives 0, logs one line and disappears with the next save.
TEST_F(OwedRoundsTest, AGiftThatNoLevelGivesIsDroppedWithALine) {
    struct Case {
        // Holds the value to store under that key; nullptr leaves the key out.
        const char* olderKey;  // "levelGiftOwed", or nullptr
        double snapshotGift;   // a gift-only snapshot on machine 2, or 0
    };
    // 250 is accepted in the test above, while 250.5 is refused here. Each case fills just one of
    // the two sources, so the single log line belongs to it.
    for (const Case c : {Case{"99999999.000000", 0.0}, Case{"250.500000", 0.0}, Case{nullptr, 1e12},
                         Case{nullptr, 7.5}}) {
        ValueMap profile{{"balance", Value("1000.000000")}};
        if (c.olderKey != nullptr) {
            profile["levelGiftOwed"] = Value(c.olderKey);
        }
        if (c.snapshotGift != 0.0) {
            slotmath::RoundSnapshot s;
            s.levelGift = c.snapshotGift;
            profile["roundOwed2"] = Value(formatRoundSnapshot(s));
        }
        writeProfile(profile);
        engine::LogCapture capture;
        EXPECT_EQ(OwedRounds::takeLevelGifts(), 0.0);
        EXPECT_EQ(capture.lines().size(), 1u);
        AppSettings::setBalance(1.0);
        EXPECT_FALSE(onDisk("levelGiftOwed"));
        EXPECT_FALSE(onDisk("roundOwed2"));
    }
}

}  // namespace
