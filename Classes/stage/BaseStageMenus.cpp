// BaseStage: the host buttons of the top and bottom bars (home, free coins, free boosters,
// free coins by video), the paytable button, and the AUTO button with its panel: autoplay
// (AutoplayDriver) asks its spins of the stage through the hooks made here, so it presses
// nothing but the spin.

#include "data/GameGlobals.h"
#include "engine/scene/Scene.h"
#include "host/GameUtils.h"
#include "stage/BaseStage.h"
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
        openPopup(slotmath::Popup::Paytable);
    }
}

void BaseStage::onSetting(engine::Ref* /*sender*/) {
    stopAutoplay(slotmath::AutoplayStop::Home);
    // The lobby is built at the start of the next frame, once the stage and its pictures are
    // gone; everything the stage changed was saved when it changed.
    navigate::toLobby();
    GameUtils::getInstance()->showChartBoost();
}

void BaseStage::onAuto(engine::Ref* /*sender*/) {
    if (m_autoplay.running()) {
        stopAutoplay(slotmath::AutoplayStop::Player);
        return;
    }
    if (isContinueProcess()) {
        m_popups.showAutoplayPanel([this](const AutoplayLayer::Choice& choice) {
            m_autoplay.start(choice.spins, choice.winLimit, choice.lossLimit);
        });
    }
}

AutoplayDriver::Hooks BaseStage::autoplayHooks() {
    AutoplayDriver::Hooks hooks;
    hooks.ready = [this] { return isContinueProcess() && !m_popups.anyShown(); };
    hooks.spin = [this] {
        onSpin(0.0f);
        return isSpinning();
    };
    hooks.win = [this] { return static_cast<double>(m_rWin); };
    hooks.balance = [] { return g_rMyBalance; };
    hooks.totalBet = [this] { return static_cast<double>(m_stake.totalBet()); };
    hooks.show = [this](bool running, int remaining) { m_hud.showAutoplay(running, remaining); };
    return hooks;
}
