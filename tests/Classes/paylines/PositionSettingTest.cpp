#include "paylines/PositionSetting.h"

#include <gtest/gtest.h>

#include "Classes/data/ProfileFixture.h"
#include "engine/io/Plist.h"

using engine::Value;
using engine::ValueMap;

namespace {

ValueMap point(const char* x, const char* y) {
    return {{"x", Value(x)}, {"y", Value(y)}};
}

class PositionSettingTest : public ProfileFixture {
  protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        g_nGameStage = 1;  // tag "stage2"
    }
    // Puts a table for the current stage in a folder searched before the shipped assets.
    void shipTable(const ValueMap& table) {
        tables.put("stage2_pts.plist", engine::serializePlist(Value(table)));
        std::vector<std::string> paths = fu->getSearchPaths();
        paths.insert(paths.begin(), tables.path());
        fu->setSearchPaths(paths);
        PositionSetting::defineUserDefaults();
    }
    testsupport::TempFolder tables;
};

TEST_F(PositionSettingTest, PointsCarryTheTallShiftAndDiffYDoesNot) {
    ValueMap side = point("10", "250");
    side["diffy"] = Value("34");
    ValueMap lines{{"line1", Value(point("5.5", "60"))}, {"line2", Value(point("7", "61"))}};
    shipTable({{"btSpin", Value(point("400", "40"))},
               {"btSide1", Value(side)},
               {"lineInfo", Value(lines)}});

    EXPECT_EQ(PositionSetting::returnPosition("btSpin"), engine::Vec2(444, 40));
    EXPECT_EQ(PositionSetting::returnPosition("btSide1"), engine::Vec2(54, 250));
    EXPECT_FLOAT_EQ(PositionSetting::returnDiffY("btSide1"), 34.0f);
    // Paylines are numbered from 1 in the table.
    EXPECT_EQ(PositionSetting::returnLineSystemPosition(1), engine::Vec2(49.5f, 60));
    EXPECT_EQ(PositionSetting::returnLineSystemPosition(2), engine::Vec2(51, 61));
}

TEST_F(PositionSettingTest, MissingEntriesAndNumbersReadAsZeroBeforeTheShift) {
    shipTable({{"btSpin", Value(point("abc", ""))}, {"btMaxLine", Value("not a dictionary")}});
    EXPECT_EQ(PositionSetting::returnPosition("btSpin"), engine::Vec2(44, 0));
    EXPECT_EQ(PositionSetting::returnPosition("btMaxLine"), engine::Vec2(44, 0));
    EXPECT_EQ(PositionSetting::returnPosition("labelBalance"), engine::Vec2(44, 0));
    EXPECT_FLOAT_EQ(PositionSetting::returnDiffY("btSide2"), 0.0f);
    EXPECT_EQ(PositionSetting::returnLineSystemPosition(0), engine::Vec2(44, 0));
}

TEST_F(PositionSettingTest, EachStageAnswersFromItsOwnShippedTable) {
    g_nGameStage = 0;
    const engine::Vec2 first = PositionSetting::returnPosition("btSpin");
    const ValueMap stage1 = fu->getValueMapFromFile("stage1_pts.plist");
    ASSERT_FALSE(stage1.empty());
    const ValueMap& spin = engine::valueFor(stage1, "btSpin").asMap();
    EXPECT_FLOAT_EQ(first.x, engine::valueFor(spin, "x").asFloat() + 44.0f);

    for (int stage = 0; stage < 6; ++stage) {
        g_nGameStage = stage;
        const engine::Vec2 spinAt = PositionSetting::returnPosition("btSpin");
        EXPECT_GT(spinAt.x, 284) << "stage " << stage + 1 << ": the spin button sits right";
        EXPECT_LT(spinAt.x, 568) << "stage " << stage + 1;
        EXPECT_GT(PositionSetting::returnDiffY("btSide1"), 0.0f) << "stage " << stage + 1;
    }
}

TEST(SlotDispSettingTest, NoCellHasAPredeterminedSymbol) {
    for (int row = 0; row < 3; ++row) {
        for (int reel = 0; reel < 5; ++reel) {
            EXPECT_EQ(SlotDispSetting::getSymbolIdx(row, reel), 12);
        }
    }
}

}  // namespace
