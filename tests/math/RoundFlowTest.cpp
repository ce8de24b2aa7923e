// The free spins' count: N awarded spins are exactly N spins due, and a retrigger adds its own.

#include <gtest/gtest.h>

#include "math/StakeRules.h"

namespace {

TEST(RoundFlowTest, AwardedFreeSpinsAreExactlyTheSpinsDueAndARetriggerAddsItsOwn) {
    for (int awarded : {0, 1, 5, 10, 15}) {
        int remaining = awarded;
        int played = 0;
        int retriggered = 0;
        for (auto step = slotmath::countFreeSpin(remaining); step.spinDue;
             step = slotmath::countFreeSpin(remaining)) {
            remaining = step.remaining;
            ++played;
            if (played == 2 && retriggered++ == 0) {
                remaining += 5;  // the second spin retriggers
            }
        }
        EXPECT_EQ(played, awarded >= 2 ? awarded + 5 : awarded) << awarded;
        EXPECT_EQ(remaining, 0);
    }
    EXPECT_FALSE(slotmath::countFreeSpin(-3).spinDue);
}

}  // namespace
