// BaseStage: the pop-ups it hosts (PopupHost, defined here once per kind), and the result
// pop-ups of a round (free spins won, free spins left, the bonus total, boosters won, level
// up), the prompts of a spin that cannot be paid and the rate prompt. Each disp... operation
// makes its pop-up and hands it to the host, which shows it over the stage (scale 0.7 to 1.0
// over 0.15 s, z-order 15; 9 for the free spins left, 16 for the level-up) and disables the
// buttons; disp... sets the pop-up's flag (slotmath::RoundFlags). The pop-up's close runs the
// matching remove... operation: the host takes it away and gives the buttons back, and
// remove... clears the flag, pays or grants what it announced and carries the round on. A
// request for a pop-up that is already up is ignored; a remove... for a pop-up that is not up
// does nothing, so a close that arrives twice cannot pay or start anything twice.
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
#include "data/OwedRounds.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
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
constexpr int kStoreZ = 9;
// Over the shade (z-order 15) it is shown with, which would otherwise dim the screen itself.
constexpr int kSettingZ = 15;
constexpr int kPaytableZ = 9;
constexpr float kDelaySeconds = 0.04f;
constexpr const char* kBonusDelayKey = "onBonusDelay";
constexpr const char* kLevelDelayKey = "onLevelDelay";
constexpr const char* kResumeKey = "resumeRound";

SoundManager* sound() {
    return SoundManager::sharedSoundManager();
}
}  // namespace

PopupHost::Hooks BaseStage::popupHooks() {
    PopupHost::Hooks hooks;
    hooks.setButtonsEnabled = [this](bool enabled) { setBtnEnabled(enabled); };
    hooks.setShade = [this](PopupHost::Shade shade, bool visible) {
        if (shade == PopupHost::Shade::Mask) {
            setMaskVisible(visible);
        } else {
            m_hud.setDimVisible(visible);
        }
    };
    return hooks;
}

void BaseStage::definePopups() {
    using Entrance = PopupHost::Entrance;
    using Shade = PopupHost::Shade;
    struct Definition {
        PopupKind kind;
        PopupHost::Placement placement;
        void (BaseStage::*close)();  // the close handler; nullptr: the pop-up's own answers
    };
    const Definition definitions[] = {
        {PopupKind::BigWin, {kPopupZ, Entrance::Grow, Shade::Mask}, &BaseStage::removeBigWinLayer},
        {PopupKind::FreeSpinsWon,
         {kPopupZ, Entrance::Grow, Shade::Mask},
         &BaseStage::removeFreeSpinWonLayer},
        // Taken away when free spins end, which gives the buttons back itself.
        {PopupKind::FreeSpinsLeft, {kRemainingSpinsZ, Entrance::Grow, Shade::None, false}, nullptr},
        {PopupKind::BonusWheel, {kPopupZ, Entrance::Grow, Shade::None}, nullptr},
        {PopupKind::BonusTotal,
         {kPopupZ, Entrance::Grow, Shade::None},
         &BaseStage::removeBonusWinLayer},
        {PopupKind::BoostersWon,
         {kPopupZ, Entrance::Grow, Shade::Mask},
         &BaseStage::removeBoostetrWonLayer},
        {PopupKind::DoubleUp,
         {kPopupZ, Entrance::Grow, Shade::None},
         &BaseStage::removeDoubleUpLayer},
        {PopupKind::NoMoney, {kPopupZ, Entrance::Grow, Shade::None}, &BaseStage::removeNoMoneyLaer},
        {PopupKind::NoBoosters,
         {kPopupZ, Entrance::Grow, Shade::None},
         &BaseStage::removeNoBoosterLayer},
        {PopupKind::RatePrompt,
         {kPopupZ, Entrance::Kept, Shade::Dim, true, LimitRateLayer::kShowFrom,
          LimitRateLayer::kShowTo},
         &BaseStage::removeLimitRateLayer},
        {PopupKind::LevelUp,
         {kLevelCompleteZ, Entrance::Grow, Shade::Mask},
         &BaseStage::removeLevelComplete},
        {PopupKind::Paytable, {kPaytableZ, Entrance::Drop, Shade::None}, nullptr},
        {PopupKind::CoinStore,
         {kStoreZ, Entrance::SlideDown, Shade::None},
         &BaseStage::removeCoinStoreLayer},
        {PopupKind::BoosterStore,
         {kStoreZ, Entrance::SlideDown, Shade::None},
         &BaseStage::removeBoosterStoreLayer},
        {PopupKind::Settings, {kSettingZ, Entrance::Scale, Shade::Mask}, nullptr},
    };
    for (const Definition& d : definitions) {
        std::function<void()> close;
        if (d.close != nullptr) {
            close = [this, f = d.close] { (this->*f)(); };
        }
        m_popups.define(d.kind, d.placement, std::move(close));
    }
}

