// BaseStage: the host buttons of the top and bottom bars (home, free coins, free boosters,
// free coins by video) and the paytable button.

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "host/GameUtils.h"
#include "lobby/StageSelectLayer.h"
#include "stage/BaseStage.h"

void BaseStage::onFreeCoins(engine::Ref* /*sender*/) {
    GameUtils::getInstance()->getFreeCoins();
}

void BaseStage::onFreeBooster(engine::Ref* /*sender*/) {
    GameUtils::getInstance()->getFreeBooster();
}

void BaseStage::onGetFreeCoins(engine::Ref* /*sender*/) {
    GameUtils::getInstance()->getFreeCoinsByVideos();
}

void BaseStage::onInfo(engine::Ref* /*sender*/) {
    if (isContinueProcess()) {
        openPopup(slotmath::Popup::Paytable);
    }
}

void BaseStage::onSetting(engine::Ref* /*sender*/) {
    stopAutoplay(slotmath::AutoplayStop::Home);
    // The lobby is built at the start of the next frame, once the stage and its pictures are
    // gone; everything the stage changed was saved when it changed.
    engine::Director::getInstance()->replaceScene(engine::SceneFactory(&StageSelectLayer::scene));
    GameUtils::getInstance()->showChartBoost();
}
