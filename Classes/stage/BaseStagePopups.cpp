// BaseStage: the pop-ups of a round, in pairs. A disp... operation shows its pop-up and sets
// its flag (slotmath::RoundFlags), a remove... operation (the pop-up's close, or the stage
// itself) clears it and continues the round. Showing one disables the stage's buttons
// (setBtnEnabled(false)), and the pop-ups that use it show the modal shade; removing it undoes
// both. A request for a pop-up that is already up is ignored.
//
// Each pop-up's own screen is added where its operation says "the pop-up itself"; until it is,
// the operation logs its name and the flags run the round exactly as they will with it.
// The result pop-ups, the prompts and the rate prompt are in BaseStageFeatures.cpp.

#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "math/Features.h"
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
    setMaskVisible(true);
    sound()->playBigWinSound();
    // The pop-up itself shows m_rWin.
    engine::log("dispBigWinLayer: %.0f", static_cast<double>(m_rWin));
    m_flags.bigWinShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeBigWinLayer() {
    setMaskVisible(false);
    m_flags.bigWinShown = false;
    setBtnEnabled(true);
    if (m_flags.boosterWon) {
        dispBoosterWonLayer(m_nBoosterCount);
    } else {
        processlevelComplete();
    }
}

// ---- bonus wheel and its total ----

void BaseStage::dispBonusLayer() {
    if (m_flags.bonusGameShown) {
        return;
    }
    sound()->playEffect("opening_bonus_wheel.mp3");
    engine::log("dispBonusLayer");
    m_flags.bonusGameShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeBonusLayer(int prize) {
    setBtnEnabled(true);
    dispBonusWinLayer(prize);
}

// ---- double-up game ----

void BaseStage::dispDoubleUpLayer() {
    if (m_flags.modalPopupShown) {
        return;
    }
    // The game itself starts from m_rWin and pays through addCoinsWinDoubleUpGame.
    engine::log("dispDoubleUpLayer: %.0f", static_cast<double>(m_rWin));
    m_flags.modalPopupShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeDoubleUpLayer() {
    m_flags.modalPopupShown = false;
    setBtnEnabled(true);
}
