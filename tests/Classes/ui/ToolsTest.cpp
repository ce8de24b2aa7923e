// Picture naming, the money text and the zero screen configuration.

#include <gtest/gtest.h>

#include <string>

#include "data/GameGlobals.h"
#include "ui/ResourceManager.h"
#include "ui/Tools.h"

namespace {

class ToolsTest : public ::testing::Test {
  protected:
    // The stage test writes g_nGameStage, which would otherwise carry over into later tests.
    void TearDown() override { resetGameGlobals(); }
};

TEST_F(ToolsTest, SharedPicturesTakeTheHighResolutionName) {
    EXPECT_TRUE(Tools::isHighRes());
    EXPECT_EQ(Tools::imageNameForName("BT_spin01"), "BT_spin01-hd.png");
}

TEST_F(ToolsTest, StagePicturesFollowTheCurrentStageAtEveryCall) {
    struct Case {
        int stage;
        const char* expected;
    };
    // The stage counts from 0 and the picture name from 1, so stage 2 gives "stage3". Changing the
    // stage between calls shows that no earlier name is reused.
    for (const Case& c : {Case{0, "item_03_stage1-hd.png"}, Case{2, "item_03_stage3-hd.png"},
                          Case{5, "item_03_stage6-hd.png"}}) {
        g_nGameStage = c.stage;
        EXPECT_EQ(Tools::imageNameByStage("item_03"), c.expected) << "stage " << c.stage;
    }
}

TEST(MoneyText, RoundsToAWholeNumberHalfToEvenWithoutSeparators) {
    struct Case {
        double amount;
        const char* text;
    };
    // 2.5 and 3.5 both lie halfway and go to the even neighbours 2 and 4. 16777217 is 2^24 + 1,
    // which a float cannot hold, so it comes out right only if the amount stays a double
    // throughout.
    for (const Case& c :
         {Case{12.6, "13"}, Case{0.4, "0"}, Case{2.5, "2"}, Case{3.5, "4"},
          Case{1234567.0, "1234567"}, Case{16777217.0, "16777217"}, Case{0.0, "0"}}) {
        EXPECT_EQ(ResourceManager::returnFloatThousandCommaStringByPoint1(c.amount), c.text)
            << c.amount;
    }
    // The float a label may hold rounds the same way.
    EXPECT_EQ(ResourceManager::returnFloatThousandCommaStringByPoint1(12.6f), "13");
    // The widest double still gives its whole text.
    EXPECT_EQ(ResourceManager::returnFloatThousandCommaStringByPoint1(1e300).size(), 301u);
}

}  // namespace
