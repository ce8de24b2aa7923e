// BaseStage: the bonus games of a round. The big win (a win of 15 times the total bet or more),
// the bonus wheel (three or more bonus symbols) and the double-up game (a win outside free
// spins, from the double-up button) come in pairs of a disp... and a remove... operation. A
// disp... hands its screen to the pop-up host, which puts it above the stage (z-order 15,
// growing from 0.7 to 1.0 over 0.15 s) and disables the stage's buttons, and sets its flag
// (slotmath::RoundFlags); the screen answers through its handlers, which run the matching
// remove...: the host takes the screen away and enables the buttons, and remove... clears the
// flag and carries the round on. A request for a screen that is already up is ignored, and so
// is a remove... for one that is not up.

#include "bonus/BigWinLayer.h"
#include "bonus/BonusWheelLayer.h"
#include "bonus/DoubleUpLayer.h"
#include "engine/base/Log.h"
#include "sound/SoundManager.h"
#include "stage/BaseStage.h"

namespace {
SoundManager* sound() {
    return SoundManager::sharedSoundManager();
}
}  // namespace

// ---- big win ----

void BaseStage::dispBigWinLayer() {
    if (m_flags.bigWinShown) {
        return;
    }
    sound()->playBigWinSound();
    m_popups.show(PopupKind::BigWin, BigWinLayer::create(m_rWin));
    m_flags.bigWinShown = true;
}

void BaseStage::removeBigWinLayer() {
    if (!m_popups.isShown(PopupKind::BigWin)) {
        return;
    }
    m_flags.bigWinShown = false;
    m_popups.remove(PopupKind::BigWin);
    if (m_flags.boosterWon) {
        dispBoosterWonLayer(m_nBoosterCount);
    } else {
        processlevelComplete();
    }
}

BigWinLayer* BaseStage::getBigWinLayer() const {
    return m_popups.get<BigWinLayer>(PopupKind::BigWin);
}

// ---- bonus wheel ----

void BaseStage::dispBonusLayer() {
    if (m_flags.bonusGameShown) {
        return;
    }
    sound()->playEffect("opening_bonus_wheel.mp3");
    BonusWheelLayer* wheel = BonusWheelLayer::create();
    wheel->setPrizeHandler([this](int prize) { removeBonusLayer(prize); });
    m_popups.show(PopupKind::BonusWheel, wheel);
    m_flags.bonusGameShown = true;
}

void BaseStage::removeBonusLayer(int prize) {
    if (!m_popups.remove(PopupKind::BonusWheel)) {
        return;
    }
    dispBonusWinLayer(prize);
}

BonusWheelLayer* BaseStage::returnBonusLayer() const {
    return m_popups.get<BonusWheelLayer>(PopupKind::BonusWheel);
}

// ---- double-up game ----

void BaseStage::dispDoubleUpLayer() {
    if (m_flags.modalPopupShown) {
        return;
    }
    if (!isContinueProcess()) {
        // A gamble on a win belongs to an idle stage, never on top of another feature.
        engine::logWarning("dispDoubleUpLayer: the round is busy; no double-up now");
        return;
    }
    DoubleUpLayer* game = DoubleUpLayer::create(m_rWin);
    game->setPayHandler([this](double coins) { addCoinsWinDoubleUpGame(coins); });
    m_popups.show(PopupKind::DoubleUp, game);
    m_flags.modalPopupShown = true;
}

void BaseStage::removeDoubleUpLayer() {
    if (!m_popups.isShown(PopupKind::DoubleUp)) {
        return;
    }
    m_flags.modalPopupShown = false;
    m_popups.remove(PopupKind::DoubleUp);
}

DoubleUpLayer* BaseStage::getDoubleUpLayer() const {
    return m_popups.get<DoubleUpLayer>(PopupKind::DoubleUp);
}
