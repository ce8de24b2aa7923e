// BaseStage: the host buttons of the top and bottom bars (home, free coins, free boosters,
// free coins by video, paytable) and the meta pop-ups the stage hosts: the coin and booster
// stores, the settings screen and the paytable.

#include "data/GameGlobals.h"
#include "engine/scene/Scene.h"
#include "host/GameUtils.h"
#include "meta/BoosterStoreLayer.h"
#include "meta/CoinStoreLayer.h"
#include "meta/SettingLayer.h"
#include "stage/BaseStage.h"
#include "stage/InfoScreenLayer.h"
#include "ui/Navigator.h"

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
    navigate::toLobby();
    GameUtils::getInstance()->showChartBoost();
}

// ---- paytable ----

void BaseStage::dispSymbolLayer() {
    if (m_flags.paytableShown) {
        return;
    }
    if (!m_popups.show(PopupKind::Paytable, InfoScreenLayer::create())) {
        return;
    }
    m_flags.paytableShown = true;
}

void BaseStage::removeSymbolLayer() {
    m_popups.remove(PopupKind::Paytable);
    m_flags.paytableShown = false;
}

InfoScreenLayer* BaseStage::returnSymbolLayer() const {
    return m_popups.get<InfoScreenLayer>(PopupKind::Paytable);
}

// ---- stores ----

void BaseStage::dispCoinStoreLayer() {
    if (m_flags.coinStoreShown) {
        return;
    }
    g_nPageState = 3;
    m_popups.show(PopupKind::CoinStore, CoinStoreLayer::create());
    m_flags.coinStoreShown = true;
}

void BaseStage::removeCoinStoreLayer() {
    m_popups.remove(PopupKind::CoinStore);
    m_flags.coinStoreShown = false;
}

void BaseStage::dispBoosterStoreLayer() {
    if (m_flags.boosterPopupShown) {
        return;  // the booster store, or the settings screen that shares its flag, is open
    }
    g_nPageState = 3;
    m_popups.show(PopupKind::BoosterStore, BoosterStoreLayer::create());
    m_flags.boosterPopupShown = true;
}

void BaseStage::removeBoosterStoreLayer() {
    m_popups.remove(PopupKind::BoosterStore);
    m_flags.boosterPopupShown = false;
}

// ---- settings ----

void BaseStage::showSetting() {
    if (m_popups.isShown(PopupKind::Settings)) {
        return;
    }
    SettingLayer* setting = SettingLayer::create();
    if (setting != nullptr) {
        setting->setCloseHandler([this] { hideSetting(); });
    }
    if (!m_popups.show(PopupKind::Settings, setting)) {
        return;
    }
    m_flags.boosterPopupShown = true;
}

void BaseStage::hideSetting() {
    m_popups.remove(PopupKind::Settings);
    m_flags.boosterPopupShown = false;
    resumeRound();  // opened from the boosters pop-up, it may have held up a free spin
}
