// The player model against figures worked out by hand on a machine that never pays.
#include <gtest/gtest.h>

#include <vector>

#include "math/GameTables.h"
#include "math/PlayerModel.h"

using namespace slotmath;

namespace {

// Reel r shows kind 3 + r in every row: no line, scatter, bonus or booster ever wins.
struct LosingFeed : WindowFeed {
    std::optional<Window> next() override {
        Window w{};
        for (int c = 0; c < kCellCount; ++c) {
            w[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(3 + c % kReelCount);
        }
        return w;
    }
};

std::vector<Payline> rowLines(int count) {
    std::vector<Payline> lines;
    for (int i = 0; i < count; ++i) {
        Payline p;
        const int row = i % kRowCount;
        for (int r = 0; r < kReelCount; ++r) {
            p.cells[static_cast<std::size_t>(r)] = row * kReelCount + r + 1;
        }
        p.lineNum = i + 1;
        lines.push_back(p);
    }
    return lines;
}

}  // namespace

TEST(PlayerModel, ABalanceLastsWhileItCoversTheTotalBet) {
    const std::vector<Payline> lines = rowLines(25);
    struct Case {
        int lines;
        float lineBet;
        double balance;
        std::uint64_t cap;
        std::uint64_t spins;
    };
    const Case cases[] = {
        {25, 1.0f, 100.0, 1000, 4},  // 25 a spin
        {25, 1.0f, 99.0, 1000, 3},    {25, 1.0f, 24.0, 1000, 0},
        {9, 10.0f, 1000.0, 1000, 11},  // 90 a spin
        {1, 1.0f, 1e6, 50, 50},        // the cap ends it
    };
    for (const Case& c : cases) {
        LosingFeed feed;
        EXPECT_EQ(spinsUntilBroke(lines, c.lines, c.lineBet, c.balance, c.cap, 1, &feed), c.spins)
            << c.lines << " lines at " << c.lineBet << " from " << c.balance;
    }
}

// Level 1 needs 2500 points at line bet 10, level 2 needs 17500 at line bet 40 (the new
// maximum), level 3 needs 47500 at 70; experience above a threshold is dropped.
TEST(PlayerModel, LevelsComeAfterTheSpinsTheThresholdsAskAndPayTheirGifts) {
    const std::vector<Payline> lines = rowLines(25);
    LosingFeed feed;
    const LevelPath at25 = playToLevel(lines, 25, 4, 100000, 1, &feed);
    // 25 lines: 250 a spin -> 10 spins; 1000 a spin -> 18 spins; 1750 a spin -> 28 spins.
    ASSERT_EQ(at25.paidSpinsAt.size(), 5u);
    EXPECT_EQ(at25.paidSpinsAt[2], 10u);
    EXPECT_EQ(at25.paidSpinsAt[3], 28u);
    EXPECT_EQ(at25.paidSpinsAt[4], 56u);
    EXPECT_EQ(at25.paidSpins, 56u);
    EXPECT_EQ(at25.freeSpins, 0u);
    EXPECT_DOUBLE_EQ(at25.staked, 10 * 250.0 + 18 * 1000.0 + 28 * 1750.0);
    EXPECT_DOUBLE_EQ(at25.won, 0.0);
    EXPECT_DOUBLE_EQ(at25.levelGifts, 250.0 + 300.0 + 350.0);
    EXPECT_DOUBLE_EQ(minutesOfPlay(at25.paidSpins, 0), 56 * kPaidSpinSeconds / 60.0);

    LosingFeed feed9;
    const LevelPath at9 = playToLevel(lines, 9, 2, 100000, 1, &feed9);
    EXPECT_EQ(at9.paidSpinsAt[2], 28u);  // 2500 / 90 = 27.8
    // A cap on the spins stops short of the level.
    LosingFeed feedCap;
    const LevelPath capped = playToLevel(lines, 9, 2, 5, 1, &feedCap);
    EXPECT_EQ(capped.paidSpins, 5u);
    EXPECT_EQ(capped.paidSpinsAt.size(), 2u);
}

TEST(PlayerModel, CoinsBySourceCountEveryGiftOfThePattern) {
    const std::vector<Payline> lines = rowLines(25);
    LosingFeed feed;
    // Two days of one 1.5-minute visit: 30 paid spins of 3 s, levels 2 and 3 on the way.
    const CoinSources c = coinsBySource(lines, 25, {2, 1, 1.5}, 1, &feed);
    EXPECT_EQ(c.play.paidSpins, 60u);
    EXPECT_DOUBLE_EQ(c.dailyGifts, 250.0 + 500.0);
    EXPECT_EQ(c.collects, 2);
    EXPECT_DOUBLE_EQ(c.collectBonus, 2.0 * kBonusCollectionValue);
    EXPECT_DOUBLE_EQ(c.play.levelGifts, 250.0 + 300.0 + 350.0);
    EXPECT_DOUBLE_EQ(c.giftShare(), 1.0);  // nothing was won
}
