// BaseStage: the pop-ups the round asks for, shown by StagePopups. The wheel and the free
// spins won wait for the win display to reach their own win (WinPresenter::hold), so a spin's
// wins are seen first; the others show at once.

#include "data/GameGlobals.h"
#include "stage/BaseStage.h"

StagePopups::Hooks BaseStage::popupHooks() {
    StagePopups::Hooks hooks;
    hooks.answer = [this](const slotmath::RoundEvent& event) { send(event); };
    hooks.setButtonsEnabled = [this](bool enabled) { setBtnEnabled(enabled); };
    hooks.setShade = [this](PopupHost::Shade shade, bool visible) {
        m_hud.setShade(shade, visible);
    };
    hooks.shown = [this](PopupKind kind) { m_autoplay.stopFor(kind); };
    hooks.hold = [this](slotmath::Popup popup) { return m_winPresenter.hold(popup); };
    return hooks;
}

StagePopups::Values BaseStage::popupValues() const {
    return StagePopups::Values{m_rWin, g_nLevel, m_stake.maxBetIdx(), m_stake.prevMaxBetIdx(),
                               m_round->spin().freeSpinsAwarded};
}

void BaseStage::showPopup(const slotmath::RoundIntent& intent) {
    switch (intent.popup) {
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

void BaseStage::closePopup(PopupKind kind, slotmath::Choice choice) {
    m_popups.close(kind, choice);
}
