#pragma once
// PopupHost: the pop-ups a screen puts up over itself, one of each kind at a time, shown and
// taken away by one mechanism. Each kind is defined once with its placement (z-order, how it
// arrives, the shade that comes with it, whether its removal gives the screen's buttons back)
// and its closing operation; the owner creates a pop-up, fills it in and hands it to show(),
// and its closing operation calls remove().
//
// show() holds the pop-up, turns its shade on, adds it to the owner at its z-order the way the
// kind arrives, installs the closing operation as the pop-up's close handler and disables the
// owner's buttons. remove() takes it off the owner (a kept kind is only hidden, to be shown
// again), turns its shade off and gives the buttons back; it returns false, and does nothing,
// when the kind is not up, so a close that arrives twice carries nothing on twice. The host
// holds a reference to every pop-up it shows; remove() lets it go (a pop-up's handler may
// remove, and so release, the pop-up that runs it).

#include <array>
#include <functional>

#include "engine/base/RefPtr.h"

namespace engine {
class Node;
}  // namespace engine

enum class PopupKind : int {
    BigWin,
    FreeSpinsWon,
    FreeSpinsLeft,
    BonusWheel,
    BonusTotal,
    BoostersWon,
    DoubleUp,
    NoMoney,
    NoBoosters,
    RatePrompt,
    LevelUp,
    Paytable,
    CoinStore,
    BoosterStore,
    Settings,
    Autoplay,
};
inline constexpr int kPopupKindCount = 16;

class PopupHost {
  public:
    // How a pop-up arrives.
    enum class Entrance {
        Grow,       // a PopupLayer, added and grown from `from` to `to` over 0.15 s (showOn)
        SlideDown,  // a PopupLayer, added at (0, 301) and slid to (0, 0) over 0.2 s (slideInOn)
        Drop,       // added at (0, screen height) and moved to (0, 0) over 0.2 s
        Scale,      // added at scale 0.7 and grown to 1.0 over 0.15 s
        Kept,       // a PopupLayer added once, kept hidden between showings, grown as Grow
    };
    // The shade shown with a pop-up.
    enum class Shade { None, Mask, Dim };
    struct Placement {
        int z = 0;
        Entrance entrance = Entrance::Grow;
        Shade shade = Shade::None;
        bool givesButtonsBack = true;  // remove() enables the owner's buttons
        float from = 0.7f;             // Grow and Kept: the scale it grows from, and to
        float to = 1.0f;
    };
    struct Hooks {
        std::function<void(bool)> setButtonsEnabled;
        std::function<void(Shade, bool)> setShade;
        std::function<void(PopupKind)> shown;  // after show() has put a pop-up up (optional)
    };

    PopupHost(engine::Node& owner, Hooks hooks);

    // Defines kind: where it goes and what its close handler runs (none when empty).
    void define(PopupKind kind, const Placement& placement, std::function<void()> close);

    // Shows popup as kind (see above). False, with a log line, when the kind is up already or
    // popup is null; a Kept kind shown before is shown again and popup must be that one.
    bool show(PopupKind kind, engine::Node* popup);
    // Takes kind away (see above); false when it is not up.
    bool remove(PopupKind kind);

    bool isShown(PopupKind kind) const { return slot(kind).shown; }
    // Whether a pop-up of any kind is up.
    bool anyShown() const;
    // The pop-up of kind while it is up (a kept one also while hidden); nullptr otherwise.
    engine::Node* get(PopupKind kind) const { return slot(kind).popup.get(); }
    template <class T>
    T* get(PopupKind kind) const {
        return static_cast<T*>(get(kind));
    }

  private:
    struct Slot {
        Placement placement;
        std::function<void()> close;
        engine::RefPtr<engine::Node> popup;
        bool shown = false;
    };
    Slot& slot(PopupKind kind) { return m_slots[static_cast<size_t>(kind)]; }
    const Slot& slot(PopupKind kind) const { return m_slots[static_cast<size_t>(kind)]; }
    void present(Slot& s);

    engine::Node& m_owner;
    Hooks m_hooks;
    std::array<Slot, kPopupKindCount> m_slots;
};
