// BaseStage: every pop-up it hosts. Each kind is defined once (definePopups) with its
// placement and, for the pop-ups of the round, the pop-up of the round machine it is; its
// close button runs closePopup, which takes it away and tells the round (with the player's
// choice). The round asks for its pop-ups through showPopup: each disp... here makes its
// pop-up, fills it in and presents it; what a close pays, grants or starts is the machine's
// answer to it, carried out by BaseStageRound.cpp. So a pop-up closed twice, or one the
// round does not await, pays and starts nothing.

#include <string>

#include "bonus/BigWinLayer.h"
#include "bonus/BonusWheelLayer.h"
#include "bonus/BonusWinLayer.h"
#include "bonus/BoosterWonLayer.h"
#include "bonus/DoubleUpLayer.h"
#include "bonus/FreeSpinWonLayer.h"
#include "bonus/LevelComplete.h"
#include "bonus/RemaininFreeSpinLayer.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/io/UserDefault.h"
#include "host/GameUtils.h"
#include "lobby/BoosterStoreLayer.h"
#include "lobby/CoinStoreLayer.h"
#include "lobby/LimitRateLayer.h"
#include "lobby/NoBoosterLayer.h"
#include "lobby/NoMoneyLayer.h"
#include "lobby/SettingLayer.h"
#include "math/Levels.h"
#include "sound/SoundManager.h"
#include "stage/BaseStage.h"
#include "stage/InfoScreenLayer.h"

namespace {
constexpr int kPopupZ = 15;
constexpr int kRemainingSpinsZ = 9;
constexpr int kLevelCompleteZ = 16;
constexpr int kStoreZ = 9;
// Over the shade (z-order 15) it is shown with, which would otherwise dim the screen itself.
constexpr int kSettingZ = 15;
constexpr int kPaytableZ = 9;

using slotmath::Popup;

SoundManager* sound() {
    return SoundManager::sharedSoundManager();
}

// The round machine's pop-up a kind is (None: the free spins left, which the round updates
// and takes away itself).
Popup roundPopupOf(PopupKind kind) {
    switch (kind) {
        case PopupKind::BigWin:
            return Popup::BigWin;
        case PopupKind::FreeSpinsWon:
            return Popup::FreeSpinsWon;
        case PopupKind::FreeSpinsLeft:
            return Popup::None;
        case PopupKind::BonusWheel:
            return Popup::BonusWheel;
        case PopupKind::BonusTotal:
            return Popup::BonusWin;
        case PopupKind::BoostersWon:
            return Popup::BoostersWon;
        case PopupKind::DoubleUp:
            return Popup::DoubleUp;
        case PopupKind::NoMoney:
            return Popup::NoMoney;
        case PopupKind::NoBoosters:
            return Popup::NoBooster;
        case PopupKind::RatePrompt:
            return Popup::RatePrompt;
        case PopupKind::LevelUp:
            return Popup::LevelUp;
        case PopupKind::Paytable:
            return Popup::Paytable;
        case PopupKind::CoinStore:
            return Popup::CoinStore;
        case PopupKind::BoosterStore:
            return Popup::BoosterStore;
        case PopupKind::Settings:
            return Popup::Settings;
    }
    return Popup::None;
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
        bool closeButton;  // its close handler is closePopup; false: the pop-up's own answers
    };
    const Definition definitions[] = {
        {PopupKind::BigWin, {kPopupZ, Entrance::Grow, Shade::Mask}, true},
        {PopupKind::FreeSpinsWon, {kPopupZ, Entrance::Grow, Shade::Mask}, true},
        // Taken away when free spins end, which gives the buttons back itself.
        {PopupKind::FreeSpinsLeft, {kRemainingSpinsZ, Entrance::Grow, Shade::None, false}, false},
        {PopupKind::BonusWheel, {kPopupZ, Entrance::Grow, Shade::None}, false},
        {PopupKind::BonusTotal, {kPopupZ, Entrance::Grow, Shade::None}, true},
        {PopupKind::BoostersWon, {kPopupZ, Entrance::Grow, Shade::Mask}, true},
        {PopupKind::DoubleUp, {kPopupZ, Entrance::Grow, Shade::None}, true},
        {PopupKind::NoMoney, {kPopupZ, Entrance::Grow, Shade::None}, true},
        {PopupKind::NoBoosters, {kPopupZ, Entrance::Grow, Shade::None}, true},
        {PopupKind::RatePrompt,
         {kPopupZ, Entrance::Kept, Shade::Dim, true, LimitRateLayer::kShowFrom,
          LimitRateLayer::kShowTo},
         true},
        {PopupKind::LevelUp, {kLevelCompleteZ, Entrance::Grow, Shade::Mask}, true},
        {PopupKind::Paytable, {kPaytableZ, Entrance::Drop, Shade::None}, false},
        {PopupKind::CoinStore, {kStoreZ, Entrance::SlideDown, Shade::None}, true},
        {PopupKind::BoosterStore, {kStoreZ, Entrance::SlideDown, Shade::None}, true},
        {PopupKind::Settings, {kSettingZ, Entrance::Scale, Shade::Mask}, false},
    };
    for (const Definition& d : definitions) {
        std::function<void()> close;
        if (d.closeButton) {
            close = [this, kind = d.kind] { closePopup(kind); };
        }
        m_popups.define(d.kind, d.placement, std::move(close));
    }
}

