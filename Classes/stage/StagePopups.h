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
    };
    // What the pop-ups show of the stage.
    struct Values {
        float win = 0.0f;   // the win label's amount: the big win's count, the double-up's stake
        int level = 1;      // the level-up's level and gift
        int maxBetIdx = 0;  // the level-up's maximum bet, shown when above the previous one
        int prevMaxBetIdx = 0;
    };

    StagePopups(engine::Node& owner, Hooks hooks);

    // Shows the pop-up of a ShowPopup intent.
    void show(const slotmath::RoundIntent& intent, const Values& values);
    // The free spins left: shown, or its count updated; and taken away.
    void showRemainingSpins(int remaining);
    void removeRemainingSpins();
    // Takes the pop-up of kind away as its close button does and tells the round, with the
    // player's choice; nothing when it is not up.
    void close(PopupKind kind, slotmath::Choice choice = slotmath::Choice::Close);

    // Presents a pop-up the stage makes itself and the round knows nothing of (the autoplay
    // panel); false when it is up already or could not be made.
    bool showOwn(PopupKind kind, engine::Node* popup) { return m_host.show(kind, popup); }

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
    void showWheel();
    void showRatePrompt();

    Hooks m_hooks;
    PopupHost m_host;
    bool m_rateGiftPending = false;
};
