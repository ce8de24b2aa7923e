// The round as one state machine: the order of a spin and of everything it owes, in plain
// C++. The stage animates it and the simulator plays it with instant answers; both hand it
// events and carry out the intents it returns, so the round's order exists once.
//
// Events in: a spin asked, the reels stopped, a pop-up closed (with its choice), the wheel's
// prize, a double-up result, the advert finished, a host grant, the app sent to the
// background, a pop-up asked by the player. Intents out: take the stake, spin the reels, pay,
// grant boosters, show a pop-up, show the free spins left, the advert, a level-up, the next
// free spin awaited. An event the machine does not expect in its phase changes nothing: it is
// counted, described to the log sink and ignored.
//
// What a spin owes is a queue in a fixed order: its payment, the big win, the boosters won,
// the level-up, the rate prompt or the per-spin advert, the bonus wheel (with its total), the
// free spins won, the next free spin. Each item that shows a pop-up waits for that pop-up's
// close; a pop-up over the stage asked in between (a store, the settings) holds the queue
// until it closes. So by construction: N awarded free spins play as N, every pop-up of a spin
// is shown once and waited for, every pay is made once, and the round comes back to idle.
//
// The stake of a spin (line bet, lines, boosters per spin) is copied when the spin starts: a
// change of the controls during a spin does not reprice it. The total bet is the machine's
// value (line bet x lines, in float).
//
// The window comes from the round's own source: the queued windows of a feed when one is set
// and not empty, otherwise a weighted draw with the reel rule from the machine's generator,
// which serves nothing else. No allocation after construction.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

#include "math/Features.h"
#include "math/Levels.h"
#include "math/Rng.h"
#include "math/Round.h"
#include "math/RoundSnapshot.h"
#include "math/StakeRules.h"
#include "math/WheelMotion.h"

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
// The name of an item of the queue of what a spin owes (BasicRoundMachine::Owed).
const char* owedName(int item);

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

// Windows handed in from outside (a test's or a tool's queue). next() answers nothing when
// the queue is empty, and the machine draws.
class WindowFeed {
  public:
    virtual ~WindowFeed() = default;
    virtual std::optional<Window> next() = 0;
    // Windows still queued (for the state report).
    virtual int pending() const { return 0; }
};

// The player's level and experience, when the round keeps them (the stage does; the
// simulator plays without levels).
struct Progress {
    int level = 1;
    double experience = 0.0;
    int maxBetIdx = 0;
    int prevMaxBetIdx = 0;
};

// The figures of one paid spin and everything it started, complete when the machine is idle
// again.
struct RoundTally {
    Window window{};  // of the paid spin
    float lineBet = 0.0f;
    int lines = 0;
    int boosterPerSpin = 0;
    double stake = 0.0;            // coins taken
    double lineWin = 0.0;          // the paid spin's line pay
    double freeSpinWin = 0.0;      // lines and wheels of its free spins
    double freeSpinLineWin = 0.0;  // the lines alone
    double bonusWin = 0.0;         // the paid spin's own wheel
    SpecialCounts counts;          // of the paid spin
    int freeSpinsAwarded = 0;      // retriggers included
    int freeSpinsPlayed = 0;
    int boostersWon = 0;
    int bigWins = 0;
    int wheels = 0;  // wheels turned, free spins included
    bool hit = false;
    bool wheelTriggered = false;  // by the paid spin
    bool boosterWin = false;      // the paid spin won boosters

    double total() const { return lineWin + freeSpinWin + bonusWin; }
};

// The reels' marks and the special symbols of a window handed in (one that may not keep the
// reel rule: every special symbol it shows is marked).
inline SpecialCounts marksOfWindow(const Window& w, std::array<ReelMarks, kReelCount>& marks) {
    SpecialCounts counts;
    for (int reel = 0; reel < kReelCount; ++reel) {
        ReelMarks m;
        for (int position = 0; position < kRowCount; ++position) {
            markOnReel(w[static_cast<std::size_t>(cellOfReelPosition(reel, position))], m);
        }
        marks[static_cast<std::size_t>(reel)] = m;
        counts.scatters += m.scatter ? 1 : 0;
        counts.bonus += m.bonus ? 1 : 0;
        counts.boosters += m.booster ? 1 : 0;
    }
    return counts;
}

// Scratch is SpinResult (the win list, for the stage) or SpinScore (the figures alone, for
// the simulator's speed; proven equal in the tests).
template <class Scratch>
class BasicRoundMachine {
  public:
    using LogSink = void (*)(const char* line);

    BasicRoundMachine(std::span<const Payline> lines, std::uint64_t seed)
        : m_config(lines, static_cast<int>(lines.size()), 1.0, 0), m_ownDraw(seed) {
        m_lines = m_config.cells.count;
    }
    BasicRoundMachine(const BasicRoundMachine&) = delete;
    BasicRoundMachine& operator=(const BasicRoundMachine&) = delete;

