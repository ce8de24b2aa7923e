/*
 * Checks that each change to coins and boosters ends up as one numbered line in the ledger, and
 * only after the profile on disk holds the result. apply changes the global balance and booster
 * count, saves them through AppSettings and then records the line; if the save fails, the line is
 * held until saveOutstanding succeeds. Sequence numbers continue from the ledger files after a
 * restart, which the tests imitate with forget(). At launch, reconcile adds a line for whatever
 * difference a kill left between ledger and profile.
 */
#include "data/CoinLedger.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/data/ProfileFixture.h"
#include "engine/base/Log.h"
#include "engine/io/ReadFailures.h"

namespace {

// Gives each test 1000 coins and 10 boosters to start from, so the sums in the expected lines can
// be followed by hand.
class CoinLedgerTest : public ProfileFixture {
  protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The ledger's state is static and would otherwise carry the last sequence number and held
        // lines over from the test before.
        CoinLedger::forget();
        g_rMyBalance = 1000.0;
        g_nBoostNum = 10;
        g_nGameStage = 3;
        g_nPageState = 3;  // on machine 4
    }
    void TearDown() override {
        // The rotation threshold is shared by all tests in the process, so one that lowered it
        // must not leave it lowered.
        CoinLedger::setRotateBytesForTest(0);
        CoinLedger::forget();
        ProfileFixture::TearDown();
    }
    // Returns the parsed lines of one ledger file in file order. Lines that do not parse are
    // skipped without a report, so tests check the count as well as the contents.
    std::vector<LedgerLine> ledger(const char* name = CoinLedger::kFileName) const {
        std::vector<LedgerLine> lines;
        std::string text = testsupport::readText(data.file(name));
        size_t start = 0;
        // Only text that ends in a newline is looked at. A last line cut off before its newline is
        // therefore never returned.
        for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
            if (auto line =
                    CoinLedger::parseLine(std::string_view(text).substr(start, nl - start))) {
                lines.push_back(*line);
            }
        }
        return lines;
    }
};

TEST_F(CoinLedgerTest, EveryChangeIsOneLineWrittenOnceTheProfileHoldsIt) {
    // The totals in the expected text follow from the start: 1000 - 25 = 975 and 10 - 2 = 8, then
    // 975 + 12.5 = 987.5, then 8 + 7 = 15.
    CoinLedger::apply(CoinChange::Stake, -25.0, -2);
    CoinLedger::apply(CoinChange::Stake, 0.0, 0);  // a spin without boosters: no change, no line
    CoinLedger::apply(CoinChange::Win, 12.5);
    CoinLedger::apply(CoinChange::HostGrant, 0.0, 7);
    EXPECT_EQ(testsupport::readText(data.file(CoinLedger::kFileName)),
              "seq=1 what=stake coins=-25 boosters=-2 balance=975 boosterCount=8 machine=4\n"
              "seq=2 what=win coins=12.5 boosters=0 balance=987.5 boosterCount=8 machine=4\n"
              "seq=3 what=hostGrant coins=0 boosters=7 balance=987.5 boosterCount=15 machine=4\n");
    EXPECT_EQ(g_rMyBalance, 987.5);
    EXPECT_EQ(g_nBoostNum, 15);
    EXPECT_EQ(raw("balance"), "987.500000") << "the profile holds what the ledger says";
    EXPECT_EQ(raw("booster"), "15");
    EXPECT_EQ(CoinLedger::lastSequence(), 3);

    // The profile is the truth, the ledger accounts for it: start + the changes = the balance.
    double coins = 1000.0;
    // Exact comparison is fine here, because 25 and 12.5 have exact binary forms and the sums lose
    // nothing.
    for (const LedgerLine& line : ledger()) {
        coins += line.coins;
        EXPECT_EQ(line.balance, coins) << line.seq;
    }
}

