// BaseStage: the top bar's host buttons and the stage menus they open. The free coins and
// boosters buttons ask the host; the paytable and the way home open screens of their own.

#include "engine/base/Log.h"
#include "host/GameUtils.h"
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
    if (!isContinueProcess()) {
        return;
    }
    engine::log("onInfo: the paytable screen is not part of this build yet");
}

void BaseStage::onSetting(engine::Ref* /*sender*/) {
    engine::log("onSetting: the lobby is not part of this build yet");
}