    // ---- settings (the controls) ----
    void setStake(float lineBet, int lines, int boosterPerSpin) {
        m_lineBet = lineBet;
        m_lines = std::clamp(lines, 0, m_config.cells.count);
        m_boosterPerSpin = std::max(0, boosterPerSpin);
    }
    float lineBet() const { return m_lineBet; }
    int lines() const { return m_lines; }
    int boosterPerSpin() const { return m_boosterPerSpin; }
    float totalBet() const { return totalBetFor(m_lineBet, m_lines); }
    void setFeed(WindowFeed* feed) { m_feed = feed; }
    Xoshiro256& drawGenerator() { return *m_draw; }
    // Draws the windows from `draw` (which outlives the machine) instead of its own generator:
    // the stage's draw lives on from one visit to the next.
    void useDrawGenerator(Xoshiro256& draw) { m_draw = &draw; }
    void setProgress(const Progress& progress) {
        m_progress = progress;
        m_threshold = levelPointThreshold(progress.level);
        m_levels = true;
    }
    const Progress& progress() const { return m_progress; }
    // Whether a spin's end asks for the rate prompt or the host's advert (the stage does;
    // the simulator has no host).
    void setVisitSteps(bool on) { m_visitSteps = on; }
    // The rate prompt's two stored flags, read before each spin's end.
    void setRateFlags(bool showed, bool rated) {
        m_rateShowed = showed;
        m_rated = rated;
    }
    void setLogSink(LogSink sink) { m_log = sink; }

    // ---- state ----
    RoundPhase phase() const { return m_phase; }
    Popup showing() const { return m_showing; }  // the round pop-up awaited (Presenting)
    Popup overlay() const { return m_overlay; }  // a pop-up over the stage outside the queue
    // The idle test: no spin, owed feature, pop-up or store in progress. The advert, a
    // pending level-up and the double-up offer do not count.
    bool isIdle() const { return m_phase == RoundPhase::Idle && m_overlay == Popup::None; }
    bool freeSpinMode() const { return m_freeSpinMode; }
    int freeSpinsRemaining() const { return m_freeSpinsRemaining; }
    int freeSpinScatters() const { return m_freeSpinScatters; }
    bool advertShowing() const { return m_advertShowing; }
    bool doubleUpOffered() const { return m_doubleUpOffered; }
    bool levelReached() const { return m_levelReached; }
    int spinsThisVisit() const { return m_spins; }
    int winningSpinsThisVisit() const { return m_winningSpins; }
    int ignoredEvents() const { return m_ignored; }
    // This spin: its stake, window, evaluation and what it won.
    const Stake& spinStake() const { return m_stake; }
    const Window& window() const { return m_scratch.window; }
    const std::array<ReelMarks, kReelCount>& marks() const { return m_scratch.marks; }
    const Scratch& spin() const { return m_scratch; }
    double spinWin() const { return m_spinWin; }  // the spin's pay, then its wheel's
    int bonusPrize() const { return m_prize; }
    bool owes(int item) const { return (m_owed & (1u << item)) != 0; }
    const RoundTally& tally() const { return m_tally; }

    // Items of the queue, in their order.
    enum Owed : int {
        kPay,
        kBigWin,
        kBoosters,
        kLevelUp,
        kRateOrAdvert,
        kWheel,
        kFreeSpins,
        kNextFreeSpin,
        kOwedCount
    };

    // ---- events ----
    template <class Out>
    void handle(const RoundEvent& e, Out& out) {
        switch (e.kind) {
            case EventKind::SpinAsked:
                return spinAsked(e.wallet, out);
            case EventKind::ReelsStopped:
                return reelsStopped(out);
            case EventKind::PopupAsked:
                return popupAsked(e.popup, out);
            case EventKind::PopupClosed:
                return popupClosed(e.popup, e.choice, out);
            case EventKind::WheelPrize:
                return wheelPrize(e.count, out);
            case EventKind::DoubleUpResult:
                return doubleUpResult(e.coins, out);
            case EventKind::AdvertFinished:
                return advertFinished(out);
            case EventKind::HostGrant:
                return hostGrant(e.coins, e.count, e.rateGift, out);
            case EventKind::AppToBackground:
                out.clear();  // nothing of the round waits on it: the reels and pop-ups resume
                return;
        }
    }

    // A spin asked by the player (idle) or the continuation of free spins (FreeSpinDue).
    template <class Out>
    void spinAsked(const Wallet& wallet, Out& out) {
        out.clear();
        if (m_phase == RoundPhase::FreeSpinDue && m_overlay == Popup::None && !m_advertShowing) {
            if (m_doubleUpOffered) {  // the paid spin's win is no longer on offer
                m_doubleUpOffered = false;
                out.push({.kind = IntentKind::WithdrawDoubleUp});
            }
            const FreeSpinStep step = countFreeSpin(m_freeSpinsRemaining);
            m_freeSpinsRemaining = step.remaining;
            out.push({.kind = IntentKind::ShowRemainingSpins, .count = m_freeSpinsRemaining});
            ++m_tally.freeSpinsPlayed;
            startSpin(true, out);
            return;
        }
        if (!isIdle()) {
            return ignore(EventKind::SpinAsked);
        }
        const int valid =
            isValidSpin(wallet.boosters, m_boosterPerSpin, wallet.balance, totalBet());
        if (valid != kValidSpin) {
            m_overlay = valid == kNotEnoughCoins ? Popup::NoMoney : Popup::NoBooster;
            out.push({.kind = IntentKind::ShowPopup, .popup = m_overlay});
            return;
        }
        if (m_doubleUpOffered) {
            m_doubleUpOffered = false;
            out.push({.kind = IntentKind::WithdrawDoubleUp});
        }
        // A new round: what the paid spin sets is set at its end; the sums start again.
        m_tally.freeSpinWin = 0.0;
        m_tally.freeSpinLineWin = 0.0;
        m_tally.bonusWin = 0.0;
        m_tally.freeSpinsAwarded = 0;
        m_tally.freeSpinsPlayed = 0;
        m_tally.boostersWon = 0;
        m_tally.bigWins = 0;
        m_tally.wheels = 0;
        m_tally.lineBet = m_lineBet;
        m_tally.lines = m_lines;
        m_tally.boosterPerSpin = m_boosterPerSpin;
        m_tally.stake = static_cast<double>(totalBet());
        startSpin(false, out);
    }