// The next number comes from the last line that parses, so a fragment does not use one up.
TEST_F(CoinLedgerTest, TheSequenceGoesOnAcrossLaunchesAndPastALineAKillCutOff) {
    CoinLedger::apply(CoinChange::Collect, 100.0);
    CoinLedger::apply(CoinChange::DailyGift, 250.0);
    // A kill in the middle of the next line, then a new launch.
    data.put(CoinLedger::kFileName,
             testsupport::readText(data.file(CoinLedger::kFileName)) + "seq=3 what=sta");
    // Forces the next call to find the last sequence number in the files again, as a new process
    // would.
    CoinLedger::forget();
    EXPECT_EQ(CoinLedger::lastSequence(), 2);
    CoinLedger::apply(CoinChange::Stake, -5.0);
    const std::vector<LedgerLine> lines = ledger();
    // The new record has to start on a line of its own. Appended straight to "seq=3 what=sta" it
    // would be lost with the fragment, and only two lines would parse.
    ASSERT_EQ(lines.size(), 3u) << "the torn line is left as it is, unparsed:\n"
                                << testsupport::readText(data.file(CoinLedger::kFileName));
    EXPECT_EQ(lines.back().seq, 3);
    EXPECT_EQ(lines.back().what, "stake");
    // 1000 + 100 + 250 - 5.
    EXPECT_EQ(lines.back().balance, 1345.0);
}

// A full ledger becomes the older file and replaces the one before it, so at most two files exist
// while the numbering runs on across them.
TEST_F(CoinLedgerTest, TheLedgerIsBoundedByRotation) {
    CoinLedger::setRotateBytesForTest(300);  // four lines a file
    const size_t lineBytes =
        std::string("seq=1 what=win coins=1 boosters=0 balance=1001 boosterCount=10 machine=4\n")
            .size();
    // The sample line has 73 bytes, so this is 300 / 73 + 1 = 5 and the loop writes 20 lines. That
    // is more than two such files can hold, so the oldest lines must have been dropped.
    const size_t perFile = CoinLedger::rotateBytes() / lineBytes + 1;
    for (size_t i = 0; i < 2 * perFile + 10; ++i) {
        // record writes a line without saving the profile. This is why the folder holds just the
        // two ledger files at the end.
        CoinLedger::record(CoinChange::Win, 1.0, 0);
    }
    const std::vector<LedgerLine> older = ledger(CoinLedger::kOlderFileName);
    const std::vector<LedgerLine> newer = ledger();
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(newer.empty());
    EXPECT_EQ(older.back().seq + 1, newer.front().seq) << "the two files join up";
    EXPECT_EQ(newer.back().seq, static_cast<int64_t>(2 * perFile + 10));
    // Two lines of slack allow for the line that crosses the threshold and for lines that grow
    // with the sequence number.
    EXPECT_LE(testsupport::readText(data.file(CoinLedger::kFileName)).size(),
              CoinLedger::rotateBytes() + lineBytes * 2);
    EXPECT_EQ(data.entries().size(), 2u) << "no third file";

    CoinLedger::forget();
    EXPECT_EQ(CoinLedger::lastSequence(), newer.back().seq);
}

