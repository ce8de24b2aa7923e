#pragma once
// StagePopups: the pop-ups a machine shows over itself, every kind in one place. Each kind is
// defined once: its placement in the pop-up host and the round machine's pop-up it is (none
// for the free spins left, which the round updates and takes away itself). show() makes the
// pop-up the round asks for, fills it in from the round's intent and the stage's values, plays
// its sound and presents it. Every answer of the player goes back to the owner as a round
// event: a close with its choice (close(), which each close button runs), the wheel's prize,
// the double-up's result. So a pop-up closed twice, or one the round does not await, starts
// nothing; a round pop-up that cannot be shown is answered as closed at once, and the round
// never waits for a close that cannot come.

#include <functional>

#include "math/RoundMachine.h"
#include "stage/AutoplayLayer.h"
#include "stage/PopupHost.h"

namespace engine {
class Node;
}  // namespace engine

class StagePopups {
  public:
    struct Hooks {
        std::function<void(const slotmath::RoundEvent&)> answer;  // to the round
        std::function<void(bool)> setButtonsEnabled;
        std::function<void(PopupHost::Shade, bool)> setShade;
        std::function<void(PopupKind)> shown;  // every pop-up put up (optional)
        // Holds the wheel or the free-spins pop-up until the win display has shown its win
        // (showHeld then); false: it shows now (optional).
        std::function<bool(slotmath::Popup)> hold;
    };
    // What the pop-ups show of the stage.
    struct Values {
        float win = 0.0f;   // the win label's amount: the big win's count, the double-up's stake
        int level = 1;      // the level-up's level and gift
        int maxBetIdx = 0;  // the level-up's maximum bet, shown when above the previous one
        int prevMaxBetIdx = 0;
        int freeSpinsWon = 0;  // the spin's free spins won, retriggers included
    };

    StagePopups(engine::Node& owner, Hooks hooks);

    // Shows the pop-up of a ShowPopup intent, or holds it (Hooks::hold).
    void show(const slotmath::RoundIntent& intent, const Values& values);
    // Shows the pop-up held until now.
    void showHeld(slotmath::Popup popup, const Values& values);
    // The free spins left: shown, or its count updated; and taken away.
    void showRemainingSpins(int remaining);
    void removeRemainingSpins();
    // After the last free spin: what the free-spins round paid (FreeSpinsTotalLayer). It
    // only announces: the round does not wait for it; its close gives the buttons back.
    void showFreeSpinsTotal(double total);
    // Takes the pop-up of kind away as its close button does and tells the round, with the
    // player's choice; nothing when it is not up.
    void close(PopupKind kind, slotmath::Choice choice = slotmath::Choice::Close);

    // The autoplay panel, which the round knows nothing of: its START takes the panel away
    // and hands start the player's choice. Nothing when it is up already.
    void showAutoplayPanel(AutoplayLayer::StartHandler start);

    bool isShown(PopupKind kind) const { return m_host.isShown(kind); }
    bool anyShown() const { return m_host.anyShown(); }
    template <class T>
    T* get(PopupKind kind) const {
        return m_host.get<T>(kind);
    }
    // The host's coin grant under way is the rate prompt's gift.
    bool rateGiftPending() const { return m_rateGiftPending; }

  private:
    void define();
    void present(PopupKind kind, engine::Node* popup);
    void showNow(const slotmath::RoundIntent& intent, const Values& values);
    void showWheel();
    void showRatePrompt();

    Hooks m_hooks;
    PopupHost m_host;
    bool m_rateGiftPending = false;
};