    template <class Out>
    void reelsStopped(Out& out) {
        out.clear();
        if (m_phase != RoundPhase::Spinning) {
            return ignore(EventKind::ReelsStopped);
        }
        evaluate(m_config, m_stake, m_scratch);
        ++m_spins;
        const bool hit = hitOf(m_scratch);
        m_thisSpinWon = hit;
        m_winningSpins += hit ? 1 : 0;
        m_spinWin = m_scratch.payout.amount;
        m_prize = 0;
        const bool freeSpin = m_stake.freeSpins;
        if (!freeSpin) {
            m_tally.window = m_scratch.window;
            m_tally.counts = m_scratch.counts;
            m_tally.hit = hit;
            m_tally.lineWin = m_spinWin;
            m_tally.wheelTriggered = m_scratch.payout.bonusWon;
            m_tally.boosterWin = m_scratch.boostersAwarded > 0;
        } else {
            m_tally.freeSpinWin += m_spinWin;
            m_tally.freeSpinLineWin += m_spinWin;
        }
        m_tally.freeSpinsAwarded += m_scratch.freeSpinsAwarded;
        m_tally.boostersWon += m_scratch.boostersAwarded;
        m_owed = 0;
        // Both tests made, not one after the other: whether a spin pays is the least
        // predictable fact of a spin.
        const bool bigWin = (m_spinWin > 0.0) & isBigWin(m_spinWin, m_spinTotalBet);
        m_tally.bigWins += bigWin ? 1 : 0;
        m_owed |= (m_spinWin > 0.0 ? 1u : 0u) << kPay;
        m_owed |= (bigWin ? 1u : 0u) << kBigWin;
        m_owed |= (m_scratch.boostersAwarded > 0 ? 1u : 0u) << kBoosters;
        m_owed |= (m_levelReached ? 1u : 0u) << kLevelUp;
        m_owed |= (m_visitSteps ? 1u : 0u) << kRateOrAdvert;
        m_owed |= (m_scratch.payout.bonusWon ? 1u : 0u) << kWheel;
        m_owed |= (m_scratch.freeSpinsAwarded > 0 ? 1u : 0u) << kFreeSpins;
        m_owed |= 1u << kNextFreeSpin;
        m_showing = Popup::None;
        constexpr unsigned kPayOnly = (1u << kPay) | (1u << kNextFreeSpin);
        if ((m_owed & ~kPayOnly) == 0 && !m_freeSpinMode && m_overlay == Popup::None) {
            // A paid spin that owes at most its pay (most spins): paid and idle at once, as
            // the queue would do it, without waiting on any pop-up.
            payWin((m_owed & (1u << kPay)) != 0, out);
            m_owed = 0;
            m_phase = RoundPhase::Idle;
            return;
        }
        m_phase = RoundPhase::Presenting;
        advance(out);
    }

    // A pop-up the player opens over the idle stage (paytable, stores, settings).
    template <class Out>
    void popupAsked(Popup popup, Out& out) {
        out.clear();
        const bool overlayKind = popup == Popup::CoinStore || popup == Popup::BoosterStore ||
                                 popup == Popup::Settings || popup == Popup::Paytable;
        const bool doubleUp = popup == Popup::DoubleUp && m_doubleUpOffered;
        if (!isIdle() || !(overlayKind || doubleUp)) {
            return ignore(EventKind::PopupAsked);
        }
        if (doubleUp) {
            m_doubleUpOffered = false;
            m_doubleUpPaid = false;
            out.push({.kind = IntentKind::WithdrawDoubleUp});
        }
        m_overlay = popup;
        out.push({.kind = IntentKind::ShowPopup, .popup = popup});
    }