void BaseStage::closePopup(PopupKind kind, slotmath::Choice choice) {
    if (!m_popups.remove(kind)) {
        return;
    }
    const Popup popup = roundPopupOf(kind);
    if (popup != Popup::None) {
        send(slotmath::RoundEvent::popupClosed(popup, choice));
    }
}

void BaseStage::present(PopupKind kind, engine::Node* popup) {
    if (m_popups.show(kind, popup)) {
        return;
    }
    const Popup round = roundPopupOf(kind);
    if (round != Popup::None) {
        engine::logWarning("BaseStage: the %s pop-up could not be shown; the round goes on",
                           slotmath::popupName(round));
        send(slotmath::RoundEvent::popupClosed(round));
    }
}

void BaseStage::showPopup(const slotmath::RoundIntent& intent) {
    switch (intent.popup) {
        case Popup::BigWin:
            return dispBigWinLayer();
        case Popup::BoostersWon:
            return dispBoosterWonLayer(intent.count);
        case Popup::LevelUp:
            return dispLevelComplete();
        case Popup::RatePrompt:
            logRateCheck();
            return dispLimitRateLayer();
        case Popup::BonusWheel:
        case Popup::FreeSpinsWon:
            m_heldPopup = intent.popup;
            if (!m_winPresenter.isRunning()) {
                showHeldPopup();
            }
            return;
        case Popup::BonusWin:
            return dispBonusWinLayer(intent.coins);
        case Popup::NoMoney:
            return dispNoMoneyLayer();
        case Popup::NoBooster:
            return dispNoBooseterLayer();
        case Popup::DoubleUp:
            return dispDoubleUpLayer();
        case Popup::CoinStore:
            return dispCoinStoreLayer();
        case Popup::BoosterStore:
            return dispBoosterStoreLayer();
        case Popup::Settings:
            return showSetting();
        case Popup::Paytable:
            return dispSymbolLayer();
        case Popup::None:
            return;
    }
}

void BaseStage::showHeldPopup() {
    const Popup held = m_heldPopup;
    m_heldPopup = Popup::None;
    if (held == Popup::BonusWheel) {
        dispBonusLayer();
    } else if (held == Popup::FreeSpinsWon) {
        dispFreeSpinWonLayer(m_round->spin().freeSpinsAwarded);
    }
}

// ---- the round's pop-ups ----

void BaseStage::dispBigWinLayer() {
    sound()->playBigWinSound();
    present(PopupKind::BigWin, BigWinLayer::create(m_rWin));
}

void BaseStage::dispFreeSpinWonLayer(int spins) {
    sound()->playEffect("wonfreespins.mp3");
    FreeSpinWonLayer* popup = FreeSpinWonLayer::create();
    popup->setLabel(spins);
    present(PopupKind::FreeSpinsWon, popup);
}

void BaseStage::dispRemainFreeSpinLayer(int remaining) {
    if (RemaininFreeSpinLayer* shown = returnRemainFreeSpinLayer()) {
        shown->setRemainSpinNum(remaining);
        return;
    }
    RemaininFreeSpinLayer* popup = RemaininFreeSpinLayer::create();
    popup->setRemainSpinNum(remaining);
    m_popups.show(PopupKind::FreeSpinsLeft, popup);
}

void BaseStage::dispBonusLayer() {
    sound()->playEffect("opening_bonus_wheel.mp3");
    BonusWheelLayer* wheel = BonusWheelLayer::create();
    wheel->setPrizeHandler([this](int prize) { onWheelPrize(prize); });
    present(PopupKind::BonusWheel, wheel);
}

void BaseStage::onWheelPrize(int prize) {
    if (m_popups.remove(PopupKind::BonusWheel)) {
        send(slotmath::RoundEvent::wheelPrize(prize));
    }
}