void BaseStage::resumeRound() {
    scheduleOnce([this](float /*dt*/) { takeNextFreeSpin(); }, kDelaySeconds, kResumeKey);
}

// ---- free spins won ----

void BaseStage::dispFreeSpinWonLayer(int scatters) {
    if (m_flags.freeSpinsPopupShown) {
        return;
    }
    sound()->playEffect("wonfreespins.mp3");
    if (!m_flags.freeSpinMode) {
        m_nFreeSpinScatters = scatters < slotmath::kReelCount ? scatters : slotmath::kReelCount;
    }
    FreeSpinWonLayer* popup = FreeSpinWonLayer::create();
    popup->setLabel(slotmath::freeSpinsAwarded(scatters));
    m_popups.show(PopupKind::FreeSpinsWon, popup);
    m_flags.freeSpinsPending = false;
    m_flags.freeSpinsPopupShown = true;
}

void BaseStage::removeFreeSpinWonLayer() {
    if (!m_flags.freeSpinsPopupShown) {
        return;
    }
    m_popups.remove(PopupKind::FreeSpinsWon);
    m_flags.freeSpinsWon = false;
    processFreeWonSpin();
}

// ---- free spins left ----

void BaseStage::dispRemainFreeSpinLayer() {
    if (m_flags.remainingSpinsPopupShown) {
        if (RemaininFreeSpinLayer* shown = returnRemainFreeSpinLayer()) {
            shown->setRemainSpinNum(m_nFreeSpinsRemaining);
        }
        return;
    }
    RemaininFreeSpinLayer* popup = RemaininFreeSpinLayer::create();
    popup->setRemainSpinNum(m_nFreeSpinsRemaining);
    m_popups.show(PopupKind::FreeSpinsLeft, popup);
    m_flags.remainingSpinsPopupShown = true;
}

void BaseStage::removeRemainFreeSpinLayer() {
    m_popups.remove(PopupKind::FreeSpinsLeft);
    m_flags.remainingSpinsPopupShown = false;
}

RemaininFreeSpinLayer* BaseStage::returnRemainFreeSpinLayer() const {
    return m_popups.get<RemaininFreeSpinLayer>(PopupKind::FreeSpinsLeft);
}

NoMoneyLayer* BaseStage::returnNoMoneyLayer() const {
    return m_popups.get<NoMoneyLayer>(PopupKind::NoMoney);
}

// ---- the bonus total ----

void BaseStage::dispBonusWinLayer(int prize) {
    if (m_popups.isShown(PopupKind::BonusTotal)) {
        return;
    }
    sound()->playEffect("totalbonuswin.mp3");
    m_nBonusAmount = prize;
    m_rWin = static_cast<float>(slotmath::bonusWheelPay(prize, spinLineBet(), m_nBonusCount));
    BonusWinLayer* popup = BonusWinLayer::create();
    popup->setLabel(m_rWin);
    m_popups.show(PopupKind::BonusTotal, popup);
}

