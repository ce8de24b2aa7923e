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
// Its vocabulary stands beside it: the events (RoundEvents.h), the intents (RoundIntents.h),
// the queue's items (RoundOwed.h), the tally and the small values its state is made of
// (RoundValues.h), the windows handed in (WindowFeed.h) and what a saved round may be
// (RoundSnapshot.h).
//
// The window comes from the round's own source: the queued windows of a feed when one is set
// and not empty, otherwise a weighted draw with the reel rule from the machine's generator,
// which serves nothing else: one window at a time, or for the simulator's machine a block
// ahead (DrawnWindows.h), the same windows in the same order. No allocation after
// construction.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

#include "math/DrawnWindows.h"
#include "math/Features.h"
#include "math/Levels.h"
#include "math/Rng.h"
#include "math/Round.h"
#include "math/RoundEvents.h"
#include "math/RoundIntents.h"
#include "math/RoundOwed.h"
#include "math/RoundSnapshot.h"
#include "math/RoundValues.h"
#include "math/StakeRules.h"
#include "math/WheelMotion.h"
#include "math/WindowFeed.h"

namespace slotmath {

// Scratch is SpinResult (the win list, for the stage) or SpinScore (the figures alone, for
// the simulator's speed; proven equal in the tests).
template <class Scratch>
class BasicRoundMachine {
  public:
    using LogSink = void (*)(const char* line);

    BasicRoundMachine(std::span<const Payline> lines, std::uint64_t seed)
        : m_config(lines, static_cast<int>(lines.size()), 1.0, 0), m_ownDraw(seed) {
        m_controls.lines = m_config.cells.count;
    }
    BasicRoundMachine(const BasicRoundMachine&) = delete;
    BasicRoundMachine& operator=(const BasicRoundMachine&) = delete;

    // ---- settings (the controls) ----
    void setStake(float lineBet, int lines, int boosterPerSpin) {
        m_controls.lineBet = lineBet;
        m_controls.lines = std::clamp(lines, 0, m_config.cells.count);
        m_controls.boosterPerSpin = std::max(0, boosterPerSpin);
    }
    float lineBet() const { return m_controls.lineBet; }
    int lines() const { return m_controls.lines; }
    int boosterPerSpin() const { return m_controls.boosterPerSpin; }
    float totalBet() const { return totalBetFor(m_controls.lineBet, m_controls.lines); }
    void setFeed(WindowFeed* feed) { m_feed = feed; }
    // The generator the windows are drawn from, as it stands after the windows of the spins
    // played (windows drawn ahead and not yet played are drawn again after it).
    Xoshiro256& drawGenerator() {
        m_source.giveBack(*m_draw);
        return *m_draw;
    }
    // Draws the windows from `draw` (which outlives the machine) instead of its own generator:
    // the stage's draw lives on from one visit to the next. While the machine plays, it is the
    // generator's only user (the simulator's machine draws ahead).
    void useDrawGenerator(Xoshiro256& draw) {
        m_source.giveBack(*m_draw);
        m_draw = &draw;
    }
    void setProgress(const Progress& progress) {
        m_level.progress = progress;
        m_level.threshold = levelPointThreshold(progress.level);
        m_level.on = true;
    }
    const Progress& progress() const { return m_level.progress; }
    // Whether a spin's end asks for the rate prompt or the host's advert (the stage does;
    // the simulator has no host).
    void setVisitSteps(bool on) { m_visitSteps = on; }
    // The rate prompt's two stored flags, read before each spin's end.
    void setRateFlags(bool showed, bool rated) {
        m_rate.showed = showed;
        m_rate.rated = rated;
    }
    void setLogSink(LogSink sink) { m_log = sink; }

    // ---- state ----
    RoundPhase phase() const { return m_phase; }
    Popup showing() const { return m_showing; }  // the round pop-up awaited (Presenting)
    Popup overlay() const { return m_overlay; }  // a pop-up over the stage outside the queue
    // The idle test: no spin, owed feature, pop-up or store in progress. The advert, a
    // pending level-up and the double-up offer do not count.
    bool isIdle() const { return m_phase == RoundPhase::Idle && m_overlay == Popup::None; }
    bool freeSpinMode() const { return m_free.mode; }
    int freeSpinsRemaining() const { return m_free.remaining; }
    int freeSpinScatters() const { return m_free.scatters; }
    bool advertShowing() const { return m_advertShowing; }
    bool doubleUpOffered() const { return m_doubleUp.offered; }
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

