/*
 * Checks how isStageUnlocked combines the profile's stored stage flag with the host's unlock-all
 * answer: either one opens a machine. Each test writes a profile, sets the answer of the fixture's
 * host, then compares the result with the expected one, and the table test also checks the calls
 * the host recorded.
 */
#include "lobby/StageUnlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/data/ProfileFixture.h"
#include "data/AppSettings.h"

namespace {

using engine::Value;
using engine::ValueMap;

class StageUnlockTest : public ProfileFixture {};

TEST_F(StageUnlockTest, TheStoredFlagOrTheHostsAnswerOfOneOpensAMachineAndTheHostIsAskedEachTime) {
    struct Case {
        const char* stored;  // nullptr: key absent
        int hostAnswer;
        bool unlocked;
    };
    const Case cases[] = {
        {nullptr, 0, false}, {nullptr, 1, true}, {nullptr, 2, false}, {nullptr, -1, false},
        {"1", 0, true},      {"0", 1, true},     {"0", 0, false},     {"1", 1, true},
    };
    for (const Case& c : cases) {
        // The argument 1 below reads key "stage2", as stored keys are numbered from 1. A null
        // entry writes an empty profile, which leaves the key out.
        writeProfile(c.stored ? ValueMap{{"stage2", Value(c.stored)}} : ValueMap{});
        host->setUnlockAllStageAnswer(c.hostAnswer);
        host->clearCalls();
        EXPECT_EQ(isStageUnlocked(1), c.unlocked)
            << (c.stored ? c.stored : "absent") << " host " << c.hostAnswer;
        EXPECT_EQ(isStageUnlocked(1), c.unlocked) << "the same answer when asked again";
        const std::string call = "unlockAllStage -> " + std::to_string(c.hostAnswer);
        // Two queries must give two host calls, even where a stored "1" already decides the
        // answer.
        EXPECT_EQ(host->calls(), (std::vector<std::string>{call, call}));
    }
}

TEST_F(StageUnlockTest, TheHostsAnswerOpensTheMachineWithoutStoringItsFlag) {
    writeProfile({});
    host->setUnlockAllStageAnswer(1);
    EXPECT_TRUE(isStageUnlocked(4));
    host->setUnlockAllStageAnswer(0);
    EXPECT_FALSE(isStageUnlocked(4)) << "a host that stops unlocking closes the machine again";
    EXPECT_FALSE(AppSettings::getStageFlag(4));
}

}  // namespace
