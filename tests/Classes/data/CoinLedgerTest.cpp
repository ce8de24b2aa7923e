#include "data/CoinLedger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/data/ProfileFixture.h"
#include "engine/base/Log.h"

namespace {

class CoinLedgerTest : public ProfileFixture {
  protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        CoinLedger::forget();
        g_rMyBalance = 1000.0;
        g_nBoostNum = 10;
        g_nGameStage = 3;
        g_nPageState = 3;  // on machine 4
    }
    void TearDown() override {
        CoinLedger::forget();
        ProfileFixture::TearDown();
    }
    std::vector<LedgerLine> ledger(const char* name = CoinLedger::kFileName) const {
        std::vector<LedgerLine> lines;
        std::string text = testsupport::readText(data.file(name));
        size_t start = 0;
        for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
            if (auto line =
                    CoinLedger::parseLine(std::string_view(text).substr(start, nl - start))) {
                lines.push_back(*line);
            }
        }
        return lines;
    }
};

TEST_F(CoinLedgerTest, EveryChangeIsOneLineWrittenBeforeTheProfileIsSaved) {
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
    for (const LedgerLine& line : ledger()) {
        coins += line.coins;
        EXPECT_EQ(line.balance, coins) << line.seq;
    }
}

TEST_F(CoinLedgerTest, TheSequenceGoesOnAcrossLaunchesAndPastALineAKillCutOff) {
    CoinLedger::apply(CoinChange::Collect, 100.0);
    CoinLedger::apply(CoinChange::DailyGift, 250.0);
    // A kill in the middle of the next line, then a new launch.
    data.put(CoinLedger::kFileName,
             testsupport::readText(data.file(CoinLedger::kFileName)) + "seq=3 what=sta");
    CoinLedger::forget();
    EXPECT_EQ(CoinLedger::lastSequence(), 2);
    CoinLedger::apply(CoinChange::Stake, -5.0);
    const std::vector<LedgerLine> lines = ledger();
    ASSERT_EQ(lines.size(), 3u) << "the torn line is left as it is, unparsed:\n"
                                << testsupport::readText(data.file(CoinLedger::kFileName));
    EXPECT_EQ(lines.back().seq, 3);
    EXPECT_EQ(lines.back().what, "stake");
    EXPECT_EQ(lines.back().balance, 1345.0);
}

TEST_F(CoinLedgerTest, TheLedgerIsBoundedByRotation) {
    const size_t lineBytes =
        std::string("seq=1 what=win coins=1 boosters=0 balance=1001 boosterCount=10 machine=4\n")
            .size();
    const size_t perFile = CoinLedger::kRotateBytes / lineBytes + 1;
    for (size_t i = 0; i < 2 * perFile + 10; ++i) {
        CoinLedger::record(CoinChange::Win, 1.0, 0);
    }
    const std::vector<LedgerLine> older = ledger(CoinLedger::kOlderFileName);
    const std::vector<LedgerLine> newer = ledger();
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(newer.empty());
    EXPECT_EQ(older.back().seq + 1, newer.front().seq) << "the two files join up";
    EXPECT_EQ(newer.back().seq, static_cast<int64_t>(2 * perFile + 10));
    EXPECT_LE(testsupport::readText(data.file(CoinLedger::kFileName)).size(),
              CoinLedger::kRotateBytes + lineBytes * 2);
    EXPECT_EQ(data.entries().size(), 2u) << "no third file";

    CoinLedger::forget();
    EXPECT_EQ(CoinLedger::lastSequence(), newer.back().seq);
}

TEST_F(CoinLedgerTest, ForeignAndTornLinesDoNotParse) {
    const char* bad[] = {
        "",
        "seq=1",
        "seq=1 what=win coins=1 boosters=0 balance=2 boosterCount=3",
        "seq=x what=win coins=1 boosters=0 balance=2 boosterCount=3 machine=1",
        "seq=1 what=win coins=1 boosters=0 balance=2 boosterCount=3 machine=1 extra=1",
        "what=win seq=1 coins=1 boosters=0 balance=2 boosterCount=3 machine=1",
    };
    for (const char* line : bad) {
        EXPECT_FALSE(CoinLedger::parseLine(line)) << line;
    }
    auto good = CoinLedger::parseLine(
        "seq=9 what=doubleUp coins=-0.1 boosters=0 balance=1e+15 boosterCount=3 machine=6");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->coins, -0.1);
    EXPECT_EQ(good->balance, 1e15);
    EXPECT_EQ(good->machine, 6);
}

}  // namespace
