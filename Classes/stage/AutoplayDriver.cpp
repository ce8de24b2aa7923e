/*
 * Runs an autoplay order on the machine, one small state step per frame. start hands the order to
 * slotmath::Autoplay, which keeps the limits and the spins left, while this class keeps the
 * timing: whether a spin is out, how long the machine has been ready and how long to wait. step
 * settles the finished spin before it considers the next one, so a limit just reached prevents
 * another spin.
 */
#include "stage/AutoplayDriver.h"

#include <utility>

#include "engine/base/Log.h"

using slotmath::AutoplayStop;

AutoplayDriver::AutoplayDriver(Hooks hooks) : m_hooks(std::move(hooks)) {}

bool AutoplayDriver::start(int spins, int winLimit, int lossLimit) {
    if (!m_autoplay.start(spins, winLimit, lossLimit, m_hooks.totalBet(), m_hooks.balance())) {
        engine::logWarning("BaseStage: autoplay of %i spins, win limit %i, loss limit %i refused",
                           spins, winLimit, lossLimit);
        return false;
    }
    engine::log("BaseStage: autoplay of %i spins, win limit %i, loss limit %i", spins, winLimit,
                lossLimit);
    // With no pause and no spin out, the first spin is asked at the first step that finds the
    // machine ready.
    m_spinOut = false;
    m_idle = 0.0f;
    m_pause = 0.0f;
    show();
    return true;
}

void AutoplayDriver::stop(AutoplayStop reason) {
    // Makes repeated stops harmless: the first reason is kept, and nothing is logged or shown
    // again.
    if (!m_autoplay.running()) {
        return;
    }
    m_autoplay.stop(reason);
    engine::log("BaseStage: autoplay stopped: %s", slotmath::autoplayStopName(reason));
    show();
}

void AutoplayDriver::stopFor(PopupKind kind) {
    switch (kind) {
        case PopupKind::FreeSpinsWon:
            return stop(AutoplayStop::FreeSpins);
        case PopupKind::BonusWheel:
            return stop(AutoplayStop::BonusWheel);
        case PopupKind::NoMoney:
            return stop(AutoplayStop::NoMoney);
        case PopupKind::NoBoosters:
            return stop(AutoplayStop::NoBooster);
        case PopupKind::LevelUp:
            return stop(AutoplayStop::LevelUp);
        case PopupKind::RatePrompt:
            return stop(AutoplayStop::RatePrompt);
        case PopupKind::DoubleUp:
            return stop(AutoplayStop::Player);  // only the player opens it
        case PopupKind::Paytable:
        case PopupKind::CoinStore:
        case PopupKind::BoosterStore:
        case PopupKind::Settings:
            return stop(AutoplayStop::Menu);
        default:
            return;  // the round's own pop-ups (big win, boosters won ...) are waited for
    }
}

void AutoplayDriver::step(float dt) {
    if (!m_autoplay.running()) {
        // An order stopped during a spin leaves this set; clearing it drops that spin unsettled.
        m_spinOut = false;
        return;
    }
    if (!m_hooks.ready()) {
        m_idle = 0.0f;
        return;
    }
    // Any ready step after a spin was asked counts as its end, so ready() has to answer false from
    // the moment the spin starts until it has come to rest.
    if (m_spinOut) {
        m_spinOut = false;
        const double win = m_hooks.win();
        m_autoplay.spinSettled(win, m_hooks.balance());
        m_idle = 0.0f;
        m_pause = win > 0.0 ? kPauseAfterWin : kPauseAfterLoss;
        if (!m_autoplay.running()) {
            engine::log("BaseStage: autoplay stopped: %s",
                        slotmath::autoplayStopName(m_autoplay.lastStop()));
            show();
            return;
        }
    } else {
        m_idle += dt;
    }
    // The small tolerance absorbs rounding in the summed frame times: 15 frames of 1/60 s may add
    // up to slightly under 0.25. takeSpin stands second so that no spin is used up while the pause
    // still runs.
    if (m_idle + 1e-4f < m_pause || !m_autoplay.takeSpin()) {
        return;
    }
    m_spinOut = true;
    if (!m_hooks.spin()) {
        stop(AutoplayStop::Refused);
    }
    show();
}

void AutoplayDriver::show() {
    m_hooks.show(m_autoplay.running(), m_autoplay.remaining());
}
