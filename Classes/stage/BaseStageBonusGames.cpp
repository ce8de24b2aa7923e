// BaseStage: the bonus games of a round. The big win (a win of 15 times the total bet or more),
// the bonus wheel (three or more bonus symbols) and the double-up game (a win outside free
// spins, from the double-up button) come in pairs of a disp... and a remove... operation. A
// disp... puts its screen above the stage (z-order 15, growing from 0.7 to 1.0 over 0.15 s),
// sets its flag (slotmath::RoundFlags) and disables the stage's buttons; the screen answers
// through the handlers installed here, which run the matching remove..., and that takes the
// screen away, clears the flag, enables the buttons and carries the round on. A request for a
// screen that is already up is ignored.

#include "bonus/BigWinLayer.h"
#include "bonus/BonusWheelLayer.h"
#include "bonus/DoubleUpLayer.h"
#include "engine/base/Log.h"
#include "sound/SoundManager.h"
#include "stage/BaseStage.h"

namespace {
constexpr int kPopupZ = 15;

SoundManager* sound() {
    return SoundManager::sharedSoundManager();
}

// Takes a pop-up held by the stage off the screen.
template <class Layer>
void takeAway(Layer*& layer) {
    if (layer != nullptr) {
        layer->removeFromParent();
        layer = nullptr;
    }
}
}  // namespace

// ---- big win ----

void BaseStage::dispBigWinLayer() {
    if (m_flags.bigWinShown) {
        return;
    }
    setMaskVisible(true);
    sound()->playBigWinSound();
    m_bigWinLayer = BigWinLayer::create(m_rWin);
    m_bigWinLayer->setCloseHandler([this] { removeBigWinLayer(); });
    m_bigWinLayer->showOn(this, kPopupZ);
    m_flags.bigWinShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeBigWinLayer() {
    takeAway(m_bigWinLayer);
    setMaskVisible(false);
    m_flags.bigWinShown = false;
    setBtnEnabled(true);
    if (m_flags.boosterWon) {
        dispBoosterWonLayer(m_nBoosterCount);
    } else {
        processlevelComplete();
    }
}

// ---- bonus wheel ----

void BaseStage::dispBonusLayer() {
    if (m_flags.bonusGameShown) {
        return;
    }
    sound()->playEffect("opening_bonus_wheel.mp3");
    m_bonusLayer = BonusWheelLayer::create();
    m_bonusLayer->setPrizeHandler([this](int prize) { removeBonusLayer(prize); });
    m_bonusLayer->showOn(this, kPopupZ);
    m_flags.bonusGameShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeBonusLayer(int prize) {
    takeAway(m_bonusLayer);
    setBtnEnabled(true);
    dispBonusWinLayer(prize);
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
    m_doubleUpLayer = DoubleUpLayer::create(m_rWin);
    m_doubleUpLayer->setPayHandler([this](double coins) { addCoinsWinDoubleUpGame(coins); });
    m_doubleUpLayer->setCloseHandler([this] { removeDoubleUpLayer(); });
    m_doubleUpLayer->showOn(this, kPopupZ);
    m_flags.modalPopupShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeDoubleUpLayer() {
    takeAway(m_doubleUpLayer);
    m_flags.modalPopupShown = false;
    setBtnEnabled(true);
}
