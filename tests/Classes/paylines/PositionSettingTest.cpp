/*
 * Checks where the machine's controls and payline corners are placed, and what happens when a
 * position table is damaged. Tests put a table for the current stage in a folder that is searched
 * first, then ask PositionSetting for points, which come back with 44 added to x. A key that
 * cannot be used falls back to the compiled-in table of the same stage and is logged. The later
 * tests compare those compiled-in tables with the shipped files and switch between stages through
 * g_nGameStage.
 */
#include "paylines/PositionSetting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include "Classes/data/ProfileFixture.h"

#include "engine/base/Log.h"
#include "engine/io/Plist.h"
#include "paylines/PositionTable.h"

using engine::Value;
using engine::ValueMap;

namespace {

// Coordinates go in as text, which lets the tests below pass values that are not numbers.
ValueMap point(const char* x, const char* y) {
    return {{"x", Value(x)}, {"y", Value(y)}};
}

// Starts each test on the second stage. The tests that walk through the stages set g_nGameStage
// themselves.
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
        // The folder must come first in the list, since a shipped file of the same name would
        // otherwise be found before it.
        paths.insert(paths.begin(), tables.path());
        fu->setSearchPaths(paths);
        // Comes last, when the file and the search path are both in place. Tests that ship several
        // tables in a row depend on this call to take up the new one.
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

    // Only x is shifted: 400 + 44 = 444, while y stays 40. In the same way 10 becomes 54 and 5.5
    // becomes 49.5. The diffy of 34 is a distance and not a place, so it comes back unchanged.
    EXPECT_EQ(PositionSetting::returnPosition("btSpin"), engine::Vec2(444, 40));
    EXPECT_EQ(PositionSetting::returnPosition("btSide1"), engine::Vec2(54, 250));
    EXPECT_FLOAT_EQ(PositionSetting::returnDiffY("btSide1"), 34.0f);
    // Paylines are numbered from 1 in the table.
    EXPECT_EQ(PositionSetting::returnLineSystemPosition(1), engine::Vec2(49.5f, 60));
    EXPECT_EQ(PositionSetting::returnLineSystemPosition(2), engine::Vec2(51, 61));
}

