/*
 * Runs StageSetting against throwaway folders to pin how a machine's seed values get from a
 * shipped plist to the reader. defineUserDefaults copies the current machine's description into
 * the writable folder, and getReplaceIdx then reads from that copy, giving 0 while there is none.
 * Both follow g_nGameStage, so a test sets it first. It counts from 0 while the file names count
 * from 1.
 */
#include "data/StageSetting.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/data/ProfileFixture.h"
#include "engine/base/Log.h"

using engine::Value;
using engine::ValueMap;

namespace {

class StageSettingTest : public ProfileFixture {
  protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // Resource descriptions of our own, so the seed values are recognisable.
        for (int stage = 1; stage <= 2; ++stage) {
            // A seed is stage * 10 + item, so item 3 reads 13 from stage1 and 23 from stage2; the
            // same item always differs by ten between the two files.
            ValueMap symbols;
            for (int item = 1; item <= 12; ++item) {
                symbols["item" + std::to_string(item)] =
                    Value(ValueMap{{"replaceIdx", Value(std::to_string(stage * 10 + item))}});
            }
            ValueMap description{{"MaxLineSystemNum", Value("25")}, {"SymbolInfo", Value(symbols)}};
            resources.put("res/stageinfo/stage" + std::to_string(stage) + "_info.plist",
                          engine::serializePlist(Value(description)));
        }
        // Replaces the root the base set-up chose, so it has to come after
        // ProfileFixture::SetUp().
        fu->setResourceRoot(resources.path());
    }
    testsupport::TempFolder resources;
};

TEST_F(StageSettingTest, FirstPlayCopiesTheDescriptionAndReadsItsSeeds) {
    g_nGameStage = 1;
    EXPECT_EQ(StageSetting::getReplaceIdx(3), 0) << "no copy yet";
    StageSetting::defineUserDefaults();
    EXPECT_EQ(data.entries(), std::vector<std::string>{"stage2_info.plist"});
    EXPECT_EQ(StageSetting::getUserDefaults(), fu->getValueMapFromFile("stage2_info.plist"));
    EXPECT_EQ(StageSetting::getReplaceIdx(3), 23);
    EXPECT_EQ(StageSetting::getReplaceIdx(12), 32);
    EXPECT_EQ(StageSetting::getReplaceIdx(13), 0) << "missing entries read 0";

    g_nGameStage = 0;
    EXPECT_EQ(StageSetting::getReplaceIdx(3), 0) << "another machine's copy is not read";
    StageSetting::defineUserDefaults();
    EXPECT_EQ(StageSetting::getReplaceIdx(3), 13);
}

TEST_F(StageSettingTest, TopLevelEntriesOverrideAndSurviveRestarts) {
    g_nGameStage = 1;
    StageSetting::defineUserDefaults();
    ValueMap store = StageSetting::getUserDefaults();
    // A plain item3 at the top level wins over SymbolInfo's item3, while item4 has none and still
    // reads its seed, 2 * 10 + 4 = 24.
    store["item3"] = Value("2");
    ASSERT_TRUE(fu->writeValueMapToFile(store, StageSetting::storePath()));
    EXPECT_EQ(StageSetting::getReplaceIdx(3), 2);
    EXPECT_EQ(StageSetting::getReplaceIdx(4), 24);

    StageSetting::defineUserDefaults();  // the next visit
    EXPECT_EQ(StageSetting::getReplaceIdx(3), 2) << "the copy is never refreshed";
}

TEST_F(StageSettingTest, ADamagedCopyIsKeptAsideAndMadeAfresh) {
    g_nGameStage = 0;
    // The text breaks off inside the dict, so it cannot be parsed: the read logs one line and
    // gives 0. The two entries at the end are the fresh copy and the damaged one.
    data.put("stage1_info.plist", "<plist><dict><key>item3</key>");
    engine::LogCapture capture;
    EXPECT_EQ(StageSetting::getReplaceIdx(3), 0);
    EXPECT_EQ(capture.lines().size(), 1u);
    StageSetting::defineUserDefaults();
    EXPECT_EQ(StageSetting::getReplaceIdx(3), 13);
    EXPECT_EQ(data.entries().size(), 2u);
}

TEST_F(StageSettingTest, TemporariesOfACopyCutOffByACrashAreCleared) {
    g_nGameStage = 1;
    data.put(".stage2_info.plist.tmp-a1b2c3", "<plist><dict><key>Sym");
    data.put(".GameInfo.plist.tmp-a1b2c3", "not this store's");
    StageSetting::defineUserDefaults();
    std::vector<std::string> names = data.entries();
    // Sorted so that the comparison does not depend on the order in which the folder lists its
    // entries.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".GameInfo.plist.tmp-a1b2c3", "stage2_info.plist"}));
    EXPECT_EQ(StageSetting::getReplaceIdx(3), 23);
}

TEST_F(StageSettingTest, NoDescriptionMeansNoCopy) {
    // Index 4 asks for stage5_info.plist, and the fixture wrote just stage1 and stage2.
    g_nGameStage = 4;
    StageSetting::defineUserDefaults();
    EXPECT_TRUE(data.entries().empty());
    EXPECT_EQ(StageSetting::getReplaceIdx(1), 0);
}

TEST_F(StageSettingTest, TheShippedDescriptionsSeedEveryMachine) {
    fu->setResourceRoot(QUORREL_SOURCE_DIR);
    for (int stage = 0; stage < 6; ++stage) {
        g_nGameStage = stage;
        StageSetting::defineUserDefaults();
        ValueMap copy = StageSetting::getUserDefaults();
        ASSERT_FALSE(copy.empty()) << stage;
        for (int item = 1; item <= 12; ++item) {
            const Value& entry = engine::valueFor(engine::valueFor(copy, "SymbolInfo").asMap(),
                                                  "item" + std::to_string(item));
            EXPECT_TRUE(entry.isMap()) << "stage " << stage << " item " << item;
        }
    }
    // One copy per machine, with no temporary left beside them.
    EXPECT_EQ(data.entries().size(), 6u);
}

}  // namespace
