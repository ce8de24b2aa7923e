#pragma once
// The round's intents: what the round machine (RoundMachine.h) answers an event with, in the
// order they are to be carried out, kept in a buffer of fixed size that costs nothing to make
// (or, for the simulator, not kept at all).

#include <array>
#include <cstddef>
#include <cstdint>

#include "math/RoundEvents.h"

namespace slotmath {

// What a coin or booster change is for (the ledger names it).
enum class Credit : std::uint8_t {
    Stake,
    Win,
    FeaturePayment,
    DoubleUp,
    LevelGift,
    HostGrant,
    RateGrant
};

enum class IntentKind : std::uint8_t {
    TakeStake,           // coins (negative), boosters (negative), experience (the new sum)
    AddExperience,       // a free spin's experience: experience (the new sum)
    SpinReels,           // the window of this spin is window(); fast: a free spin
    Pay,                 // coins, credit
    GrantBoosters,       // count, credit
    ShowPopup,           // popup; count: boosters won, free spins won or the wheel's prize
    ShowRemainingSpins,  // count: free spins left
    EndFreeSpins,        // the remaining-spins counter goes
    ShowAdvert,          // count: winning spins this visit; flag: this spin won
    LevelUp,             // count: the new level; the machine's level() has the rest
    OfferDoubleUp,       // a win outside free spins may be gambled
    WithdrawDoubleUp,    // the offer ends (a spin starts, or the double-up is taken)
    AwaitNextFreeSpin,   // a free spin is due; answer with SpinAsked when its time comes
};
const char* intentName(IntentKind kind);

// Fields a kind does not use keep their defaults.
struct RoundIntent {
    IntentKind kind = IntentKind::Pay;
    Popup popup = Popup::None;
    Credit credit = Credit::Stake;
    bool flag = false;
    int count = 0;
    double coins = 0.0;
    double experience = 0.0;
};

// The intents of one event, in the order they are to be carried out.
class RoundIntents {
  public:
    static constexpr int kCapacity = 16;
    void clear() { m_size = 0; }
    void push(const RoundIntent& intent) {
        if (m_size < kCapacity) {
            m_items[static_cast<std::size_t>(m_size++)].intent = intent;
        }
    }
    int size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const RoundIntent& operator[](int i) const {
        return m_items[static_cast<std::size_t>(i)].intent;
    }
    const RoundIntent* begin() const { return &m_items[0].intent; }
    const RoundIntent* end() const { return begin() + m_size; }
    // The first intent of a kind, or nullptr.
    const RoundIntent* find(IntentKind kind) const {
        for (const RoundIntent& i : *this) {
            if (i.kind == kind) {
                return &i;
            }
        }
        return nullptr;
    }

  private:
    // Left unmade until pushed, so a buffer costs nothing to make; the first m_size are set.
    union Slot {
        Slot() {}
        RoundIntent intent;
    };
    std::array<Slot, kCapacity> m_items;
    int m_size = 0;
};

// The intents of the simulator, which reads the machine's tally instead: none are kept.
struct NoIntents {
    void clear() {}
    void push(const RoundIntent& /*intent*/) {}
};

}  // namespace slotmath