// parseLine accepts a line only if every field is there, in order, with nothing after the last
// one. A half-written line then cannot pass for a shorter valid one.
TEST_F(CoinLedgerTest, ForeignAndTornLinesDoNotParse) {
    // Cells of 12 and -2 lie one step outside the allowed kinds, and the windows of 14 and 16
    // cells lie one step off the right count. The row with ",," has the right number of places but
    // leaves one empty.
    const char* bad[] = {
        "",
        "seq=1",
        "seq=1 what=win coins=1 boosters=0 balance=2 boosterCount=3",
        "seq=x what=win coins=1 boosters=0 balance=2 boosterCount=3 machine=1",
        "seq=1 what=win coins=1 boosters=0 balance=2 boosterCount=3 machine=1 extra=1",
        "what=win seq=1 coins=1 boosters=0 balance=2 boosterCount=3 machine=1",
        // A spin's fields: all three, in order, 15 kinds from -1 to 11, free 0 or 1.
        "seq=1 what=win coins=1 boosters=0 balance=2 boosterCount=3 machine=1 "
        "window=0,1,2,3,4,5,6,7,8,9,10,11,0,1,2 free=0",
        "seq=1 what=win coins=1 boosters=0 balance=2 boosterCount=3 machine=1 "
        "window=0,1,2,3,4,5,6,7,8,9,10,11,0,1 free=0 time=5",
        "seq=1 what=win coins=1 boosters=0 balance=2 boosterCount=3 machine=1 "
        "window=0,1,2,3,4,5,6,7,8,9,10,11,0,1,2,3 free=0 time=5",
        "seq=1 what=win coins=1 boosters=0 balance=2 boosterCount=3 machine=1 "
        "window=0,1,2,3,4,5,6,7,8,9,10,12,0,1,2 free=0 time=5",
        "seq=1 what=win coins=1 boosters=0 balance=2 boosterCount=3 machine=1 "
        "window=0,1,2,3,4,5,6,7,8,9,10,-2,0,1,2 free=0 time=5",
        "seq=1 what=win coins=1 boosters=0 balance=2 boosterCount=3 machine=1 "
        "window=0,1,2,3,4,5,6,7,8,9,10,11,0,1,2 free=2 time=5",
        "seq=1 what=win coins=1 boosters=0 balance=2 boosterCount=3 machine=1 "
        "window=0,1,2,3,4,5,6,7,8,9,10,11,0,1,2 free=0 time=5 extra=1",
        "seq=1 what=win coins=1 boosters=0 balance=2 boosterCount=3 machine=1 "
        "free=0 window=0,1,2,3,4,5,6,7,8,9,10,11,0,1,2 time=5",
        "seq=1 what=win coins=1 boosters=0 balance=2 boosterCount=3 machine=1 "
        "window=0,1,2,3,4,5,6,7,8,9,10,11,0,,2 free=0 time=5",
    };
    for (const char* line : bad) {
        EXPECT_FALSE(CoinLedger::parseLine(line)) << line;
    }
    auto good = CoinLedger::parseLine(
        "seq=9 what=doubleUp coins=-0.1 boosters=0 balance=1e+15 boosterCount=3 machine=6");
    ASSERT_TRUE(good);
    // -0.1 has no exact binary form, so this asks that the text gives back the very same double.
    // The balance in the same line shows that the ledger accepts an exponent, which the profile
    // does not.
    EXPECT_EQ(good->coins, -0.1);
    EXPECT_EQ(good->balance, 1e15);
    EXPECT_EQ(good->machine, 6);
    EXPECT_FALSE(good->spin) << "a line without the spin's fields records none";
}

// Passing a window marks a change as a spin's result. Such a change is recorded even when it moves
// neither coins nor boosters, where an empty change without a window leaves no line.
TEST_F(CoinLedgerTest, EverySpinsPayLineRecordsItsWindowAndALosingSpinGetsOneToo) {
    SpinWindow paid;
    // Fifteen cells that include both ends of the allowed range, -1 and 11.
    paid.cells = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1, 0, 1};
    SpinWindow free;
    free.cells.fill(8);
    free.freeSpin = true;
    CoinLedger::apply(CoinChange::Stake, -25.0);
    CoinLedger::apply(CoinChange::Win, 40.0, 0, &paid);
    CoinLedger::apply(CoinChange::Win, 0.0, 0, &free);  // a free spin that won nothing
    CoinLedger::apply(CoinChange::Win, 0.0, 3);         // boosters won: no spin of its own
    // The time written is the fixture's start time, so the expected text can be spelled out in
    // full.
    const std::string start = std::to_string(ProfileFixture::kStart);
    EXPECT_EQ(testsupport::readText(data.file(CoinLedger::kFileName)),
              "seq=1 what=stake coins=-25 boosters=0 balance=975 boosterCount=10 machine=4\n"
              "seq=2 what=win coins=40 boosters=0 balance=1015 boosterCount=10 machine=4 "
              "window=0,1,2,3,4,5,6,7,8,9,10,11,-1,0,1 free=0 time=" +
                  start +
                  "\n"
                  "seq=3 what=win coins=0 boosters=0 balance=1015 boosterCount=10 machine=4 "
                  "window=8,8,8,8,8,8,8,8,8,8,8,8,8,8,8 free=1 time=" +
                  start +
                  "\n"
                  "seq=4 what=win coins=0 boosters=3 balance=1015 boosterCount=13 machine=4\n");
    const std::vector<LedgerLine> lines = ledger();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_FALSE(lines[0].spin);
    ASSERT_TRUE(lines[1].spin);
    EXPECT_EQ(*lines[1].spin, paid);
    EXPECT_EQ(lines[1].time, ProfileFixture::kStart);
    ASSERT_TRUE(lines[2].spin);
    EXPECT_EQ(*lines[2].spin, free);
    EXPECT_FALSE(lines[3].spin);

    // The launch's reconcile reads a spin's line like any other.
    CoinLedger::forget();
    // The last line says 1015, so a balance of 1020 calls for a reconcile line of +5.
    g_rMyBalance = 1020.0;
    CoinLedger::reconcile();
    const std::vector<LedgerLine> after = ledger();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[4].what, "reconcile");
    EXPECT_EQ(after[4].coins, 5.0);
}

