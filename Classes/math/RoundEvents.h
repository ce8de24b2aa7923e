#pragma once
// The round's events: what the stage, the simulator or a test hands the round machine
// (RoundMachine.h), and the pop-ups and phases they name. The names are those the log, the
// state report and a saved round's text use.

#include <cstdint>

namespace slotmath {

// Pop-ups and screens the round knows. Round pop-ups are shown by the machine; the others
// (overlays) are asked by the player while the round is idle, or chosen from a round pop-up.
enum class Popup : std::uint8_t {
    None,
    NoMoney,
    NoBooster,
    BigWin,
    BoostersWon,
    LevelUp,
    RatePrompt,
    BonusWheel,
    BonusWin,
    FreeSpinsWon,
    DoubleUp,
    CoinStore,
    BoosterStore,
    Settings,
    Paytable,
};
inline constexpr int kPopupCount = static_cast<int>(Popup::Paytable) + 1;
const char* popupName(Popup popup);

// A pop-up's answer when it closes: plain close, or the button that leads on.
enum class Choice : std::uint8_t { Close, Buy, Settings };

enum class RoundPhase : std::uint8_t {
    Idle,         // nothing of a spin in progress
    Spinning,     // reels turning
    Presenting,   // a round pop-up is up, awaiting its close
    Wheel,        // the bonus wheel turns, awaiting its prize
    FreeSpinDue,  // free spins remain, awaiting the continuation (and the advert's end)
};
const char* phaseName(RoundPhase phase);

enum class EventKind : std::uint8_t {
    SpinAsked,
    ReelsStopped,
    PopupAsked,
    PopupClosed,
    WheelPrize,
    DoubleUpResult,
    AdvertFinished,
    HostGrant,
    AppToBackground,
};
inline constexpr int kEventKindCount = static_cast<int>(EventKind::AppToBackground) + 1;
const char* eventName(EventKind kind);

// What the player holds when a spin is asked.
struct Wallet {
    double balance = 0.0;
    int boosters = 0;
};

struct RoundEvent {
    EventKind kind = EventKind::SpinAsked;
    Popup popup = Popup::None;  // PopupAsked, PopupClosed
    Choice choice = Choice::Close;
    Wallet wallet;          // SpinAsked
    double coins = 0.0;     // DoubleUpResult, HostGrant
    int count = 0;          // WheelPrize (the prize), HostGrant (boosters)
    bool rateGift = false;  // HostGrant: the rate prompt's gift passed through the host

    // One constructor per kind, with the fields it uses.
    static RoundEvent spinAsked(const Wallet& wallet) {
        RoundEvent e;
        e.wallet = wallet;
        return e;
    }
    static RoundEvent of(EventKind kind) {
        RoundEvent e;
        e.kind = kind;
        return e;
    }
    static RoundEvent popupAsked(Popup popup) {
        RoundEvent e = of(EventKind::PopupAsked);
        e.popup = popup;
        return e;
    }
    static RoundEvent popupClosed(Popup popup, Choice choice = Choice::Close) {
        RoundEvent e = of(EventKind::PopupClosed);
        e.popup = popup;
        e.choice = choice;
        return e;
    }
    static RoundEvent wheelPrize(int prize) {
        RoundEvent e = of(EventKind::WheelPrize);
        e.count = prize;
        return e;
    }
    static RoundEvent doubleUpResult(double coins) {
        RoundEvent e = of(EventKind::DoubleUpResult);
        e.coins = coins;
        return e;
    }
    static RoundEvent hostGrant(double coins, int boosters, bool rateGift) {
        RoundEvent e = of(EventKind::HostGrant);
        e.coins = coins;
        e.count = boosters;
        e.rateGift = rateGift;
        return e;
    }
};

}  // namespace slotmath
