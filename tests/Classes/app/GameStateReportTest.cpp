#include "app/GameStateReport.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/stage/GameTestSupport.h"
#include "data/GameGlobals.h"
#include "engine/backend/StateProvider.h"
#include "engine/scene/Scene.h"
#include "stage/BaseStage.h"

namespace {

using gametest::GameTest;

class GameStateReportTest : public GameTest {};

TEST_F(GameStateReportTest, DescribesTheOpenMachineCellByCell) {
    g_rMyBalance = 1234.5;
    g_nBoostNum = 7;
    g_nLevel = 3;
    g_rSumTotalBet = 42.0;
    director()->runWithScene(BaseStage::scene());
    BaseStage* stage = BaseStage::instance();
    ASSERT_NE(stage, nullptr);

    std::string reels = "[";
    for (int cell = 0; cell < BaseStage::kCellCount; ++cell) {
        reels += (cell == 0 ? "" : ", ") + std::to_string(stage->returnCellSymbol(cell)->getType());
    }
    reels += "]";
    EXPECT_EQ(gameStateJson(),
              "{\"screen\": \"BaseStage\", \"balance\": 1234.50, \"boosters\": 7, \"level\": 3, "
              "\"experience\": 42.00, \"stage\": 0, \"spinning\": false, \"reels\": " +
                  reels + "}");
}

TEST_F(GameStateReportTest, AnotherScreenHasNoReelsAndTheReportIsTheProvider) {
    director()->runWithScene(engine::Scene::create());
    const std::string json = gameStateJson();
    EXPECT_EQ(json.find("\"reels\""), std::string::npos);
    EXPECT_EQ(json.rfind("{\"screen\": \"Scene\", ", 0), 0u) << json;

    registerGameStateReport();
    ASSERT_TRUE(static_cast<bool>(engine::getStateProvider()));
    EXPECT_EQ(engine::getStateProvider()(), json);
    engine::setStateProvider({});
}

}  // namespace
