#include "app/GameStateReport.h"

#include <cstdio>

#include "data/GameGlobals.h"
#include "engine/backend/StateProvider.h"
#include "engine/base/JsonText.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "lobby/LobbyStateReport.h"
#include "lobby/StageSelectLayer.h"
#include "stage/BaseStage.h"

namespace {

// The class name of the running screen: the stage when it is on the running scene, otherwise
// the scene's own name.
std::string runningScreen(const BaseStage* stage) {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return "none";
    }
    if (stage != nullptr && stage->getParent() == scene) {
        return "BaseStage";
    }
    return scene->getName().empty() ? "Scene" : scene->getName();
}

}  // namespace

std::string gameStateJson() {
    const BaseStage* stage = BaseStage::instance();
    const std::string screen = runningScreen(stage);
    char numbers[256];
    std::snprintf(numbers, sizeof numbers,
                  "\"balance\": %.2f, \"boosters\": %d, \"level\": %d, \"experience\": %.2f, "
                  "\"stage\": %d",
                  g_rMyBalance, g_nBoostNum, g_nLevel, g_rSumTotalBet, g_nGameStage);
    std::string json = "{\"screen\": " + engine::quoteJson(screen) + ", " + numbers;
    if (screen == "BaseStage") {
        json += ", \"spinning\": ";
        json += stage->isSpinning() ? "true" : "false";
        json += ", \"reels\": [";
        for (int cell = 0; cell < BaseStage::kCellCount; ++cell) {
            const SymbolInfo* info = stage->returnCellSymbol(cell);
            json += (cell == 0 ? "" : ", ") + std::to_string(info ? info->getType() : -1);
        }
        json += "]";
    } else if (screen == "StageSelectLayer" && StageSelectLayer::instance() != nullptr) {
        json += ", " + lobbyStateJsonMembers(*StageSelectLayer::instance());
    }
    return json + "}";
}

void registerGameStateReport() {
    engine::setStateProvider(gameStateJson);
}
