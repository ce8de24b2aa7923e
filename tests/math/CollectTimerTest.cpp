/*
 * Checks the countdown to the next collect across time away: what is left of a saved countdown,
 * the comma-separated text a clock is saved as, and the narrowing of a floating-point time to int.
 * The three are tested apart, and damaged or extreme input must still give a bounded value.
 */
#include "math/CollectTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace slotmath {
namespace {

// The expected values are saved minus elapsed, less one period of 3600 when that exceeds it, then
// held to 0..3600. For 100 saved and -3550 elapsed that is 3650, so 50 is left.
TEST(CollectTimer, SecondsLeftAfterTimeAway) {
    const struct {
        int saved;
        std::int64_t elapsed;
        int left;
    } cases[] = {
        {1200, 1000, 200},
        {1200, 1300, 0},
        {1200, 1200, 0},
        {100, -3550, 50},
        {1200, 0, 1200},
        {0, 0, 0},
        {3600, 0, 3600},
        {3600, -1, 1},
        {100, -7200, 3600},         // set back by more than the hour: one period at most
        {3600, -2000000000, 3600},  // saved under a clock decades ahead
        {std::numeric_limits<int>::max(), 0, 3600},  // a damaged countdown
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 3600},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(collectSecondsLeft(c.saved, c.elapsed, 3600), c.left)
            << c.saved << " saved, " << c.elapsed << " elapsed";
    }
}

TEST(CollectTimer, SavedClockText) {
    SavedClock c{126, 11, 23, 8, 30, 5};
    EXPECT_EQ(formatSavedClock(c), "126,11,23,8,30,5");
    EXPECT_EQ(parseSavedClock("126,11,23,8,30,5"), c);
    EXPECT_EQ(parseSavedClock("-1,0,1,2,3,4"), (SavedClock{-1, 0, 1, 2, 3, 4}));
    EXPECT_EQ(parseSavedClock("126,11"), (SavedClock{126, 11, 0, 0, 0, 0}));
    EXPECT_EQ(parseSavedClock("garbage"), SavedClock{});
    EXPECT_EQ(parseSavedClock(""), SavedClock{});
    // An unreadable or missing field reads as 0 but keeps its place, and a seventh field is
    // ignored.
    EXPECT_EQ(parseSavedClock("1,x,3,,5,6,7"), (SavedClock{1, 0, 3, 0, 5, 6}));
    EXPECT_EQ(parseSavedClock("99999999999,1").year, std::numeric_limits<int>::max());
}

TEST(CollectTimer, WholeSeconds) {
    EXPECT_EQ(wholeSeconds(1000.9), 1000);
    // The fraction is cut toward zero, not rounded down to -3551.
    EXPECT_EQ(wholeSeconds(-3550.7), -3550);
    EXPECT_EQ(wholeSeconds(std::nan("")), 0);
    EXPECT_EQ(wholeSeconds(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(wholeSeconds(-1e300), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace slotmath