TEST_F(PositionSettingTest, EveryUnusableKeyTakesTheShippedValueWithOneLineNamingIt) {
    const PositionTable& shipped = shippedPositionTable(1);
    // The compiled-in table holds x without the shift, so the expected point adds the 44 here.
    const engine::Vec2 shippedSpin(shipped.spin.x + 44, shipped.spin.y);
    struct Case {
        Value spin;            // what the file holds under "btSpin"
        const char* namedKey;  // the key the log line names
    };
    // The named key shows where a value was refused. Text that is not a plain decimal number is
    // refused per coordinate, as in "btSpin/x", while a readable but far-off number such as 90000
    // is refused with the whole point, as "btSpin". The last row stores real numbers instead of
    // text, to cover NaN arriving that way.
    const Case cases[] = {
        {Value(), "btSpin"},                         // missing
        {Value("not a dictionary"), "btSpin"},       // not a point at all
        {Value(point("abc", "40")), "btSpin/x"},     // not a number
        {Value(point("400", "")), "btSpin/y"},       // empty
        {Value(point("400abc", "40")), "btSpin/x"},  // a number only at its start
        {Value(point("nan", "40")), "btSpin/x"},     // NaN
        {Value(point("400", "inf")), "btSpin/y"},    // infinite
        {Value(point("1e9", "40")), "btSpin/x"},     // not decimal, and far off
        {Value(point("90000", "40")), "btSpin"},     // far off the screen to the right
        {Value(point("400", "-5000")), "btSpin"},    // and below
        {Value(ValueMap{{"x", Value(std::nan(""))}, {"y", Value(40.0)}}), "btSpin/x"},
    };
    for (const Case& c : cases) {
        // One good key travels with each bad one. It must still give 300 + 44 = 344, which shows
        // that one unusable key does not discard the rest of the file.
        ValueMap table{{"btMaxLine", Value(point("300", "30"))}};
        if (!c.spin.isNull()) {
            table["btSpin"] = c.spin;
        }
        engine::LogCapture capture;
        shipTable(table);
        EXPECT_EQ(PositionSetting::returnPosition("btSpin"), shippedSpin) << c.namedKey;
        EXPECT_EQ(PositionSetting::returnPosition("btMaxLine"), engine::Vec2(344, 30))
            << "a usable key is the file's";
        // The closing quote makes the match exact: a search for "btSpin" in quotes does not also
        // count a line about "btSpin/x".
        const std::string quoted = std::string("\"") + c.namedKey + "\"";
        int naming = 0;
        for (const std::string& line : capture.lines()) {
            naming += line.find(quoted) != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(naming, 1) << c.namedKey;
    }

    // A table with nothing usable lays the machine out exactly as shipped.
    engine::LogCapture capture;
    shipTable({{"btSide1", Value(point("x", "y"))}, {"lineInfo", Value("none")}});
    EXPECT_EQ(PositionSetting::returnPosition("btSide1"),
              engine::Vec2(shipped.side1.x + 44, shipped.side1.y));
    EXPECT_FLOAT_EQ(PositionSetting::returnDiffY("btSide1"), shipped.side1.diffy);
    EXPECT_FLOAT_EQ(PositionSetting::returnDiffY("btSide2"), shipped.side2.diffy);
    for (int p = 1; p <= shipped.lineCount; ++p) {
        // Paylines are asked for from 1 but stored from 0, hence the p - 1.
        const PositionPoint& corner = shipped.lines[static_cast<size_t>(p - 1)];
        EXPECT_EQ(PositionSetting::returnLineSystemPosition(p),
                  engine::Vec2(corner.x + 44, corner.y));
    }
    // Counted after the lookups above, so a lookup that logged again would raise the number.
    EXPECT_EQ(capture.lines().size(), 7u) << "btSpin, btMaxLine, labelBalance, btSide1, "
                                             "btSide2, its diffy... one line each";
    // Number 0 is below the first payline and gives the zero point, which still carries the shift
    // of 44.
    EXPECT_EQ(PositionSetting::returnLineSystemPosition(0), engine::Vec2(44, 0));
}

TEST_F(PositionSettingTest, TheCompiledInTablesAreTheShippedFiles) {
    for (int stage = 0; stage < 6; ++stage) {
        const std::string name = "stage" + std::to_string(stage + 1) + "_pts.plist";
        const ValueMap file = fu->getValueMapFromFile(name);
        ASSERT_FALSE(file.empty()) << name;
        engine::LogCapture capture;
        // The fallback is an empty table and not the compiled-in one. Otherwise a key missing from
        // the file would borrow the very value it is compared with.
        const PositionTable read = readPositionTable(file, PositionTable{}, name);
        EXPECT_TRUE(capture.lines().empty()) << name << ": every shipped key is usable";
        const PositionTable& built = shippedPositionTable(stage);
        // Compares exactly, without a tolerance, because both sides should hold the same number
        // and not merely a close one.
        auto same = [](const PositionPoint& a, const PositionPoint& b) {
            return a.x == b.x && a.y == b.y;
        };
        const char* regenerate = ": run /usr/bin/python3 tools/shipped_positions.py";
        EXPECT_TRUE(same(read.spin, built.spin)) << name << regenerate;
        EXPECT_TRUE(same(read.maxLine, built.maxLine)) << name << regenerate;
        EXPECT_TRUE(same(read.labelBalance, built.labelBalance)) << name << regenerate;
        for (auto [a, b] :
             {std::pair{read.side1, built.side1}, std::pair{read.side2, built.side2}}) {
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.diffy == b.diffy) << name << regenerate;
        }
        // Has to stop the test on a mismatch, since the loop below indexes both tables up to this
        // count.
        ASSERT_EQ(read.lineCount, built.lineCount) << name << regenerate;
        for (int p = 0; p < built.lineCount; ++p) {
            EXPECT_TRUE(
                same(read.lines[static_cast<size_t>(p)], built.lines[static_cast<size_t>(p)]))
                << name << " line " << p + 1 << regenerate;
        }
    }
}

TEST_F(PositionSettingTest, EachStageAnswersFromItsOwnShippedTable) {
    g_nGameStage = 0;
    const engine::Vec2 first = PositionSetting::returnPosition("btSpin");
    const ValueMap stage1 = fu->getValueMapFromFile("stage1_pts.plist");
    ASSERT_FALSE(stage1.empty());
    const ValueMap& spin = engine::valueFor(stage1, "btSpin").asMap();
    EXPECT_FLOAT_EQ(first.x, engine::valueFor(spin, "x").asFloat() + 44.0f);

    for (int stage = 0; stage < 6; ++stage) {
        // Changing the global is enough: the lookups follow the stage set at the time of the call,
        // with no new call to defineUserDefaults.
        g_nGameStage = stage;
        const engine::Vec2 spinAt = PositionSetting::returnPosition("btSpin");
        // 284 is half of 568, so the shifted spin button must lie in the right half of that width.
        EXPECT_GT(spinAt.x, 284) << "stage " << stage + 1 << ": the spin button sits right";
        EXPECT_LT(spinAt.x, 568) << "stage " << stage + 1;
        EXPECT_GT(PositionSetting::returnDiffY("btSide1"), 0.0f) << "stage " << stage + 1;
    }
}

}  // namespace
