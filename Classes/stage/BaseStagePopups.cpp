// BaseStage: the pop-ups of a round, in pairs. A disp... operation shows its pop-up and sets
// its flag (slotmath::RoundFlags), a remove... operation (the pop-up's close, or the stage
// itself) clears it and continues the round. Showing one disables the stage's buttons
// (setBtnEnabled(false)), and the pop-ups that use it show the modal shade; removing it undoes
// both. A request for a pop-up that is already up is ignored. The big win, the bonus wheel and
// the double-up game have their pairs in BaseStageBonusGames.cpp.
//
// Each pop-up's own screen is added where its operation says "the pop-up itself"; until it is,
// the operation logs its name and the flags run the round exactly as they will with it.

#include "data/CoinLedger.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "math/Features.h"
#include "math/Levels.h"
#include "sound/SoundManager.h"
#include "stage/BaseStage.h"

namespace {
constexpr float kDelaySeconds = 0.04f;
constexpr const char* kBonusDelayKey = "onBonusDelay";
constexpr const char* kLevelDelayKey = "onLevelDelay";

SoundManager* sound() {
    return SoundManager::sharedSoundManager();
}
}  // namespace

// ---- free spins won ----

void BaseStage::dispFreeSpinWonLayer(int scatters) {
    if (m_flags.freeSpinsPopupShown) {
        return;
    }
    setMaskVisible(true);
    sound()->playEffect("wonfreespins.mp3");
    if (!m_flags.freeSpinMode) {
        m_nFreeSpinScatters = scatters < slotmath::kReelCount ? scatters : slotmath::kReelCount;
    }
    // The pop-up itself shows slotmath::freeSpinsAwarded(scatters).
    engine::log("dispFreeSpinWonLayer: %d", slotmath::freeSpinsAwarded(scatters));
    m_flags.freeSpinsPending = false;
    m_flags.freeSpinsPopupShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeFreeSpinWonLayer() {
    setMaskVisible(false);
    setBtnEnabled(true);
    m_flags.freeSpinsWon = false;
    processFreeWonSpin();
}

// ---- remaining free spins ----

void BaseStage::dispRemainFreeSpinLayer() {
    // The pop-up itself shows m_nFreeSpinsRemaining, refreshed at every call.
    if (m_flags.remainingSpinsPopupShown) {
        return;
    }
    engine::log("dispRemainFreeSpinLayer: %d", m_nFreeSpinsRemaining);
    m_flags.remainingSpinsPopupShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeRemainFreeSpinLayer() {
    m_flags.remainingSpinsPopupShown = false;
}

// ---- the bonus wheel's total ----

void BaseStage::dispBonusWinLayer(int prize) {
    sound()->playEffect("totalbonuswin.mp3");
    m_nBonusAmount = prize;
    m_rWin = static_cast<float>(slotmath::bonusWheelPay(prize, m_rLineBet, m_nBonusCount));
    // The pop-up itself shows m_rWin.
    engine::log("dispBonusWinLayer: %.0f", static_cast<double>(m_rWin));
    setBtnEnabled(false);
}

void BaseStage::removeBonusWinLayer() {
    setBtnEnabled(true);
    if (m_nBonusAmount != 0) {
        m_rWin =
            static_cast<float>(slotmath::bonusWheelPay(m_nBonusAmount, m_rLineBet, m_nBonusCount));
        m_flags.bonusPaid = true;
        m_flags.bonusWon = false;
        addToBalanceAndSave(static_cast<double>(m_rWin), CoinChange::FeaturePayment);
        scheduleOnce([this](float dt) { onBonusDelay(dt); }, kDelaySeconds, kBonusDelayKey);
        return;
    }
    m_flags.bonusGameShown = false;
    if (!m_flags.boosterWon && !m_flags.bonusWon && m_flags.freeSpinsWon) {
        processFreeWonSpin();
    }
}

// ---- boosters won ----

void BaseStage::dispBoosterWonLayer(int boosters) {
    const int granted = slotmath::boostersAwarded(boosters);
    if (m_flags.bigWinShown || m_flags.boosterPopupShown || granted == 0) {
        return;
    }
    setMaskVisible(true);
    sound()->playEffect("wonfreespins.mp3");
    m_nBoostersWon = granted;
    // The pop-up itself shows m_nBoostersWon.
    engine::log("dispBoosterWonLayer: %d", m_nBoostersWon);
    m_flags.boosterPopupShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeBoostetrWonLayer() {
    setMaskVisible(false);
    m_flags.boosterPopupShown = false;
    m_flags.boosterWon = false;
    setBtnEnabled(true);
    addToBoosterAndSave(m_nBoostersWon, CoinChange::Win);
    dispBoosterLabel();
    processlevelComplete();
}

// ---- no money, no boosters ----

void BaseStage::dispNoMoneyLayer() {
    if (m_flags.modalPopupShown) {
        return;
    }
    engine::log("dispNoMoneyLayer");
    m_flags.modalPopupShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeNoMoneyLaer() {
    m_flags.modalPopupShown = false;
    setBtnEnabled(true);
}

void BaseStage::dispNoBooseterLayer() {
    if (m_flags.noBoosterPopupShown) {
        return;
    }
    engine::log("dispNoBooseterLayer");
    m_flags.noBoosterPopupShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeNoBoosterLayer() {
    m_flags.noBoosterPopupShown = false;
    setBtnEnabled(true);
}

// ---- rate prompt ----

void BaseStage::dispLimitRateLayer() {
    if (m_flags.modalPopupShown) {
        return;
    }
    if (m_dimSprite != nullptr) {
        m_dimSprite->setVisible(true);
    }
    engine::UserDefault::getInstance()->setBoolForKey("isShowedLimitRate", true);
    engine::log("dispLimitRateLayer");
    m_flags.modalPopupShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeLimitRateLayer() {
    if (m_dimSprite != nullptr) {
        m_dimSprite->setVisible(false);
    }
    m_flags.modalPopupShown = false;
    setBtnEnabled(true);
}

// ---- level-up ----

void BaseStage::dispLevelComplete() {
    if (m_flags.levelUpShown) {
        return;
    }
    setMaskVisible(true);
    // The pop-up itself shows the gift, the new maximum line bet ("%.1f", or nothing when it
    // did not rise) and the new level.
    engine::log("dispLevelComplete: level %d, gift %d, max bet %.1f%s", g_nLevel,
                slotmath::levelCompleteBonus(g_nLevel),
                static_cast<double>(slotmath::nBetArray[static_cast<size_t>(m_nMaxBetIdx)]),
                m_nMaxBetIdx > m_nPrevMaxBetIdx ? "" : " (unchanged)");
    m_flags.levelUpShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeLevelComplete() {
    setMaskVisible(false);
    setBtnEnabled(true);
    m_flags.levelUpShown = false;
    m_flags.levelReached = false;
    addToBalanceAndSave(slotmath::levelCompleteBonus(g_nLevel), CoinChange::LevelGift);
    scheduleOnce([this](float dt) { onLevelDelay(dt); }, kDelaySeconds, kLevelDelayKey);
}
