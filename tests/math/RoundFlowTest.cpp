// The round's free-spin decisions: N awarded spins are exactly N spins due, the next free spin
// waits for every pop-up, store and advert, and the win display shows a feature only while it
// is owed and may show, the bonus wheel of a spin before its free spins.

#include <gtest/gtest.h>

#include <string>

#include "math/RoundFlags.h"
#include "math/StakeRules.h"

namespace {

using slotmath::FeatureStep;
using slotmath::RoundFlags;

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

TEST(RoundFlowTest, TheNextFreeSpinWaitsForEverythingThatIsShownPendingOrTurning) {
    RoundFlags running;
    running.freeSpinMode = true;
    running.remainingSpinsPopupShown = true;  // the counter never holds the spins up
    running.fastReels = true;
    running.doubleUpOffered = true;
    ASSERT_TRUE(slotmath::mayTakeNextFreeSpin(running));
    const char* const waitsFor[] = {"spinning",
                                    "freeSpinsPopupShown",
                                    "bonusGameShown",
                                    "bonusWon",
                                    "levelReached",
                                    "levelUpShown",
                                    "bigWinShown",
                                    "boosterWon",
                                    "boosterPopupShown",
                                    "freeSpinsWon",
                                    "modalPopupShown",
                                    "coinStoreShown",
                                    "noBoosterPopupShown",
                                    "paytableShown",
                                    "advertShowing"};
    for (const char* name : waitsFor) {
        RoundFlags f = running;
        for (const slotmath::RoundFlagName& entry : slotmath::kRoundFlagNames) {
            if (std::string(entry.name) == name) {
                f.*entry.flag = true;
            }
        }
        EXPECT_FALSE(slotmath::mayTakeNextFreeSpin(f)) << name;
    }
    running.freeSpinMode = false;
    EXPECT_FALSE(slotmath::mayTakeNextFreeSpin(running));
}

TEST(RoundFlowTest, TheWinDisplayShowsAFeatureOnlyWhileItIsOwedAndMayShow) {
    constexpr int kScatter = slotmath::kScatterKind;
    constexpr int kBonus = slotmath::kBonusKind;
    constexpr int kBooster = slotmath::kBoosterKind;
    struct Case {
        const char* what;
        int kind;
        RoundFlags flags;
        FeatureStep step;
    };
    auto with = [](auto... set) {
        RoundFlags f;
        (set(f), ...);
        return f;
    };
    auto freeSpinsWon = [](RoundFlags& f) { f.freeSpinsWon = true; };
    auto bonusWon = [](RoundFlags& f) { f.bonusWon = true; };
    auto boosterWon = [](RoundFlags& f) { f.boosterWon = true; };
    auto wheelUp = [](RoundFlags& f) { f.bonusGameShown = true; };
    auto bigWin = [](RoundFlags& f) { f.bigWinShown = true; };
    auto levelPending = [](RoundFlags& f) { f.levelReached = true; };
    auto ratePrompt = [](RoundFlags& f) { f.modalPopupShown = true; };
    const Case cases[] = {
        {"scatters owe free spins", kScatter, with(freeSpinsWon), FeatureStep::FreeSpinsPopup},
        {"free spins already given", kScatter, with(), FeatureStep::None},
        {"free spins wait for the wheel", kScatter, with(freeSpinsWon, bonusWon, wheelUp),
         FeatureStep::None},
        {"and for its prize", kScatter, with(freeSpinsWon, bonusWon), FeatureStep::None},
        {"and for a level-up", kScatter, with(freeSpinsWon, levelPending), FeatureStep::None},
        {"and for the rate prompt", kScatter, with(freeSpinsWon, ratePrompt), FeatureStep::None},
        {"a wheel owed", kBonus, with(bonusWon), FeatureStep::BonusWheel},
        {"a wheel paid", kBonus, with(), FeatureStep::None},
        {"a wheel waits for the boosters", kBonus, with(bonusWon, boosterWon), FeatureStep::None},
        {"boosters owed", kBooster, with(boosterWon), FeatureStep::BoosterPopup},
        {"boosters wait for the big win", kBooster, with(boosterWon, bigWin), FeatureStep::None},
        {"a line win owes nothing", 3, with(freeSpinsWon, bonusWon, boosterWon), FeatureStep::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slotmath::featureStepFor(c.kind, c.flags), c.step) << c.what;
    }
}

}  // namespace
