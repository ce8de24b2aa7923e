#pragma once
// FreeSpinPacer: when the next free spin starts once the round machine awaits it. The machine
// decides that one is owed; the pacer only keeps the stage's rhythm: after the win display's
// phase on a stop with wins (the win presenter starts it), after a pause of 2 s on a stop
// without wins and after the advert ("onDelayNonMatch" on the owner node), and at once after a
// pop-up's close ("resumeRound", 0.04 s). Whenever its moment comes the spin is asked only if
// it is still due and nothing holds it (no pop-up over the round, no advert showing), so a
// moment that finds the round busy starts nothing: the round's next answer asks again.

#include <functional>

namespace engine {
class Node;
}  // namespace engine

class WinPresenter;

class FreeSpinPacer {
  public:
    // How the awaited free spin follows the event that owed it.
    enum class Cue { WinDisplay, Pause, Soon };
    struct Hooks {
        std::function<bool()> due;   // the machine awaits a free spin and nothing holds it
        std::function<void()> spin;  // asks the machine for it (processSpin)
    };

    FreeSpinPacer(engine::Node& owner, WinPresenter& presenter, Hooks hooks);

    // The machine awaits the next free spin: it starts at the moment cue names.
    void await(Cue cue);
    // The 2-second continuation: the next free spin, if one is due by then.
    void pause();
    // The continuation's moment: it runs once.
    void onDelayNonMatch();
    // The free spin now, when one is due.
    void startIfDue();

  private:
    engine::Node& m_owner;
    WinPresenter& m_presenter;
    Hooks m_hooks;
};