    template <class Out>
    void popupClosed(Popup popup, Choice choice, Out& out) {
        out.clear();
        if (popup != Popup::None && popup == m_overlay) {
            m_overlay = Popup::None;
            Popup next = Popup::None;
            if (choice == Choice::Buy && popup == Popup::NoMoney) {
                next = Popup::CoinStore;
            } else if (choice == Choice::Buy && popup == Popup::NoBooster) {
                next = Popup::BoosterStore;
            }
            if (next != Popup::None) {
                m_overlay = next;
                out.push({.kind = IntentKind::ShowPopup, .popup = next});
                return;
            }
            if (m_phase == RoundPhase::Presenting && m_showing == Popup::None) {
                advance(out);
            } else if (m_phase == RoundPhase::FreeSpinDue) {
                awaitFreeSpin(out);
            }
            return;
        }
        if (m_phase != RoundPhase::Presenting || popup != m_showing || popup == Popup::None) {
            return ignore(EventKind::PopupClosed);
        }
        m_showing = Popup::None;
        switch (popup) {
            case Popup::BoostersWon:
                out.push({.kind = IntentKind::GrantBoosters,
                          .credit = Credit::Win,
                          .count = m_scratch.boostersAwarded});
                if (choice == Choice::Settings) {
                    m_overlay = Popup::Settings;
                    out.push({.kind = IntentKind::ShowPopup, .popup = Popup::Settings});
                }
                break;
            case Popup::LevelUp:
                m_levelReached = false;
                out.push({.kind = IntentKind::Pay,
                          .credit = Credit::LevelGift,
                          .coins = static_cast<double>(levelCompleteBonus(m_progress.level))});
                break;
            case Popup::BonusWin:
                if (m_prize != 0) {
                    const double pay =
                        bonusWheelPay(m_prize, m_stake.lineBet, m_scratch.counts.bonus);
                    m_spinWin = pay;
                    (m_stake.freeSpins ? m_tally.freeSpinWin : m_tally.bonusWin) += pay;
                    out.push(
                        {.kind = IntentKind::Pay, .credit = Credit::FeaturePayment, .coins = pay});
                }
                break;
            case Popup::FreeSpinsWon:
                if (!m_freeSpinMode) {
                    m_freeSpinScatters = std::min(m_scratch.counts.scatters, kReelCount);
                }
                m_freeSpinMode = true;
                m_freeSpinsRemaining += m_scratch.freeSpinsAwarded;
                out.push({.kind = IntentKind::ShowRemainingSpins, .count = m_freeSpinsRemaining});
                break;
            default:
                break;
        }
        advance(out);
    }

    template <class Out>
    void wheelPrize(int prize, Out& out) {
        out.clear();
        if (m_phase != RoundPhase::Wheel) {
            return ignore(EventKind::WheelPrize);
        }
        m_prize = prize;
        ++m_tally.wheels;
        m_phase = RoundPhase::Presenting;
        m_showing = Popup::BonusWin;
        out.push({.kind = IntentKind::ShowPopup,
                  .popup = Popup::BonusWin,
                  .count = prize,
                  .coins = bonusWheelPay(prize, m_stake.lineBet, m_scratch.counts.bonus)});
    }

    // The double-up game's result: paid once per game, when it is a coin or more.
    template <class Out>
    void doubleUpResult(double coins, Out& out) {
        out.clear();
        if (m_overlay != Popup::DoubleUp || m_doubleUpPaid || !(coins >= 0.0)) {
            return ignore(EventKind::DoubleUpResult);
        }
        m_doubleUpPaid = true;
        if (coins >= 1.0) {
            out.push({.kind = IntentKind::Pay, .credit = Credit::DoubleUp, .coins = coins});
        }
    }

    template <class Out>
    void advertFinished(Out& out) {
        out.clear();
        if (!m_advertShowing) {
            return ignore(EventKind::AdvertFinished);
        }
        m_advertShowing = false;
        if (m_phase == RoundPhase::FreeSpinDue) {
            awaitFreeSpin(out);
        }
    }

    // The host's coins or boosters, at any moment.
    template <class Out>
    void hostGrant(double coins, int boosters, bool rateGift, Out& out) {
        out.clear();
        if (!(coins >= 0.0) || boosters < 0) {
            return ignore(EventKind::HostGrant);
        }
        const Credit credit = rateGift ? Credit::RateGrant : Credit::HostGrant;
        if (coins > 0.0) {
            out.push({.kind = IntentKind::Pay, .credit = credit, .coins = coins});
        }
        if (boosters > 0) {
            out.push({.kind = IntentKind::GrantBoosters, .credit = credit, .count = boosters});
        }
    }

    // ---- what the round owes, across a quit or a kill ----

