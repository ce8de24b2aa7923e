// BaseStage: the host buttons of the top and bottom bars (home, free coins, free boosters,
// free coins by video, paytable) and the meta pop-ups the stage hosts: the coin and booster
// stores, the settings screen and the paytable.

#include "data/GameGlobals.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "host/GameUtils.h"
#include "lobby/BoosterStoreLayer.h"
#include "lobby/CoinStoreLayer.h"
#include "lobby/SettingLayer.h"
#include "lobby/StageSelectLayer.h"
#include "stage/BaseStage.h"
#include "stage/InfoScreenLayer.h"

namespace {
constexpr int kStoreZ = 9;
// Over the shade (z-order 15) it is shown with, which would otherwise dim the screen itself.
constexpr int kSettingZ = 15;
constexpr int kPaytableZ = 9;
constexpr float kPaytableSlideSeconds = 0.2f;
constexpr float kSettingFrom = 0.7f;
constexpr float kSettingGrowSeconds = 0.15f;
}  // namespace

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
        dispSymbolLayer();
    }
}

void BaseStage::onSetting(engine::Ref* /*sender*/) {
    // The lobby is built at the start of the next frame, once the stage and its pictures are
    // gone; everything the stage changed was saved when it changed.
    engine::Director::getInstance()->replaceScene(engine::SceneFactory(&StageSelectLayer::scene));
    GameUtils::getInstance()->showChartBoost();
}

// ---- paytable ----

void BaseStage::dispSymbolLayer() {
    if (m_flags.paytableShown) {
        return;
    }
    InfoScreenLayer* paytable = InfoScreenLayer::create();
    if (paytable == nullptr) {
        return;
    }
    const float height = engine::Director::getInstance()->getWinSize().height;
    paytable->setPosition(0.0f, height);
    addChild(paytable, kPaytableZ);
    paytable->runAction(engine::MoveTo::create(kPaytableSlideSeconds, engine::Vec2(0.0f, 0.0f)));
    m_paytable = paytable;
    m_flags.paytableShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeSymbolLayer() {
    if (m_paytable) {
        m_paytable->removeFromParent();
        m_paytable.reset();
    }
    m_flags.paytableShown = false;
    setBtnEnabled(true);
}

InfoScreenLayer* BaseStage::returnSymbolLayer() const {
    return static_cast<InfoScreenLayer*>(m_paytable.get());
}

// ---- stores ----

void BaseStage::dispCoinStoreLayer() {
    if (m_flags.coinStoreShown) {
        return;
    }
    g_nPageState = 3;
    setBtnEnabled(false);
    CoinStoreLayer* store = CoinStoreLayer::create();
    if (store != nullptr) {
        store->setCloseHandler([this] { removeCoinStoreLayer(); });
        store->slideInOn(this, kStoreZ);
        m_coinStore = store;
    }
    m_flags.coinStoreShown = true;
}

void BaseStage::removeCoinStoreLayer() {
    if (m_coinStore) {
        m_coinStore->removeFromParent();
        m_coinStore.reset();
    }
    setBtnEnabled(true);
    m_flags.coinStoreShown = false;
}

void BaseStage::dispBoosterStoreLayer() {
    if (m_flags.boosterPopupShown) {
        return;  // the booster store, or the settings screen that shares its flag, is open
    }
    g_nPageState = 3;
    setBtnEnabled(false);
    BoosterStoreLayer* store = BoosterStoreLayer::create();
    if (store != nullptr) {
        store->setCloseHandler([this] { removeBoosterStoreLayer(); });
        store->slideInOn(this, kStoreZ);
        m_boosterStore = store;
    }
    m_flags.boosterPopupShown = true;
}

void BaseStage::removeBoosterStoreLayer() {
    if (m_boosterStore) {
        m_boosterStore->removeFromParent();
        m_boosterStore.reset();
    }
    setBtnEnabled(true);
    m_flags.boosterPopupShown = false;
}

// ---- settings ----

void BaseStage::showSetting() {
    if (m_settingLayer) {
        return;
    }
    SettingLayer* settings = SettingLayer::create();
    if (settings == nullptr) {
        return;
    }
    setMaskVisible(true);
    addChild(settings, kSettingZ);
    settings->setScale(kSettingFrom);
    settings->runAction(engine::ScaleTo::create(kSettingGrowSeconds, 1.0f));
    m_settingLayer = settings;
    setBtnEnabled(false);
    m_flags.boosterPopupShown = true;
}

void BaseStage::hideSetting() {
    if (m_settingLayer) {
        m_settingLayer->removeFromParent();
        m_settingLayer.reset();
    }
    setMaskVisible(false);
    setBtnEnabled(true);
    m_flags.boosterPopupShown = false;
    resumeRound();  // opened from the boosters pop-up, it may have held up a free spin
}
