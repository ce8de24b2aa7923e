// BaseStage: autoplay. The AUTO button and its panel, the standing order (slotmath::Autoplay)
// and the per-frame step that asks for the next spin once the machine is idle with nothing in
// front. Autoplay presses nothing but the spin: it never opens the double-up, and whatever
// needs the player (a pop-up of the kinds in stopAutoplayFor, home, the background) stops it.

#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "stage/AutoplayLayer.h"
#include "stage/BaseStage.h"

using slotmath::AutoplayStop;

void BaseStage::onAuto(engine::Ref* /*sender*/) {
    if (m_autoplay.running()) {
        stopAutoplay(AutoplayStop::Player);
        return;
    }
    if (isContinueProcess()) {
        dispAutoplayLayer();
    }
}

void BaseStage::dispAutoplayLayer() {
    if (m_popups.isShown(PopupKind::Autoplay)) {
        return;
    }
    AutoplayLayer* panel = AutoplayLayer::create();
    if (panel == nullptr) {
        return;
    }
    // The panel is closed before the order starts, since stepAutoplay asks for no spin while a
    // pop-up is up.
    panel->setStartHandler([this](const AutoplayLayer::Choice& choice) {
        removeAutoplayLayer();
        startAutoplay(choice.spins, choice.winLimit, choice.lossLimit);
    });
    m_popups.showOwn(PopupKind::Autoplay, panel);
}

void BaseStage::removeAutoplayLayer() {
    closePopup(PopupKind::Autoplay);
}

bool BaseStage::startAutoplay(int spins, int winLimit, int lossLimit) {
    if (!m_autoplay.start(spins, winLimit, lossLimit, m_stake.totalBet(), g_rMyBalance)) {
        engine::logWarning("BaseStage: autoplay of %i spins, win limit %i, loss limit %i refused",
                           spins, winLimit, lossLimit);
        return false;
    }
    engine::log("BaseStage: autoplay of %i spins, win limit %i, loss limit %i", spins, winLimit,
                lossLimit);
    // With idle time and pause both zero, the first spin needs no wait: stepAutoplay asks for it
    // on its first pass with the stage idle and no pop-up up.
    m_fAutoplaySpinOut = false;
    m_rAutoplayIdle = 0.0f;
    m_rAutoplayPause = 0.0f;
    showAutoplayButton();
    return true;
}

// Ends the order but leaves a spin under way alone. Does nothing when autoplay is not running, so
// callers need not check first, and a second stop cannot replace the first reason.
void BaseStage::stopAutoplay(AutoplayStop reason) {
    if (!m_autoplay.running()) {
        return;
    }
    m_autoplay.stop(reason);
    engine::log("BaseStage: autoplay stopped: %s", slotmath::autoplayStopName(reason));
    showAutoplayButton();
}

void BaseStage::stopAutoplayFor(PopupKind kind) {
    switch (kind) {
        case PopupKind::FreeSpinsWon:
            stopAutoplay(AutoplayStop::FreeSpins);
            return;
        case PopupKind::BonusWheel:
            stopAutoplay(AutoplayStop::BonusWheel);
            return;
        case PopupKind::NoMoney:
            stopAutoplay(AutoplayStop::NoMoney);
            return;
        case PopupKind::NoBoosters:
            stopAutoplay(AutoplayStop::NoBooster);
            return;
        case PopupKind::LevelUp:
            stopAutoplay(AutoplayStop::LevelUp);
            return;
        case PopupKind::RatePrompt:
            stopAutoplay(AutoplayStop::RatePrompt);
            return;
        case PopupKind::DoubleUp:
            stopAutoplay(AutoplayStop::Player);  // only the player opens it
            return;
        case PopupKind::Paytable:
        case PopupKind::CoinStore:
        case PopupKind::BoosterStore:
        case PopupKind::Settings:
            stopAutoplay(AutoplayStop::Menu);
            return;
        default:
            // Autoplay stays on here, and stepAutoplay holds the next spin until the pop-up is
            // gone.
            return;  // the round's own pop-ups (big win, boosters won ...) are waited for
    }
}

void BaseStage::stepAutoplay(float dt) {
    if (!m_autoplay.running()) {
        m_fAutoplaySpinOut = false;
        return;
    }
    // A busy round or a pop-up restarts the idle count, so the pause is measured in full after the
    // last of them ends.
    if (!isContinueProcess() || m_popups.anyShown()) {
        m_rAutoplayIdle = 0.0f;
        return;
    }
    // The spin asked for earlier is settled once, on the first pass with the round idle and no
    // pop-up up, so m_rWin and the balance are read after the features it owed.
    if (m_fAutoplaySpinOut) {
        m_fAutoplaySpinOut = false;
        m_autoplay.spinSettled(m_rWin, g_rMyBalance);
        m_rAutoplayIdle = 0.0f;
        m_rAutoplayPause = m_rWin > 0.0f ? kAutoplayPauseAfterWin : kAutoplayPauseAfterLoss;
        // spinSettled can end the order itself, without passing through stopAutoplay, so the log
        // line and the button are handled here.
        if (!m_autoplay.running()) {
            engine::log("BaseStage: autoplay stopped: %s",
                        slotmath::autoplayStopName(m_autoplay.lastStop()));
            showAutoplayButton();
            return;
        }
    } else {
        m_rAutoplayIdle += dt;
    }
    // The 1e-4 absorbs rounding in the summed frame times. With a pause of 1 s and frames of 0.25
    // s, the spin comes on the fourth frame after settling. takeSpin is reached only when the
    // pause is over, so no spin is taken early.
    if (m_rAutoplayIdle + 1e-4f < m_rAutoplayPause || !m_autoplay.takeSpin()) {
        return;
    }
    m_fAutoplaySpinOut = true;
    onSpin(0.0f);
    // onSpin returns nothing, so the machine's phase tells whether the spin began. If it did not,
    // autoplay ends, and the next pass clears the flag without settling a spin that never ran.
    if (!isSpinning()) {
        stopAutoplay(AutoplayStop::Refused);
    }
    showAutoplayButton();
}

// The HUD is handed the state here, so code that starts or stops the order or takes a spin from it
// has to call this afterwards.
void BaseStage::showAutoplayButton() {
    m_hud.showAutoplay(m_autoplay.running(), m_autoplay.remaining());
}
