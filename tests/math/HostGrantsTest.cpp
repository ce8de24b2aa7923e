#include "math/HostGrants.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(HostGrantsTest, CoinGrantsNeverTakeTheBalanceBelowZero) {
    struct Case {
        double balance;
        int coins;
        int applied;
    };
    const Case cases[] = {
        {150.0, 1000, 1000},       // positive grants as given
        {150.0, -100, -100},       // a withdrawal the balance covers
        {150.0, -150, -150},       // down to exactly 0
        {150.0, -151, -150},       // too much: what there is
        {150.7, -1000, -150},      // a fraction of a coin stays
        {0.0, -5, 0},              // nothing to take
        {-3.0, -5, 0},             // a balance already below 0 is not lowered further
        {5.0, INT_MIN, -5},        // the largest withdrawal
        {1e12, INT_MIN, INT_MIN},  // a balance beyond the int range covers it
        {0.0, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slotmath::appliedCoinGrant(c.balance, c.coins), c.applied)
            << c.balance << " " << c.coins;
    }
}

TEST(HostGrantsTest, BoosterGrantsStayBetweenZeroAndTheLargestCount) {
    struct Case {
        int boosters;
        int grant;
        int applied;
    };
    const Case cases[] = {
        {10, 25, 25},
        {10, -4, -4},
        {10, -10, -10},
        {10, -11, -10},
        {0, -1, 0},
        {-2, -1, 0},
        {10, INT_MIN, -10},
        {10, INT_MAX, INT_MAX - 10},
        {0, INT_MAX, INT_MAX},
        {INT_MAX, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slotmath::appliedBoosterGrant(c.boosters, c.grant), c.applied)
            << c.boosters << " " << c.grant;
    }
}

}  // namespace