    // What the round still owes now. Made after an event, it is what the profile must hold once
    // that event's intents are carried out: a pay or grant among them is no longer owed. What
    // gives the player nothing more (an empty spin turning, a big win or rate prompt showing,
    // an advert) is not kept: the snapshot is then that of what follows, owesNothing() or, with
    // free spins left, the next free spin due.
    RoundSnapshot snapshot() const {
        RoundSnapshot s;
        if (m_phase == RoundPhase::Idle) {
            return s;
        }
        s.phase = m_phase;
        if (!owesAReward()) {
            // What is left gives nothing (an empty spin, a big win or a rate prompt, an advert):
            // saved as what follows it, nothing or the next free spin due, so that a quit never
            // brings it back.
            if (!(m_freeSpinMode && m_freeSpinsRemaining > 0)) {
                return RoundSnapshot{};
            }
            s.phase = RoundPhase::FreeSpinDue;
            s.freeSpinMode = true;
            s.freeSpinsRemaining = m_freeSpinsRemaining;
            s.freeSpinScatters = m_freeSpinScatters;
            s.stake = m_stake;
            s.lines = m_config.activeLines;
            s.window = m_scratch.window;
            return s;
        }
        s.showing = m_showing;
        s.owed = m_owed;
        s.stake = m_stake;
        s.lines = m_config.activeLines;
        s.window = m_scratch.window;
        s.spinWin = m_phase == RoundPhase::Spinning ? 0.0 : m_spinWin;
        s.levelReached = m_levelReached;
        s.freeSpinMode = m_freeSpinMode;
        s.freeSpinsRemaining = m_freeSpinsRemaining;
        s.freeSpinScatters = m_freeSpinScatters;
        const bool presenting = m_phase == RoundPhase::Presenting;
        if (presenting && m_showing == Popup::BonusWin) {
            s.prize = m_prize;
            s.bonusOwed = snapshotBonusPay(m_prize);
        }
        if ((presenting && m_showing == Popup::BoostersWon) || owes(kBoosters)) {
            s.boostersOwed = m_scratch.boostersAwarded;
        }
        if (presenting && m_showing == Popup::LevelUp) {
            s.levelGift = static_cast<double>(levelCompleteBonus(m_progress.level));
        }
        return s;
    }

    // Carries on, in this machine, the round a snapshot describes. The machine must be fresh
    // (idle, nothing over the stage, set up with the controls and progress the profile holds).
    // Nothing is taken again: no stake, no experience. The intents resume the round where it
    // stood: the free spins left, then the reels of a spin in progress turning again to its
    // window, the wheel again, the boosters-won, bonus-win or free-spins pop-up again, or the
    // next free spin awaited. A level-up gift still owed is paid at once; a big win or a rate
    // prompt that showed is not shown again. A snapshot that does not describe a round this
    // machine can carry on (another line count, a window or amounts that do not follow from
    // its stake, a queue out of order) is refused with one log line: false, nothing changed.
    template <class Out>
    bool restore(const RoundSnapshot& s, Out& out) {
        out.clear();
        const bool fresh =
            m_phase == RoundPhase::Idle && m_overlay == Popup::None && !m_freeSpinMode;
        const char* fault = fresh ? snapshotFault(s) : "this machine is in a round of its own";
        const int activeLines = m_config.activeLines;
        if (fault == nullptr && s.phase != RoundPhase::Idle) {
            // The spin is evaluated again from its stake and window: what it owes must follow.
            m_config.activeLines = s.lines;
            m_scratch.window = s.window;
            setCounts(m_scratch, marksOfWindow(s.window, m_scratch.marks));
            if (s.phase != RoundPhase::Spinning) {
                evaluate(m_config, s.stake, m_scratch);
            }
            fault = owedAmountsFault(s);
        }
        if (fault != nullptr) {
            m_config.activeLines = activeLines;
            if (m_log != nullptr) {
                char line[160];
                std::snprintf(line, sizeof line,
                              "round: the saved round cannot go on (%s); dropped", fault);
                m_log(line);
            }
            return false;
        }
        if (s.levelGift > 0.0 && (s.phase == RoundPhase::Idle || s.showing == Popup::LevelUp)) {
            out.push({.kind = IntentKind::Pay, .credit = Credit::LevelGift, .coins = s.levelGift});
        }
        if (s.phase == RoundPhase::Idle) {
            return true;
        }
        m_stake = s.stake;
        m_spinTotalBet = totalBetFor(static_cast<float>(s.stake.lineBet), s.lines);
        m_spinWin = s.spinWin;
        m_prize = s.prize;
        m_levelReached = s.levelReached;
        m_thisSpinWon = s.phase != RoundPhase::Spinning && hitOf(m_scratch);
        m_freeSpinMode = s.freeSpinMode;
        m_freeSpinsRemaining = s.freeSpinsRemaining;
        m_freeSpinScatters = s.freeSpinScatters;
        m_owed = s.owed;
        m_showing = Popup::None;
        m_phase = s.phase;
        if (m_freeSpinMode) {
            out.push({.kind = IntentKind::ShowRemainingSpins, .count = m_freeSpinsRemaining});
        }
        switch (s.phase) {
            case RoundPhase::Spinning:
                out.push({.kind = IntentKind::SpinReels, .flag = m_stake.freeSpins});
                break;
            case RoundPhase::Wheel:
                m_showing = Popup::BonusWheel;
                out.push({.kind = IntentKind::ShowPopup, .popup = Popup::BonusWheel});
                break;
            case RoundPhase::FreeSpinDue:
                awaitFreeSpin(out);
                break;
            default:  // presenting
                if (s.showing == Popup::BoostersWon) {
                    show(Popup::BoostersWon, m_scratch.boostersAwarded, out);
                } else if (s.showing == Popup::FreeSpinsWon) {
                    show(Popup::FreeSpinsWon, m_scratch.freeSpinsAwarded, out);
                } else if (s.showing == Popup::BonusWin) {
                    m_showing = Popup::BonusWin;
                    out.push({.kind = IntentKind::ShowPopup,
                              .popup = Popup::BonusWin,
                              .count = m_prize,
                              .coins = s.bonusOwed});
                } else {
                    if (s.showing == Popup::LevelUp) {
                        m_levelReached = false;  // its gift is paid above
                    }
                    advance(out);
                }
                break;
        }
        return true;
    }