// The spin changes no amount and could be written at once, but it would then stand before the
// stake it belongs to. It queues behind the held line instead.
TEST_F(CoinLedgerTest, ASpinRecordedWhileASaveFailsWaitsBehindTheChangesHeldBack) {
    SpinWindow spin;
    spin.cells.fill(2);
    testsupport::withoutRoomToWrite([&] {
        CoinLedger::apply(CoinChange::Stake, -10.0);
        CoinLedger::apply(CoinChange::Win, 0.0, 0, &spin);
    });
    EXPECT_TRUE(ledger().empty());
    EXPECT_EQ(CoinLedger::heldLines(), 2u);
    // The save works again here. Both held lines are written in their original order, and the spin
    // still has its window and sequence number 2.
    EXPECT_TRUE(CoinLedger::saveOutstanding());
    const std::vector<LedgerLine> lines = ledger();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].what, "stake");
    ASSERT_TRUE(lines[1].spin);
    EXPECT_EQ(lines[1].seq, 2);
}

// The change takes effect in the game at once, but neither profile nor ledger shows it until a
// save succeeds. The ledger thus never claims coins the profile lacks.
TEST_F(CoinLedgerTest, AChangeWhoseSaveFailedWaitsForASaveThatWorks) {
    CoinLedger::apply(CoinChange::Collect, 100.0);
    const std::string before = profileText();
    testsupport::withoutFileDescriptors([] {
        CoinLedger::apply(CoinChange::Win, 50.0);
        CoinLedger::apply(CoinChange::HostGrant, 0.0, 5);
        EXPECT_FALSE(CoinLedger::saveOutstanding()) << "still no descriptors";
    });
    EXPECT_EQ(profileText(), before) << "nothing was saved";
    ASSERT_TRUE(AppSettings::saveFailure());
    // EMFILE means the process has no descriptors left, so the reported failure is the cause set
    // up above.
    EXPECT_EQ(*AppSettings::saveFailure(), EMFILE);
    EXPECT_EQ(ledger().size(), 1u) << "no line for a change the profile does not have";
    EXPECT_EQ(CoinLedger::heldLines(), 2u);

    // One successful save covers both waiting changes: 1000 + 100 + 50 = 1150 coins and 10 + 5 =
    // 15 boosters. The held lines follow with the numbers they would have had.
    EXPECT_TRUE(CoinLedger::saveOutstanding());
    EXPECT_FALSE(AppSettings::saveFailure());
    EXPECT_EQ(CoinLedger::heldLines(), 0u);
    EXPECT_EQ(raw("balance"), "1150.000000");
    EXPECT_EQ(raw("booster"), "15");
    const std::vector<LedgerLine> lines = ledger();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].what, "win");
    EXPECT_EQ(lines[1].seq, 2);
    EXPECT_EQ(lines[1].balance, 1150.0);
    EXPECT_EQ(lines[2].what, "hostGrant");
    EXPECT_EQ(lines[2].boosterCount, 15);
}

