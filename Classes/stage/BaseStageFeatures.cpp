// BaseStage: the result pop-ups of a round (free spins won, free spins left, the bonus total,
// boosters won, level up), the prompts of a spin that cannot be paid and the rate prompt. Each
// disp... operation shows its pop-up over the stage (scale 0.7 to 1.0 over 0.15 s, z-order 15;
// 9 for the free spins left, 16 for the level-up) and sets its flag (slotmath::RoundFlags);
// the pop-up's close runs the matching remove... operation, which takes it away, clears the
// flag, pays or grants what it announced and carries the round on. A request for a pop-up that
// is already up is ignored; a remove... for a pop-up that is not up does nothing, so a close
// that arrives twice cannot pay or start anything twice.
//
// Every removal that can free the round schedules resumeRound(): the next free spin starts as
// soon as slotmath::mayTakeNextFreeSpin allows, so no flag of the idle test is left set with
// nothing pending that clears it.

#include <cstdio>

#include "bonus/BonusWinLayer.h"
#include "bonus/BoosterWonLayer.h"
#include "bonus/FreeSpinWonLayer.h"
#include "bonus/LevelComplete.h"
#include "bonus/RemaininFreeSpinLayer.h"
#include "data/AppSettings.h"
#include "data/CoinLedger.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "host/GameUtils.h"
#include "lobby/LimitRateLayer.h"
#include "lobby/NoBoosterLayer.h"
#include "lobby/NoMoneyLayer.h"
#include "math/Features.h"
#include "math/Levels.h"
#include "sound/SoundManager.h"
#include "stage/BaseStage.h"

namespace {
constexpr int kPopupZ = 15;
constexpr int kRemainingSpinsZ = 9;
constexpr int kLevelCompleteZ = 16;
constexpr float kDelaySeconds = 0.04f;
constexpr const char* kBonusDelayKey = "onBonusDelay";
constexpr const char* kLevelDelayKey = "onLevelDelay";
constexpr const char* kResumeKey = "resumeRound";

SoundManager* sound() {
    return SoundManager::sharedSoundManager();
}

// Takes a pop-up off the stage and forgets it.
template <class Layer>
void takeAway(Layer*& popup) {
    if (popup != nullptr) {
        popup->removeFromParent();
        popup = nullptr;
    }
}
}  // namespace

void BaseStage::resumeRound() {
    scheduleOnce([this](float /*dt*/) { takeNextFreeSpin(); }, kDelaySeconds, kResumeKey);
}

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
    FreeSpinWonLayer* popup = FreeSpinWonLayer::create();
    popup->setLabel(slotmath::freeSpinsAwarded(scatters));
    popup->setCloseHandler([this] { removeFreeSpinWonLayer(); });
    popup->showOn(this, kPopupZ);
    m_freeSpinWonLayer = popup;
    m_flags.freeSpinsPending = false;
    m_flags.freeSpinsPopupShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeFreeSpinWonLayer() {
    if (!m_flags.freeSpinsPopupShown) {
        return;
    }
    takeAway(m_freeSpinWonLayer);
    setMaskVisible(false);
    setBtnEnabled(true);
    m_flags.freeSpinsWon = false;
    processFreeWonSpin();
}

// ---- free spins left ----