  private:
    static void evaluate(const RoundConfig& config, const Stake& stake, SpinResult& s) {
        evaluateWindow(config, stake, s);
    }
    static void evaluate(const RoundConfig& config, const Stake& stake, SpinScore& s) {
        scoreWindow(config, stake, s);
    }
    static void setCounts(SpinResult&, const SpecialCounts&) {}
    static void setCounts(SpinScore& s, const SpecialCounts& c) { s.counts = c; }

    template <class Out>
    [[gnu::always_inline]] void startSpin(bool freeSpin, Out& out) {
        m_stake = Stake{m_lineBet, m_boosterPerSpin, freeSpin, m_freeSpinScatters};
        m_spinTotalBet = totalBet();
        m_config.activeLines = m_lines;
        const double total = static_cast<double>(m_spinTotalBet);
        if (m_levels) {
            m_progress.experience += total;
            m_levelReached = m_levelReached || isLevelReached(m_progress.experience, m_threshold);
        }
        if (!freeSpin) {
            out.push({.kind = IntentKind::TakeStake,
                      .credit = Credit::Stake,
                      .count = -m_boosterPerSpin,
                      .coins = -total,
                      .experience = m_progress.experience});
        } else {
            out.push({.kind = IntentKind::AddExperience, .experience = m_progress.experience});
        }
        std::optional<Window> fed;
        if (m_feed != nullptr) {
            fed = m_feed->next();
        }
        if (fed) {
            m_scratch.window = *fed;
            setCounts(m_scratch, marksOfWindow(*fed, m_scratch.marks));
        } else {
            // Drawn from a local copy: the generator then stays in registers.
            Xoshiro256 draw = *m_draw;
            setCounts(m_scratch, drawWindow(draw, m_scratch.window, m_scratch.marks));
            *m_draw = draw;
        }
        m_phase = RoundPhase::Spinning;
        out.push({.kind = IntentKind::SpinReels, .flag = freeSpin});
    }

    template <class Out>
    void show(Popup popup, int count, Out& out) {
        m_showing = popup;
        out.push({.kind = IntentKind::ShowPopup, .popup = popup, .count = count});
    }

    // The spin's pay when it pays, and outside free spins the double-up offer. The offer is
    // set without a branch on `pays`: the simulator keeps no intents, so it has none at all.
    template <class Out>
    void payWin(bool pays, Out& out) {
        const bool offer = pays && !m_stake.freeSpins;
        m_doubleUpOffered = m_doubleUpOffered || offer;
        if (pays) {
            out.push({.kind = IntentKind::Pay, .credit = Credit::Win, .coins = m_spinWin});
            if (offer) {
                out.push({.kind = IntentKind::OfferDoubleUp});
            }
        }
    }

    // Carries the queue on until an item waits or the spin owes nothing more.
    template <class Out>
    void advance(Out& out) {
        while (m_overlay == Popup::None && m_owed != 0) {
            const int item = std::countr_zero(m_owed);
            m_owed &= m_owed - 1;  // taken off the queue
            if (item == kPay) {
                payWin(true, out);
            } else if (item == kBigWin) {
                return show(Popup::BigWin, 0, out);
            } else if (item == kBoosters) {
                return show(Popup::BoostersWon, m_scratch.boostersAwarded, out);
            } else if (item == kLevelUp) {
                const LevelUp up = carryOutLevelUp(m_progress.level, m_progress.maxBetIdx);
                m_progress.level = up.level;
                m_progress.experience = up.experience;
                m_progress.maxBetIdx = up.maxBet.maxIdx;
                m_progress.prevMaxBetIdx = up.maxBet.prevMaxIdx;
                m_threshold = up.threshold;
                m_lineBet = lineBetAt(up.maxBet.maxIdx);  // a level-up bets its new maximum
                out.push(
                    {.kind = IntentKind::LevelUp, .count = up.level, .experience = up.experience});
                return show(Popup::LevelUp, up.level, out);
            } else if (item == kRateOrAdvert) {
                if (shouldShowRatePrompt(m_spins, m_rateShowed, m_rated)) {
                    m_rateShowed = true;
                    return show(Popup::RatePrompt, 0, out);
                }
                m_advertShowing = true;
                out.push({.kind = IntentKind::ShowAdvert,
                          .flag = m_thisSpinWon,
                          .count = m_winningSpins});
            } else if (item == kWheel) {
                m_phase = RoundPhase::Wheel;
                m_showing = Popup::BonusWheel;
                out.push({.kind = IntentKind::ShowPopup, .popup = Popup::BonusWheel});
                return;
            } else if (item == kFreeSpins) {
                return show(Popup::FreeSpinsWon, m_scratch.freeSpinsAwarded, out);
            } else if (item == kNextFreeSpin) {
                m_showing = Popup::None;
                if (m_freeSpinMode && m_freeSpinsRemaining > 0) {
                    m_phase = RoundPhase::FreeSpinDue;
                    return awaitFreeSpin(out);
                }
                if (m_freeSpinMode) {
                    m_freeSpinMode = false;
                    out.push({.kind = IntentKind::EndFreeSpins});
                }
                m_phase = RoundPhase::Idle;
                return;
            }
        }
    }