// The profile decides. reconcile compares it with the last ledger line that parses and, if they
// differ, appends the difference instead of changing the balance.
TEST_F(CoinLedgerTest, TheLaunchBringsTheLedgerLevelWithTheProfile) {
    const char* line = "seq=7 what=win coins=5 boosters=0 balance=1500 boosterCount=10 machine=2\n";
    struct Case {
        const char* what;
        const char* current;  // CoinLedger.txt
        const char* older;    // CoinLedger.1.txt, nullptr for none
        // NAN is the mark for "no line" because 0.0 is a real expectation: in the row with
        // boosters apart, a line is written with no change in coins.
        double coins;         // the reconcile line's change; NAN for no line
        int boosters;
    };
    // The shared line says 1500 against a balance of 1000, which gives -500. A count of 13 against
    // 10 gives -3 boosters. With no parsed line at all there is nothing to compare, so nothing is
    // written, and in the last row the whole line before the torn one is already level.
    const Case cases[] = {
        {"level already",
         "seq=7 what=win coins=5 boosters=0 balance=1000 boosterCount=10 machine=2\n", nullptr, NAN,
         0},
        {"the ledger ahead (a kill before the save)", line, nullptr, -500.0, 0},
        {"boosters apart",
         "seq=7 what=win coins=0 boosters=3 balance=1000 boosterCount=13 machine=2\n", nullptr, 0.0,
         -3},
        {"an empty ledger", "", nullptr, NAN, 0},
        {"only the older file has lines", "", line, -500.0, 0},
        {"a torn last line",
         "seq=7 what=win coins=5 boosters=0 balance=1000 boosterCount=10 "
         "machine=2\nseq=8 what=win coi",
         nullptr, NAN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data.put(CoinLedger::kFileName, c.current);
        if (c.older != nullptr) {
            data.put(CoinLedger::kOlderFileName, c.older);
        } else {
            // An older file left by an earlier row would supply a last line this row does not mean
            // to have.
            std::remove(data.file(CoinLedger::kOlderFileName).c_str());
        }
        // Has to come after the files are in place, so that reconcile works from them and not from
        // what the previous row left in memory.
        CoinLedger::forget();
        g_rMyBalance = 1000.0;
        g_nBoostNum = 10;
        g_nPageState = 0;  // a launch: no machine on the screen
        const size_t before = ledger().size();
        CoinLedger::reconcile();
        const std::vector<LedgerLine> lines = ledger();
        // NaN is unequal even to itself, so a plain comparison could not find the mark.
        if (std::isnan(c.coins)) {
            EXPECT_EQ(lines.size(), before) << "no line";
            continue;
        }
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back().what, "reconcile");
        // One past the 7 in the sample, also when that line is found only in the older file.
        EXPECT_EQ(lines.back().seq, 8);
        EXPECT_EQ(lines.back().coins, c.coins);
        EXPECT_EQ(lines.back().boosters, c.boosters);
        EXPECT_EQ(lines.back().balance, 1000.0);
        EXPECT_EQ(lines.back().boosterCount, 10);
        EXPECT_EQ(lines.back().machine, 0);
    }
}

// The cap is applied when the credit is made, so the global balance, the profile and the ledger
// line agree on the reduced amount.
TEST_F(CoinLedgerTest, ACreditPastTheCapIsCutWhereItIsMade) {
    g_rMyBalance = AppSettings::kMaxCoins - 100.0;
    engine::LogCapture capture;
    // Only 100 of the 29950 coins fit below the cap.
    CoinLedger::apply(CoinChange::Win, 29950.0);
    EXPECT_EQ(g_rMyBalance, AppSettings::kMaxCoins);
    EXPECT_EQ(raw("balance"), "1000000000000000.000000") << "never saved above the cap";
    ASSERT_EQ(ledger().size(), 1u);
    EXPECT_EQ(ledger()[0].coins, 100.0) << "the line records what was credited";
    EXPECT_TRUE(
        capture.contains("CoinLedger: 29950 coins would take the balance past 1e+15; using 100"));
    // At the cap the credit shrinks to 0 and is then treated like any change of nothing.
    CoinLedger::apply(CoinChange::Win, 5.0);
    EXPECT_EQ(ledger().size(), 1u) << "nothing fits: no change, no line";
    CoinLedger::apply(CoinChange::Stake, -5.0);
    EXPECT_EQ(g_rMyBalance, AppSettings::kMaxCoins - 5.0) << "a debit is never cut";

    // One booster fits, so a grant of 10 ends exactly at the limit.
    g_nBoostNum = AppSettings::kMaxBoosters - 1;
    CoinLedger::apply(CoinChange::HostGrant, 0.0, 10);
    EXPECT_EQ(g_nBoostNum, AppSettings::kMaxBoosters);
}

// The number in the file is the largest a signed 64-bit integer holds, and adding 1 to it would be
// undefined behaviour. The next line is numbered 1 instead.
TEST_F(CoinLedgerTest, TheSequenceStartsAgainAtOneInsteadOfOverflowing) {
    data.put(CoinLedger::kFileName,
             "seq=9223372036854775807 what=win coins=1 boosters=0 "
             "balance=1000 boosterCount=10 machine=4\n");
    CoinLedger::forget();
    EXPECT_EQ(CoinLedger::lastSequence(), CoinLedger::kMaxSequence);
    CoinLedger::apply(CoinChange::Win, 1.0);
    EXPECT_EQ(CoinLedger::lastSequence(), 1);
    // The new line still goes to the end of the file, so order in the file and not the larger
    // number tells which is latest.
    EXPECT_EQ(ledger().back().seq, 1);
}

}  // namespace