void BaseStage::dispBonusWinLayer(double pay) {
    sound()->playEffect("totalbonuswin.mp3");
    m_rWin = static_cast<float>(pay);
    BonusWinLayer* popup = BonusWinLayer::create();
    popup->setLabel(m_rWin);
    present(PopupKind::BonusTotal, popup);
}

void BaseStage::dispBoosterWonLayer(int boosters) {
    sound()->playEffect("wonfreespins.mp3");
    BoosterWonLayer* popup = BoosterWonLayer::create();
    popup->setLabel(boosters);
    popup->setSettingHandler(
        [this] { closePopup(PopupKind::BoostersWon, slotmath::Choice::Settings); });
    present(PopupKind::BoostersWon, popup);
}

void BaseStage::dispLevelComplete() {
    LevelComplete* popup = LevelComplete::create();
    popup->setGiftString(std::to_string(slotmath::levelCompleteBonus(g_nLevel)));
    std::string maxBet;
    if (m_nMaxBetIdx > m_nPrevMaxBetIdx) {
        maxBet = engine::formatFixed(
            static_cast<double>(slotmath::nBetArray[static_cast<size_t>(m_nMaxBetIdx)]), 1);
    }
    popup->setMaxBetString(maxBet);
    popup->setLevelString(g_nLevel);
    present(PopupKind::LevelUp, popup);
}

void BaseStage::dispLimitRateLayer() {
    // Made once per visit, kept hidden between showings.
    LimitRateLayer* prompt = m_popups.get<LimitRateLayer>(PopupKind::RatePrompt);
    if (prompt == nullptr) {
        prompt = LimitRateLayer::create();
        prompt->setGrantHandler([this](int coins) {
            m_rateGiftPending = true;  // the host listener's grant is the gift
            GameUtils::getInstance()->onCoinBunus(coins);
            m_rateGiftPending = false;
        });
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(LimitRateLayer::kShowedKey, true);
    store->flush();
    present(PopupKind::RatePrompt, prompt);
}

// ---- a spin that cannot be paid ----

void BaseStage::dispNoMoneyLayer() {
    NoMoneyLayer* popup = NoMoneyLayer::create();
    popup->setBuyHandler([this] { closePopup(PopupKind::NoMoney, slotmath::Choice::Buy); });
    present(PopupKind::NoMoney, popup);
}

void BaseStage::dispNoBooseterLayer() {
    NoBoosterLayer* popup = NoBoosterLayer::create();
    popup->setBuyHandler([this] { closePopup(PopupKind::NoBoosters, slotmath::Choice::Buy); });
    present(PopupKind::NoBoosters, popup);
}

// ---- what the player opens over the idle stage ----

void BaseStage::dispDoubleUpLayer() {
    DoubleUpLayer* game = DoubleUpLayer::create(m_rWin);
    game->setPayHandler([this](double coins) { addCoinsWinDoubleUpGame(coins); });
    present(PopupKind::DoubleUp, game);
}

void BaseStage::dispSymbolLayer() {
    present(PopupKind::Paytable, InfoScreenLayer::create());
}

void BaseStage::dispCoinStoreLayer() {
    g_nPageState = 3;  // the stage hosts the store
    present(PopupKind::CoinStore, CoinStoreLayer::create());
}

void BaseStage::dispBoosterStoreLayer() {
    g_nPageState = 3;
    present(PopupKind::BoosterStore, BoosterStoreLayer::create());
}

void BaseStage::showSetting() {
    present(PopupKind::Settings, SettingLayer::create());
}

// ---- the pop-ups held now ----

RemaininFreeSpinLayer* BaseStage::returnRemainFreeSpinLayer() const {
    return m_popups.get<RemaininFreeSpinLayer>(PopupKind::FreeSpinsLeft);
}

NoMoneyLayer* BaseStage::returnNoMoneyLayer() const {
    return m_popups.get<NoMoneyLayer>(PopupKind::NoMoney);
}

BonusWheelLayer* BaseStage::returnBonusLayer() const {
    return m_popups.get<BonusWheelLayer>(PopupKind::BonusWheel);
}

BigWinLayer* BaseStage::getBigWinLayer() const {
    return m_popups.get<BigWinLayer>(PopupKind::BigWin);
}

DoubleUpLayer* BaseStage::getDoubleUpLayer() const {
    return m_popups.get<DoubleUpLayer>(PopupKind::DoubleUp);
}

InfoScreenLayer* BaseStage::returnSymbolLayer() const {
    return m_popups.get<InfoScreenLayer>(PopupKind::Paytable);
}