    template <class Out>
    void awaitFreeSpin(Out& out) {
        if (m_overlay == Popup::None && !m_advertShowing) {
            out.push({.kind = IntentKind::AwaitNextFreeSpin});
        }
    }

    // Whether the round still owes a reward: the pay, feature or level of a spin in progress,
    // the wheel, or a pop-up or queue item that pays, grants or starts free spins.
    bool owesAReward() const {
        switch (m_phase) {
            case RoundPhase::Spinning:
                return spinOwesAnything();
            case RoundPhase::Presenting: {
                const unsigned rewards =
                    (1u << kBoosters) | (1u << kLevelUp) | (1u << kWheel) | (1u << kFreeSpins);
                return m_showing == Popup::BoostersWon || m_showing == Popup::LevelUp ||
                       m_showing == Popup::BonusWin || m_showing == Popup::FreeSpinsWon ||
                       (m_owed & rewards) != 0;
            }
            case RoundPhase::Wheel:
            case RoundPhase::FreeSpinDue:
                return true;
            case RoundPhase::Idle:
                break;
        }
        return false;
    }

    // Whether the spin in progress will owe anything when its reels stop: a pay, a feature or
    // the level its stake reached (the advert is no debt).
    bool spinOwesAnything() const {
        SpinScore probe;
        probe.window = m_scratch.window;
        probe.counts = marksOfWindow(probe.window, probe.marks);
        scoreWindow(m_config, m_stake, probe);
        return m_levelReached || probe.payout.amount > 0.0 || probe.payout.bonusWon ||
               probe.boostersAwarded > 0 || probe.freeSpinsAwarded > 0;
    }

    double snapshotBonusPay(int prize) const {
        return prize != 0 ? bonusWheelPay(prize, m_stake.lineBet, m_scratch.counts.bonus) : 0.0;
    }

    // Why a snapshot describes no round this machine can carry on, from its fields alone; or
    // nullptr.
    const char* snapshotFault(const RoundSnapshot& s) const {
        constexpr int kBound = 1000000000;
        constexpr int kMostPrize =
            *std::max_element(kBonusWheelPrizes.begin(), kBonusWheelPrizes.end());
        constexpr int kMostFreeSpinsLeft = 10000;  // far beyond any run of retriggers
        const auto bit = [](int item) { return 1u << item; };
        const bool gift = s.levelGift != 0.0;
        if (!isOwedLevelGift(s.levelGift)) {
            return "a level-up gift that is no gift";
        }
        if (static_cast<int>(s.phase) > static_cast<int>(RoundPhase::FreeSpinDue) ||
            static_cast<int>(s.showing) >= kPopupCount) {
            return "an unknown phase or pop-up";
        }
        if (s.phase == RoundPhase::Idle) {
            return s.showing != Popup::None || s.owed != 0 || s.freeSpinMode
                       ? "an idle round that owes more than a gift"
                       : nullptr;
        }
        if (s.lines < 1 || s.lines > m_config.cells.count) {
            return "another number of lines than this machine has";
        }
        for (const std::int8_t kind : s.window) {
            if (kind < 0 || kind > kBoosterKind) {
                return "a symbol outside the set";
            }
        }
        const Stake& k = s.stake;
        if (!(k.lineBet > 0.0) || k.lineBet > static_cast<double>(nBetArray.back()) ||
            static_cast<double>(static_cast<float>(k.lineBet)) != k.lineBet ||
            k.boosterPerSpin < 0 || k.boosterPerSpin > kBound || k.freeSpinScatters < 3 ||
            k.freeSpinScatters > kReelCount || s.freeSpinScatters < 3 ||
            s.freeSpinScatters > kReelCount) {
            return "a stake no spin has";
        }
        if (!(s.spinWin >= 0.0) || s.spinWin > 1e300 || s.prize < 0 || s.prize > kMostPrize ||
            s.boostersOwed < 0 || s.boostersOwed > kBound || !(s.bonusOwed >= 0.0) ||
            s.freeSpinsRemaining < 0 || s.freeSpinsRemaining > kMostFreeSpinsLeft) {
            return "an amount out of range";
        }
        if ((k.freeSpins && !s.freeSpinMode) || (!s.freeSpinMode && s.freeSpinsRemaining != 0)) {
            return "free spins out of step";
        }
        if (s.owed >= bit(kOwedCount) || (s.owed & bit(kPay)) != 0) {
            return "a queue this round never has";
        }
        int item = -1;  // the queue item of the pop-up awaited: what is owed comes after it
        switch (s.phase) {
            case RoundPhase::Spinning:
            case RoundPhase::FreeSpinDue:
                if (s.showing != Popup::None || s.owed != 0 ||
                    (s.phase == RoundPhase::FreeSpinDue &&
                     !(s.freeSpinMode && s.freeSpinsRemaining > 0))) {
                    return "a queue this round never has";
                }
                break;
            case RoundPhase::Wheel:
                item = s.showing == Popup::BonusWheel ? kWheel : kOwedCount;
                break;
            default:
                item = s.showing == Popup::None           ? kPay
                       : s.showing == Popup::BigWin       ? kBigWin
                       : s.showing == Popup::BoostersWon  ? kBoosters
                       : s.showing == Popup::LevelUp      ? kLevelUp
                       : s.showing == Popup::RatePrompt   ? kRateOrAdvert
                       : s.showing == Popup::BonusWin     ? kWheel
                       : s.showing == Popup::FreeSpinsWon ? kFreeSpins
                                                          : kOwedCount;
                break;
        }
        if (item >= 0 && (item >= kOwedCount || (s.owed & (bit(item + 1) - 1u)) != 0 ||
                          (s.owed & bit(kNextFreeSpin)) == 0)) {
            return "a queue this round never has";
        }
        const bool levelUpShows = s.phase == RoundPhase::Presenting && s.showing == Popup::LevelUp;
        if ((gift && !levelUpShows) ||
            ((levelUpShows || (s.owed & bit(kLevelUp)) != 0) && !s.levelReached)) {
            return "a level-up out of step";
        }
        if ((s.prize != 0 || s.bonusOwed != 0.0) &&
            !(s.phase == RoundPhase::Presenting && s.showing == Popup::BonusWin)) {
            return "a wheel's total out of step";
        }
        return nullptr;
    }

