// BaseStage: the pop-ups the round asks for, shown by StagePopups. The wheel and the free
// spins won wait for the win display to reach their own win (onWinPhaseEnded), so a spin's
// wins are seen first; the others show at once.

#include "bonus/BigWinLayer.h"
#include "bonus/BonusWheelLayer.h"
#include "bonus/DoubleUpLayer.h"
#include "bonus/RemainFreeSpinLayer.h"
#include "data/GameGlobals.h"
#include "meta/NoMoneyLayer.h"
#include "stage/BaseStage.h"
#include "stage/InfoScreenLayer.h"

StagePopups::Hooks BaseStage::popupHooks() {
    StagePopups::Hooks hooks;
    hooks.answer = [this](const slotmath::RoundEvent& event) { send(event); };
    hooks.setButtonsEnabled = [this](bool enabled) { setBtnEnabled(enabled); };
    hooks.setShade = [this](PopupHost::Shade shade, bool visible) {
        if (shade == PopupHost::Shade::Mask) {
            setMaskVisible(visible);
        } else {
            m_hud.setDimVisible(visible);
        }
    };
    hooks.shown = [this](PopupKind kind) { stopAutoplayFor(kind); };
    return hooks;
}

StagePopups::Values BaseStage::popupValues() const {
    return StagePopups::Values{m_rWin, g_nLevel, m_stake.maxBetIdx(), m_stake.prevMaxBetIdx()};
}

void BaseStage::showPopup(const slotmath::RoundIntent& intent) {
    switch (intent.popup) {
        case slotmath::Popup::BonusWheel:
        case slotmath::Popup::FreeSpinsWon:
            m_heldPopup = intent.popup;
            if (!m_winPresenter.isRunning()) {
                showHeldPopup();
            }
            return;
        case slotmath::Popup::RatePrompt:
            logRateCheck();
            break;
        case slotmath::Popup::BonusWin:
            m_rWin = static_cast<float>(intent.coins);  // the win label's amount from now on
            break;
        default:
            break;
    }
    m_popups.show(intent, popupValues());
}

void BaseStage::showHeldPopup() {
    slotmath::RoundIntent intent;
    intent.kind = slotmath::IntentKind::ShowPopup;
    intent.popup = m_heldPopup;
    intent.count = m_round->spin().freeSpinsAwarded;
    m_heldPopup = slotmath::Popup::None;
    m_popups.show(intent, popupValues());
}

void BaseStage::closePopup(PopupKind kind, slotmath::Choice choice) {
    m_popups.close(kind, choice);
}

RemainFreeSpinLayer* BaseStage::returnRemainFreeSpinLayer() const {
    return m_popups.get<RemainFreeSpinLayer>(PopupKind::FreeSpinsLeft);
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