void BaseStage::removeBonusWinLayer() {
    if (!m_popups.remove(PopupKind::BonusTotal)) {
        return;
    }
    if (m_nBonusAmount != 0) {
        m_rWin = static_cast<float>(
            slotmath::bonusWheelPay(m_nBonusAmount, spinLineBet(), m_nBonusCount));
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
    if (m_flags.bigWinShown || m_popups.isShown(PopupKind::BoostersWon) || granted == 0) {
        return;
    }
    sound()->playEffect("wonfreespins.mp3");
    m_nBoostersWon = granted;
    BoosterWonLayer* popup = BoosterWonLayer::create();
    popup->setLabel(granted);
    popup->setSettingHandler([this] {
        removeBoostetrWonLayer();
        showSetting();
    });
    m_popups.show(PopupKind::BoostersWon, popup);
    m_flags.boosterPopupShown = true;
}

void BaseStage::removeBoostetrWonLayer() {
    if (!m_popups.isShown(PopupKind::BoostersWon)) {
        return;
    }
    m_flags.boosterPopupShown = false;
    m_flags.boosterWon = false;
    m_popups.remove(PopupKind::BoostersWon);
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
    popup->setBuyHandler([this] {
        removeNoMoneyLaer();
        dispCoinStoreLayer();
    });
    m_popups.show(PopupKind::NoMoney, popup);
    m_flags.modalPopupShown = true;
}

void BaseStage::removeNoMoneyLaer() {
    if (!m_popups.isShown(PopupKind::NoMoney)) {
        return;
    }
    m_flags.modalPopupShown = false;
    m_popups.remove(PopupKind::NoMoney);
}

void BaseStage::dispNoBooseterLayer() {
    if (m_flags.noBoosterPopupShown) {
        return;
    }
    NoBoosterLayer* popup = NoBoosterLayer::create();
    popup->setBuyHandler([this] {
        removeNoBoosterLayer();
        dispBoosterStoreLayer();
    });
    m_popups.show(PopupKind::NoBoosters, popup);
    m_flags.noBoosterPopupShown = true;
}

void BaseStage::removeNoBoosterLayer() {
    if (!m_popups.isShown(PopupKind::NoBoosters)) {
        return;
    }
    m_flags.noBoosterPopupShown = false;
    m_popups.remove(PopupKind::NoBoosters);
}

// ---- rate prompt ----

void BaseStage::dispLimitRateLayer() {
    if (m_flags.modalPopupShown) {
        return;
    }
    // Made once per visit, kept hidden between showings.
    LimitRateLayer* prompt = m_popups.get<LimitRateLayer>(PopupKind::RatePrompt);
    if (prompt == nullptr) {
        prompt = LimitRateLayer::create();
        prompt->setGrantHandler([this](int coins) {
            m_coinGrantKind = CoinChange::RateGrant;  // the host listener's grant is the gift
            GameUtils::getInstance()->onCoinBunus(coins);
            m_coinGrantKind = CoinChange::HostGrant;
        });
    }
    if (!m_popups.show(PopupKind::RatePrompt, prompt)) {
        return;
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(LimitRateLayer::kShowedKey, true);
    store->flush();
    m_flags.modalPopupShown = true;
}

void BaseStage::removeLimitRateLayer() {
    if (!m_popups.isShown(PopupKind::RatePrompt)) {
        return;
    }
    m_flags.modalPopupShown = false;
    m_popups.remove(PopupKind::RatePrompt);
    resumeRound();
}

// ---- level-up ----

void BaseStage::dispLevelComplete() {
    if (m_flags.levelUpShown) {
        return;
    }
    LevelComplete* popup = LevelComplete::create();
    popup->setGiftString(std::to_string(slotmath::levelCompleteBonus(g_nLevel)));
    std::string maxBet;
    if (m_nMaxBetIdx > m_nPrevMaxBetIdx) {
        maxBet = engine::formatFixed(
            static_cast<double>(slotmath::nBetArray[static_cast<size_t>(m_nMaxBetIdx)]), 1);
    }
    popup->setMaxBetString(maxBet);
    popup->setLevelString(g_nLevel);
    m_popups.show(PopupKind::LevelUp, popup);
    m_flags.levelUpShown = true;
}

void BaseStage::removeLevelComplete() {
    if (!m_popups.remove(PopupKind::LevelUp)) {
        return;
    }
    m_flags.levelUpShown = false;
    m_flags.levelReached = false;
    OwedRounds::keep(g_nGameStage, {});  // settled in the payment's own save
    addToBalanceAndSave(slotmath::levelCompleteBonus(g_nLevel), CoinChange::LevelGift);
    scheduleOnce([this](float dt) { onLevelDelay(dt); }, kDelaySeconds, kLevelDelayKey);
}