    // Items of the queue, in their order (RoundOwed.h).
    using enum Owed::Item;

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
            withdrawDoubleUp(out);  // the paid spin's win is no longer on offer
            const FreeSpinStep step = countFreeSpin(m_free.remaining);
            m_free.remaining = step.remaining;
            out.push({.kind = IntentKind::ShowRemainingSpins, .count = m_free.remaining});
            ++m_tally.freeSpinsPlayed;
            startSpin(true, out);
            return;
        }
        if (!isIdle()) {
            return ignore(EventKind::SpinAsked);
        }
        const int valid =
            isValidSpin(wallet.boosters, m_controls.boosterPerSpin, wallet.balance, totalBet());
        if (valid != kValidSpin) {
            m_overlay = valid == kNotEnoughCoins ? Popup::NoMoney : Popup::NoBooster;
            out.push({.kind = IntentKind::ShowPopup, .popup = m_overlay});
            return;
        }
        withdrawDoubleUp(out);
        // A new round: what the paid spin sets is set at its end; the sums start again.
        m_tally.freeSpinWin = 0.0;
        m_tally.freeSpinLineWin = 0.0;
        m_tally.bonusWin = 0.0;
        m_tally.freeSpinsAwarded = 0;
        m_tally.freeSpinsPlayed = 0;
        m_tally.boostersWon = 0;
        m_tally.bigWins = 0;
        m_tally.wheels = 0;
        m_tally.lineBet = m_controls.lineBet;
        m_tally.lines = m_controls.lines;
        m_tally.boosterPerSpin = m_controls.boosterPerSpin;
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
            m_tally.window = m_source.windowOf(m_scratch);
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
        if ((m_owed & ~kPayOnly) == 0 && !m_free.mode && m_overlay == Popup::None) {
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
        const bool doubleUp = popup == Popup::DoubleUp && m_doubleUp.offered;
        if (!isIdle() || !(overlayKind || doubleUp)) {
            return ignore(EventKind::PopupAsked);
        }
        if (doubleUp) {
            m_doubleUp.offered = false;
            m_doubleUp.paid = false;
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
                out.push(
                    {.kind = IntentKind::Pay,
                     .credit = Credit::LevelGift,
                     .coins = static_cast<double>(levelCompleteBonus(m_level.progress.level))});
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
                if (!m_free.mode) {
                    m_free.scatters = std::min(m_scratch.counts.scatters, kReelCount);
                }
                m_free.mode = true;
                m_free.remaining += m_scratch.freeSpinsAwarded;
                out.push({.kind = IntentKind::ShowRemainingSpins, .count = m_free.remaining});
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
        if (m_overlay != Popup::DoubleUp || m_doubleUp.paid || !(coins >= 0.0)) {
            return ignore(EventKind::DoubleUpResult);
        }
        m_doubleUp.paid = true;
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
            if (!(m_free.mode && m_free.remaining > 0)) {
                return RoundSnapshot{};
            }
            s.phase = RoundPhase::FreeSpinDue;
            s.freeSpinMode = true;
            s.freeSpinsRemaining = m_free.remaining;
            s.freeSpinScatters = m_free.scatters;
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
        s.freeSpinMode = m_free.mode;
        s.freeSpinsRemaining = m_free.remaining;
        s.freeSpinScatters = m_free.scatters;
        const bool presenting = m_phase == RoundPhase::Presenting;
        if (presenting && m_showing == Popup::BonusWin) {
            s.prize = m_prize;
            s.bonusOwed = snapshotBonusPay(m_prize);
        }
        if ((presenting && m_showing == Popup::BoostersWon) || owes(kBoosters)) {
            s.boostersOwed = m_scratch.boostersAwarded;
        }
        if (presenting && m_showing == Popup::LevelUp) {
            s.levelGift = static_cast<double>(levelCompleteBonus(m_level.progress.level));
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
        const bool fresh = m_phase == RoundPhase::Idle && m_overlay == Popup::None && !m_free.mode;
        const char* fault = fresh ? snapshotFault(s, m_config.cells.count)
                                  : "this machine is in a round of its own";
        const int activeLines = m_config.activeLines;
        if (fault == nullptr && s.phase != RoundPhase::Idle) {
            // The spin is evaluated again from its stake and window: what it owes must follow.
            m_config.activeLines = s.lines;
            m_source.given(s.window, m_config, m_scratch);
            if (s.phase != RoundPhase::Spinning) {
                evaluate(m_config, s.stake, m_scratch);
            }
            fault = owedAmountsFault(
                s, SpinAwards{m_scratch.boostersAwarded, m_scratch.counts.bonus,
                              m_scratch.freeSpinsAwarded, m_scratch.payout.bonusWon});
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
        m_free.mode = s.freeSpinMode;
        m_free.remaining = s.freeSpinsRemaining;
        m_free.scatters = s.freeSpinScatters;
        m_owed = s.owed;
        m_showing = Popup::None;
        m_phase = s.phase;
        if (m_free.mode) {
            out.push({.kind = IntentKind::ShowRemainingSpins, .count = m_free.remaining});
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
    // The lines are scored when the window is taken (DrawnWindows.h).
    static void evaluate(const RoundConfig& /*config*/, const Stake& stake, SpinScore& s) {
        priceSpin(stake, s);
    }

    template <class Out>
    [[gnu::always_inline]] void startSpin(bool freeSpin, Out& out) {
        m_stake = Stake{m_controls.lineBet, m_controls.boosterPerSpin, freeSpin, m_free.scatters};
        m_spinTotalBet = totalBet();
        m_config.activeLines = m_controls.lines;
        const double total = static_cast<double>(m_spinTotalBet);
        if (m_level.on) {
            m_level.progress.experience += total;
            m_levelReached =
                m_levelReached || isLevelReached(m_level.progress.experience, m_level.threshold);
        }
        if (!freeSpin) {
            out.push({.kind = IntentKind::TakeStake,
                      .credit = Credit::Stake,
                      .count = -m_controls.boosterPerSpin,
                      .coins = -total,
                      .experience = m_level.progress.experience});
        } else {
            out.push(
                {.kind = IntentKind::AddExperience, .experience = m_level.progress.experience});
        }
        std::optional<Window> fed;
        if (m_feed != nullptr) {
            fed = m_feed->next();
        }
        if (fed) {
            m_source.given(*fed, m_config, m_scratch);
        } else {
            m_source.take(*m_draw, m_config, m_scratch);
        }
        m_phase = RoundPhase::Spinning;
        out.push({.kind = IntentKind::SpinReels, .flag = freeSpin});
    }

    // Ends the double-up offer if one stands. The flag is cleared whether or not it was set:
    // whether the last spin paid is the least predictable fact of a round, and a machine that
    // keeps no intents then has no branch on it.
    template <class Out>
    void withdrawDoubleUp(Out& out) {
        const bool offered = m_doubleUp.offered;
        m_doubleUp.offered = false;
        if (offered) {
            out.push({.kind = IntentKind::WithdrawDoubleUp});
        }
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
        m_doubleUp.offered = m_doubleUp.offered || offer;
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
                const LevelUp up =
                    carryOutLevelUp(m_level.progress.level, m_level.progress.maxBetIdx);
                m_level.progress.level = up.level;
                m_level.progress.experience = up.experience;
                m_level.progress.maxBetIdx = up.maxBet.maxIdx;
                m_level.progress.prevMaxBetIdx = up.maxBet.prevMaxIdx;
                m_level.threshold = up.threshold;
                m_controls.lineBet =
                    lineBetAt(up.maxBet.maxIdx);  // a level-up bets its new maximum
                out.push(
                    {.kind = IntentKind::LevelUp, .count = up.level, .experience = up.experience});
                return show(Popup::LevelUp, up.level, out);
            } else if (item == kRateOrAdvert) {
                if (shouldShowRatePrompt(m_spins, m_rate.showed, m_rate.rated)) {
                    m_rate.showed = true;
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
                if (m_free.mode && m_free.remaining > 0) {
                    m_phase = RoundPhase::FreeSpinDue;
                    return awaitFreeSpin(out);
                }
                if (m_free.mode) {
                    m_free.mode = false;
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
        std::array<ReelMarks, kReelCount> marks{};
        probe.counts = marksOfWindow(probe.window, marks);
        scoreWindow(m_config, m_stake, probe);
        return m_levelReached || probe.payout.amount > 0.0 || probe.payout.bonusWon ||
               probe.boostersAwarded > 0 || probe.freeSpinsAwarded > 0;
    }

    double snapshotBonusPay(int prize) const {
        return prize != 0 ? bonusWheelPay(prize, m_stake.lineBet, m_scratch.counts.bonus) : 0.0;
    }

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
    typename WindowSourceOf<Scratch>::type m_source;
    WindowFeed* m_feed = nullptr;
    LogSink m_log = nullptr;
    Controls m_controls;
    LevelTrack m_level;
    bool m_visitSteps = false;
    RateFlags m_rate;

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
    FreeSpinState m_free;
    bool m_advertShowing = false;
    DoubleUpOffer m_doubleUp;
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