void BaseStage::dispRemainFreeSpinLayer() {
    if (m_flags.remainingSpinsPopupShown) {
        if (m_remainFreeSpinLayer != nullptr) {
            m_remainFreeSpinLayer->setRemainSpinNum(m_nFreeSpinsRemaining);
        }
        return;
    }
    RemaininFreeSpinLayer* popup = RemaininFreeSpinLayer::create();
    popup->setRemainSpinNum(m_nFreeSpinsRemaining);
    popup->showOn(this, kRemainingSpinsZ);
    m_remainFreeSpinLayer = popup;
    m_flags.remainingSpinsPopupShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeRemainFreeSpinLayer() {
    takeAway(m_remainFreeSpinLayer);
    m_flags.remainingSpinsPopupShown = false;
}

// ---- the bonus total ----

void BaseStage::dispBonusWinLayer(int prize) {
    if (m_bonusWinLayer != nullptr) {
        return;
    }
    sound()->playEffect("totalbonuswin.mp3");
    m_nBonusAmount = prize;
    m_rWin = static_cast<float>(slotmath::bonusWheelPay(prize, m_rLineBet, m_nBonusCount));
    BonusWinLayer* popup = BonusWinLayer::create();
    popup->setLabel(m_rWin);
    popup->setCloseHandler([this] { removeBonusWinLayer(); });
    popup->showOn(this, kPopupZ);
    m_bonusWinLayer = popup;
    setBtnEnabled(false);
}

void BaseStage::removeBonusWinLayer() {
    if (m_bonusWinLayer == nullptr) {
        return;
    }
    takeAway(m_bonusWinLayer);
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
    m_flags.bonusWon = false;
    resumeRound();
}

// ---- boosters won ----

void BaseStage::dispBoosterWonLayer(int boosters) {
    const int granted = slotmath::boostersAwarded(boosters);
    if (m_flags.bigWinShown || m_boosterWonLayer != nullptr || granted == 0) {
        return;
    }
    setMaskVisible(true);
    sound()->playEffect("wonfreespins.mp3");
    m_nBoostersWon = granted;
    BoosterWonLayer* popup = BoosterWonLayer::create();
    popup->setLabel(granted);
    popup->setCloseHandler([this] { removeBoostetrWonLayer(); });
    popup->setSettingHandler([this] {
        removeBoostetrWonLayer();
        showSetting();
    });
    popup->showOn(this, kPopupZ);
    m_boosterWonLayer = popup;
    m_flags.boosterPopupShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeBoostetrWonLayer() {
    if (m_boosterWonLayer == nullptr) {
        return;
    }
    takeAway(m_boosterWonLayer);
    setMaskVisible(false);
    m_flags.boosterPopupShown = false;
    m_flags.boosterWon = false;
    setBtnEnabled(true);
    addToBoosterAndSave(m_nBoostersWon, CoinChange::Win);
    dispBoosterLabel();
    processlevelComplete();
    resumeRound();
}

// ---- a spin that cannot be paid ----

void BaseStage::dispNoMoneyLayer() {
    if (m_flags.modalPopupShown) {
        return;
    }
    NoMoneyLayer* popup = NoMoneyLayer::create();
    popup->setCloseHandler([this] { removeNoMoneyLaer(); });
    popup->setBuyHandler([this] {
        removeNoMoneyLaer();
        dispCoinStoreLayer();
    });
    popup->showOn(this, kPopupZ);
    m_noMoneyLayer = popup;
    m_flags.modalPopupShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeNoMoneyLaer() {
    if (m_noMoneyLayer == nullptr) {
        return;
    }
    takeAway(m_noMoneyLayer);
    m_flags.modalPopupShown = false;
    setBtnEnabled(true);
}

void BaseStage::dispNoBooseterLayer() {
    if (m_flags.noBoosterPopupShown) {
        return;
    }
    NoBoosterLayer* popup = NoBoosterLayer::create();
    popup->setCloseHandler([this] { removeNoBoosterLayer(); });
    popup->setBuyHandler([this] {
        removeNoBoosterLayer();
        dispBoosterStoreLayer();
    });
    popup->showOn(this, kPopupZ);
    m_noBoosterLayer = popup;
    m_flags.noBoosterPopupShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeNoBoosterLayer() {
    if (m_noBoosterLayer == nullptr) {
        return;
    }
    takeAway(m_noBoosterLayer);
    m_flags.noBoosterPopupShown = false;
    setBtnEnabled(true);
}

// ---- rate prompt ----

void BaseStage::dispLimitRateLayer() {
    if (m_flags.modalPopupShown) {
        return;
    }
    if (m_limitRateLayer == nullptr) {  // made once per visit, kept hidden between showings
        m_limitRateLayer = LimitRateLayer::create();
        m_limitRateLayer->setVisible(false);
        m_limitRateLayer->setCloseHandler([this] { removeLimitRateLayer(); });
        m_limitRateLayer->setGrantHandler([this](int coins) {
            m_coinGrantKind = CoinChange::RateGrant;  // the host listener's grant is the gift
            GameUtils::getInstance()->onCoinBunus(coins);
            m_coinGrantKind = CoinChange::HostGrant;
        });
        addChild(m_limitRateLayer, kPopupZ);
    }
    if (m_dimSprite != nullptr) {
        m_dimSprite->setVisible(true);
    }
    m_limitRateLayer->popIn(LimitRateLayer::kShowFrom, LimitRateLayer::kShowTo);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(LimitRateLayer::kShowedKey, true);
    store->flush();
    m_flags.modalPopupShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeLimitRateLayer() {
    if (m_limitRateLayer == nullptr || !m_limitRateLayer->isVisible()) {
        return;
    }
    m_limitRateLayer->setVisible(false);
    if (m_dimSprite != nullptr) {
        m_dimSprite->setVisible(false);
    }
    m_flags.modalPopupShown = false;
    setBtnEnabled(true);
    resumeRound();
}

// ---- level-up ----

void BaseStage::dispLevelComplete() {
    if (m_flags.levelUpShown) {
        return;
    }
    setMaskVisible(true);
    LevelComplete* popup = LevelComplete::create();
    popup->setGiftString(std::to_string(slotmath::levelCompleteBonus(g_nLevel)));
    char maxBet[32] = "";
    if (m_nMaxBetIdx > m_nPrevMaxBetIdx) {
        std::snprintf(maxBet, sizeof maxBet, "%.1f",
                      static_cast<double>(slotmath::nBetArray[static_cast<size_t>(m_nMaxBetIdx)]));
    }
    popup->setMaxBetString(maxBet);
    popup->setLevelString(g_nLevel);
    popup->setCloseHandler([this] { removeLevelComplete(); });
    popup->showOn(this, kLevelCompleteZ);
    m_levelComplete = popup;
    m_flags.levelUpShown = true;
    setBtnEnabled(false);
}

void BaseStage::removeLevelComplete() {
    if (m_levelComplete == nullptr) {
        return;
    }
    takeAway(m_levelComplete);
    setMaskVisible(false);
    setBtnEnabled(true);
    m_flags.levelUpShown = false;
    m_flags.levelReached = false;
    AppSettings::keepOwedLevelGift(0.0);  // settled in the payment's own save
    addToBalanceAndSave(slotmath::levelCompleteBonus(g_nLevel), CoinChange::LevelGift);
    scheduleOnce([this](float dt) { onLevelDelay(dt); }, kDelaySeconds, kLevelDelayKey);
}