    // Why the amounts a snapshot owes do not follow from its spin (evaluated in m_scratch);
    // or nullptr.
    const char* owedAmountsFault(const RoundSnapshot& s) const {
        const bool presenting = s.phase == RoundPhase::Presenting;
        const bool boosters = (presenting && s.showing == Popup::BoostersWon) || owes(kBoosters, s);
        if (s.boostersOwed != (boosters ? m_scratch.boostersAwarded : 0) ||
            (boosters && s.boostersOwed == 0)) {
            return "boosters that the spin did not win";
        }
        const bool bonusWin = presenting && s.showing == Popup::BonusWin;
        if (bonusWin && s.bonusOwed != (s.prize != 0 ? bonusWheelPay(s.prize, s.stake.lineBet,
                                                                     m_scratch.counts.bonus)
                                                     : 0.0)) {
            return "a wheel's total that the spin did not win";
        }
        if (((presenting && s.showing == Popup::FreeSpinsWon) || owes(kFreeSpins, s)) &&
            m_scratch.freeSpinsAwarded == 0) {
            return "free spins that the spin did not win";
        }
        if ((s.phase == RoundPhase::Wheel || bonusWin || owes(kWheel, s)) &&
            !m_scratch.payout.bonusWon) {
            return "a wheel that the spin did not win";
        }
        return nullptr;
    }
    static bool owes(int item, const RoundSnapshot& s) { return (s.owed & (1u << item)) != 0; }

    void ignore(EventKind kind) {
        ++m_ignored;
        if (m_log != nullptr) {
            char line[128];
            std::snprintf(line, sizeof line,
                          "round: %s not expected in phase %s (showing %s, over it %s); ignored",
                          eventName(kind), phaseName(m_phase), popupName(m_showing),
                          popupName(m_overlay));
            m_log(line);
        }
    }

    RoundConfig m_config;
    Xoshiro256 m_ownDraw;
    Xoshiro256* m_draw = &m_ownDraw;
    WindowFeed* m_feed = nullptr;
    LogSink m_log = nullptr;
    float m_lineBet = 1.0f;
    int m_lines = 0;
    int m_boosterPerSpin = 0;
    Progress m_progress;
    int m_threshold = 0;
    bool m_levels = false;
    bool m_visitSteps = false;
    bool m_rateShowed = false;
    bool m_rated = false;

    RoundPhase m_phase = RoundPhase::Idle;
    Popup m_showing = Popup::None;
    unsigned m_owed = 0;
    // Apart from the phase: the idle test reads both, and one wide read of bytes just written
    // one by one would wait for the writes to reach the cache.
    Popup m_overlay = Popup::None;
    Stake m_stake;
    float m_spinTotalBet = 0.0f;
    Scratch m_scratch;
    double m_spinWin = 0.0;
    int m_prize = 0;
    bool m_freeSpinMode = false;
    int m_freeSpinsRemaining = 0;
    int m_freeSpinScatters = 3;
    bool m_advertShowing = false;
    bool m_doubleUpOffered = false;
    bool m_doubleUpPaid = false;
    bool m_levelReached = false;
    bool m_thisSpinWon = false;
    int m_spins = 0;
    int m_winningSpins = 0;
    int m_ignored = 0;
    RoundTally m_tally;
};

// The stage's machine (with the win list) and the simulator's (figures only).
using RoundMachine = BasicRoundMachine<SpinResult>;
using ScoringRoundMachine = BasicRoundMachine<SpinScore>;

}  // namespace slotmath
