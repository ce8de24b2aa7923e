#pragma once
// AutoplayDriver: the player's standing order of spins (slotmath::Autoplay) carried out on a
// machine. It presses nothing but the spin, through a narrow interface (Hooks): once the
// machine is ready (idle, nothing in front), the spin it asked for is settled with its win and
// the balance, and after a pause (a win shows a while, a spin without one hardly waits) the
// next spin is asked. It never opens the double-up; whatever needs the player stops it.
//
// Contract:
// - start() begins the order (slotmath::Autoplay::start; false, with a log line, for a choice
//   the panel does not offer) at the total bet and balance of that moment.
// - step(dt), every frame: nothing while it does not run; while the machine is not ready the
//   idle time starts again; once ready, a spin asked before is settled first (which may end
//   the order: a limit, the last spin); then, after the pause, one spin is taken and asked;
//   a spin that does not start (the machine refused it) stops the order as Refused.
// - stop(reason) ends it (the spin under way plays out); stopFor(kind) stops it for a pop-up
//   that needs the player and leaves it running for the round's own pop-ups.
// - Every change of running or of the spins left is shown through the hooks' show.

#include <functional>

#include "math/Autoplay.h"
#include "stage/PopupHost.h"

class AutoplayDriver {
  public:
    struct Hooks {
        std::function<bool()> ready;  // the machine is idle with no pop-up up
        std::function<bool()> spin;   // asks a spin as the spin button does; true: it turns
        std::function<double()> win;  // the win of the spin just played
        std::function<double()> balance;
        std::function<double()> totalBet;     // what a spin stakes now
        std::function<void(bool, int)> show;  // running, spins left (the AUTO button)
    };
    // The pause after a spin coming to rest (the machine ready again) before the next.
    static constexpr float kPauseAfterWin = 1.0f;
    static constexpr float kPauseAfterLoss = 0.25f;

    explicit AutoplayDriver(Hooks hooks);

    bool start(int spins, int winLimit, int lossLimit);
    void stop(slotmath::AutoplayStop reason);
    void stopFor(PopupKind kind);
    void step(float dt);

    bool running() const { return m_autoplay.running(); }
    const slotmath::Autoplay& order() const { return m_autoplay; }

  private:
    void show();

    Hooks m_hooks;
    slotmath::Autoplay m_autoplay;
    bool m_spinOut = false;  // a spin autoplay asked for is not settled yet
    float m_idle = 0.0f;     // seconds the machine has been ready since that spin
    float m_pause = 0.0f;    // the pause that spin asks for before the next
};
