// The round machine: the order of a spin and what it owes, the free-spin count, the stake of
// a spin, the table of phase x event, and thousands of random event sequences that must
// always come back to idle with every awarded free spin played once, nothing unasked and
// nothing paid twice.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "math/RoundMachine.h"
#include "math/RoundPlay.h"
#include "math/RoundTestWindows.h"
#include "math/WindowQueue.h"

namespace {

using namespace slotmath;
using namespace roundtest;

const std::vector<Payline> kLines = threeRows();

struct Fixture {
    WindowQueue queue;
    RoundMachine machine{kLines, 1};
    RoundIntents out;

    explicit Fixture(std::initializer_list<Window> windows = {}, float lineBet = 1.0f,
                     int boosters = 0) {
        for (const Window& w : windows) {
            queue.push(w);
        }
        machine.setFeed(&queue);
        machine.setStake(lineBet, 3, boosters);
    }
    void spin(const Wallet& wallet = kRich) { machine.spinAsked(wallet, out); }
    void stop() { machine.reelsStopped(out); }
    void close(Choice choice = Choice::Close) {
        machine.popupClosed(machine.showing(), choice, out);
    }
    bool shows(Popup p) const {
        for (const RoundIntent& i : out) {
            if (i.kind == IntentKind::ShowPopup && i.popup == p) {
                return true;
            }
        }
        return false;
    }
    double paid(Credit credit) const {
        double sum = 0.0;
        for (const RoundIntent& i : out) {
            sum += i.kind == IntentKind::Pay && i.credit == credit ? i.coins : 0.0;
        }
        return sum;
    }
};

TEST(RoundMachine, ASpinThatCannotBePaidShowsItsPromptTheBoosterTestFirstAndChangesNothing) {
    struct Case {
        Wallet wallet;
        int boosterPerSpin;
        Popup prompt;
    };
    const Case cases[] = {
        {{0.0, 0}, 1, Popup::NoBooster},  // coins short too: the booster test comes first
        {{2.0, 5}, 1, Popup::NoMoney},
        {{2.999, 0}, 0, Popup::NoMoney},
        {{3.0, 0}, 0, Popup::None},  // exactly the total bet
    };
    for (const Case& c : cases) {
        Fixture f({kLose}, 1.0f, c.boosterPerSpin);
        f.spin(c.wallet);
        if (c.prompt == Popup::None) {
            ASSERT_NE(f.out.find(IntentKind::TakeStake), nullptr);
            EXPECT_EQ(f.machine.phase(), RoundPhase::Spinning);
            continue;
        }
        EXPECT_TRUE(f.shows(c.prompt));
        EXPECT_EQ(f.out.find(IntentKind::TakeStake), nullptr);
        EXPECT_EQ(f.out.find(IntentKind::SpinReels), nullptr);
        EXPECT_FALSE(f.machine.isIdle());
        f.machine.popupClosed(c.prompt, Choice::Buy, f.out);  // buy: the store follows
        EXPECT_EQ(f.machine.overlay(),
                  c.prompt == Popup::NoMoney ? Popup::CoinStore : Popup::BoosterStore);
        f.machine.popupClosed(f.machine.overlay(), Choice::Close, f.out);
        EXPECT_TRUE(f.machine.isIdle());
        EXPECT_EQ(f.queue.pending(), 1);  // no window was taken
    }
}

TEST(RoundMachine, APaidSpinTakesItsStakeAsOneChangeWithTheExperienceAndPaysItsWinOnce) {
    Fixture f({kWilds}, 2.0f, 2);
    f.machine.setProgress({.level = 5, .experience = 100.0, .maxBetIdx = 4, .prevMaxBetIdx = 4});
    f.spin();
    const RoundIntent* stake = f.out.find(IntentKind::TakeStake);
    ASSERT_NE(stake, nullptr);
    EXPECT_EQ(stake->coins, -6.0);
    EXPECT_EQ(stake->count, -2);
    EXPECT_EQ(stake->experience, 106.0);
    EXPECT_EQ(f.machine.window(), kWilds);
    f.machine.setStake(100.0f, 3, 9);  // the controls move during the spin: no repricing
    f.stop();
    SpinResult expected;
    expected.window = kWilds;
    evaluateWindow(RoundConfig{kLines, 3, 2.0, 2}, Stake{2.0, 2, false, 3}, expected);
    ASSERT_GT(expected.payout.amount, 0.0);
    EXPECT_EQ(f.paid(Credit::Win), expected.payout.amount);
    EXPECT_NE(f.out.find(IntentKind::OfferDoubleUp), nullptr);
    EXPECT_TRUE(f.shows(Popup::BigWin));
    f.close();
    EXPECT_EQ(f.paid(Credit::Win), 0.0);
    EXPECT_TRUE(f.machine.isIdle());
    EXPECT_EQ(f.machine.tally().lineWin, expected.payout.amount);
}

TEST(RoundMachine, ASpinThatOwesAtMostItsPayEndsAsTheQueueWouldEndIt) {
    // Most spins owe nothing or only their pay, and end at once; with the host's per-spin
    // step the same spins go through the whole queue. Both give the same intents, in order.
    constexpr Window kSmallWin = {0, 1, 2, 3, 4, 7, 7, 7, 5, 6, 0, 1, 2, 3, 4};
    for (const Window& w : {kLose, kSmallWin}) {
        std::vector<IntentKind> kinds[2];
        for (const bool queue : {false, true}) {
            Fixture f({w});
            f.machine.setVisitSteps(queue);
            f.spin();
            f.stop();
            for (const RoundIntent& i : f.out) {
                kinds[queue].push_back(i.kind);
            }
            EXPECT_EQ(f.paid(Credit::Win), w == kSmallWin ? 5.0 : 0.0);
            if (queue) {
                ASSERT_EQ(kinds[1].back(), IntentKind::ShowAdvert);
                kinds[1].pop_back();
                f.machine.advertFinished(f.out);
                EXPECT_TRUE(f.out.empty());
            }
            EXPECT_TRUE(f.machine.isIdle());
            EXPECT_EQ(f.machine.doubleUpOffered(), w == kSmallWin);
            EXPECT_EQ(f.machine.tally().lineWin, w == kSmallWin ? 5.0 : 0.0);
        }
        EXPECT_EQ(kinds[0], kinds[1]);
        EXPECT_EQ(kinds[0].size(), w == kSmallWin ? 2u : 0u);
    }
}

TEST(RoundMachine, TheQueueShowsBigWinThenBoostersThenLevelUpThenWheelThenFreeSpins) {
    // One spin that owes everything: each item waits for the close of the one before.
    Fixture f({kEverything}, 10.0f);
    f.machine.setProgress({.level = 1, .experience = 2499.0, .maxBetIdx = 3, .prevMaxBetIdx = 3});
    f.spin();
    f.stop();
    std::vector<Popup> order;
    for (int guard = 0; guard < 20 && !f.machine.isIdle(); ++guard) {
        if (f.machine.phase() == RoundPhase::Wheel) {
            order.push_back(Popup::BonusWheel);
            f.machine.wheelPrize(25, f.out);
            continue;
        }
        if (f.machine.phase() == RoundPhase::FreeSpinDue) {
            break;
        }
        order.push_back(f.machine.showing());
        f.close();
    }
    const std::vector<Popup> expected = {Popup::BoostersWon, Popup::LevelUp, Popup::BonusWheel,
                                         Popup::BonusWin, Popup::FreeSpinsWon};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(f.machine.phase(), RoundPhase::FreeSpinDue);
    EXPECT_EQ(f.machine.freeSpinsRemaining(), 5);
}

TEST(RoundMachine, ABoosterWinWaitsForTheBigWinAndGrantsOnceOnItsClose) {
    Fixture f({kWildsAndBoosters});
    f.spin();
    f.stop();
    EXPECT_TRUE(f.shows(Popup::BigWin));
    EXPECT_FALSE(f.shows(Popup::BoostersWon));
    f.close();
    EXPECT_TRUE(f.shows(Popup::BoostersWon));
    EXPECT_EQ(f.out.find(IntentKind::GrantBoosters), nullptr);
    f.close(Choice::Settings);  // the settings screen from the pop-up
    const RoundIntent* grant = f.out.find(IntentKind::GrantBoosters);
    ASSERT_NE(grant, nullptr);
    EXPECT_EQ(grant->count, 10);
    EXPECT_TRUE(f.shows(Popup::Settings));
    f.machine.popupClosed(Popup::BoostersWon, Choice::Close, f.out);  // a second close
    EXPECT_EQ(f.out.find(IntentKind::GrantBoosters), nullptr);
    f.machine.popupClosed(Popup::Settings, Choice::Close, f.out);
    EXPECT_TRUE(f.machine.isIdle());
}

TEST(RoundMachine, WheelPaysPrizeTimesLineBetTimesItsBonusFactorOnTheTotalsClose) {
    struct Case {
        Window window;
        int prize;
        double pay;
    };
    const Case cases[] = {{kBonus3, 25, 250.0}, {kBonus4, 25, 500.0}, {kBonus3, 0, 0.0}};
    for (const Case& c : cases) {
        Fixture f({c.window}, 10.0f);
        f.spin();
        f.stop();
        ASSERT_TRUE(f.shows(Popup::BonusWheel));
        ASSERT_EQ(f.machine.phase(), RoundPhase::Wheel);
        f.machine.wheelPrize(c.prize, f.out);
        ASSERT_TRUE(f.shows(Popup::BonusWin));
        EXPECT_EQ(f.out[0].coins, c.pay);      // what the total shows
        f.machine.wheelPrize(c.prize, f.out);  // a second prize is not expected
        EXPECT_TRUE(f.out.empty());
        f.close();
        EXPECT_EQ(f.paid(Credit::FeaturePayment), c.pay);
        EXPECT_TRUE(f.machine.isIdle());
        EXPECT_EQ(f.machine.tally().bonusWin, c.pay);
        EXPECT_TRUE(f.machine.tally().wheelTriggered);
    }
}

TEST(RoundMachine, AwardedFreeSpinsPlayAsThatManyAtTheStartPayAndARetriggerAddsItsOwn) {
    // Four scatters start 10 free spins at pay x 1.5; the third free spin retriggers with
    // three (5 more, the pay stays); then the round ends idle with no automatic paid spin.
    Fixture f({kScatters4, kLose, kLose, kScatters3});
    for (int i = 0; i < 12; ++i) {
        f.queue.push(kLose);
    }
    f.spin();
    f.stop();
    ASSERT_TRUE(f.shows(Popup::FreeSpinsWon));
    EXPECT_EQ(f.out[f.out.size() - 1].count, 10);
    f.close();
    int played = 0;
    int stakes = 0;
    std::vector<int> shownRemaining;
    for (int guard = 0; guard < 100 && !f.machine.isIdle(); ++guard) {
        switch (f.machine.phase()) {
            case RoundPhase::FreeSpinDue:
                ASSERT_NE(f.out.find(IntentKind::AwaitNextFreeSpin), nullptr);
                f.spin({0.0, 0});  // free spins need no purse
                ++played;
                stakes += f.out.find(IntentKind::TakeStake) != nullptr;
                shownRemaining.push_back(f.out.find(IntentKind::ShowRemainingSpins)->count);
                EXPECT_TRUE(f.machine.spinStake().freeSpins);
                EXPECT_EQ(f.machine.spinStake().freeSpinScatters, 4);
                break;
            case RoundPhase::Spinning:
                f.stop();
                break;
            default:
                EXPECT_EQ(f.machine.showing(), Popup::FreeSpinsWon);  // the retrigger
                f.close();
                break;
        }
    }
    EXPECT_EQ(played, 15);
    EXPECT_EQ(stakes, 0);
    EXPECT_EQ(shownRemaining.front(), 9);
    EXPECT_EQ(shownRemaining.back(), 0);
    EXPECT_TRUE(f.machine.isIdle());
    EXPECT_FALSE(f.machine.freeSpinMode());
    EXPECT_EQ(f.machine.tally().freeSpinsAwarded, 15);
    EXPECT_EQ(f.machine.tally().freeSpinsPlayed, 15);
}

TEST(RoundMachine, TheAdvertHoldsTheNextFreeSpinAndTheRatePromptComesAtThe50thSpin) {
    Fixture f({kScatters3});
    f.machine.setVisitSteps(true);
    f.spin();
    f.stop();
    const RoundIntent* advert = f.out.find(IntentKind::ShowAdvert);
    ASSERT_NE(advert, nullptr);
    EXPECT_TRUE(advert->flag);
    f.close();  // the free-spins pop-up: spins due, but the advert still shows
    EXPECT_EQ(f.machine.phase(), RoundPhase::FreeSpinDue);
    EXPECT_EQ(f.out.find(IntentKind::AwaitNextFreeSpin), nullptr);
    f.spin();
    EXPECT_EQ(f.out.find(IntentKind::SpinReels), nullptr);
    EXPECT_EQ(f.machine.ignoredEvents(), 1);
    f.machine.advertFinished(f.out);
    EXPECT_NE(f.out.find(IntentKind::AwaitNextFreeSpin), nullptr);

    struct Case {
        bool showed, rated;
        int promptAt;  // first spin of the visit that shows the prompt; 0: none in 300
    };
    for (const Case c : {Case{false, false, 50}, Case{true, false, 150}, Case{false, true, 0}}) {
        Fixture g;
        g.machine.setVisitSteps(true);
        g.machine.setRateFlags(c.showed, c.rated);
        int first = 0;
        for (int n = 1; n <= 300 && first == 0; ++n) {
            g.queue.push(kLose);
            g.spin();
            g.stop();
            if (g.machine.showing() == Popup::RatePrompt) {
                first = n;
                EXPECT_EQ(g.out.find(IntentKind::ShowAdvert), nullptr);
                g.close();
            } else {
                g.machine.advertFinished(g.out);
            }
            ASSERT_TRUE(g.machine.isIdle());
        }
        EXPECT_EQ(first, c.promptAt) << c.showed << c.rated;
    }
}

TEST(RoundMachine, ALevelUpBetsTheNewMaximumAndPaysItsGiftOnClose) {
    Fixture f({kLose});
    f.machine.setProgress({.level = 1, .experience = 2498.0, .maxBetIdx = 3, .prevMaxBetIdx = 3});
    f.spin();
    EXPECT_TRUE(f.machine.levelReached());
    f.stop();
    const RoundIntent* up = f.out.find(IntentKind::LevelUp);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->count, 2);
    EXPECT_TRUE(f.shows(Popup::LevelUp));
    EXPECT_EQ(f.machine.lineBet(), 40.0f);
    f.close();
    EXPECT_EQ(f.paid(Credit::LevelGift), levelCompleteBonus(2));
    EXPECT_TRUE(f.machine.isIdle());
    EXPECT_FALSE(f.machine.levelReached());
}

TEST(RoundMachine, TheDoubleUpIsOfferedOutsideFreeSpinsAndPaysOneResultOnce) {
    Fixture f({kWilds});
    f.spin();
    f.stop();
    f.close();  // the big win
    ASSERT_TRUE(f.machine.doubleUpOffered());
    f.machine.popupAsked(Popup::DoubleUp, f.out);
    EXPECT_TRUE(f.shows(Popup::DoubleUp));
    EXPECT_FALSE(f.machine.isIdle());
    f.machine.doubleUpResult(0.5, f.out);  // below a coin: nothing, and the game is over
    EXPECT_TRUE(f.out.empty());
    f.machine.doubleUpResult(80.0, f.out);
    EXPECT_TRUE(f.out.empty());
    f.machine.popupClosed(Popup::DoubleUp, Choice::Close, f.out);
    EXPECT_TRUE(f.machine.isIdle());
    f.machine.popupAsked(Popup::DoubleUp, f.out);  // the offer was used
    EXPECT_TRUE(f.out.empty());
}

// A paid spin's win is offered for the double-up until its free spins begin: the first free
// spin withdraws the offer, and nothing of it is left once they end.
TEST(RoundMachine, TheDoubleUpOfferEndsWhenFreeSpinsBegin) {
    // Three scatters on the top row and a small line win on the middle one.
    Fixture f({{8, 8, 8, 0, 1, 7, 7, 7, 4, 5, 0, 6, 5, 4, 3}});
    f.spin();
    f.stop();
    ASSERT_TRUE(f.machine.doubleUpOffered());
    while (f.machine.phase() == RoundPhase::Presenting) {
        f.close();
    }
    ASSERT_EQ(f.machine.phase(), RoundPhase::FreeSpinDue);
    f.machine.advertFinished(f.out);
    f.spin();
    EXPECT_NE(f.out.find(IntentKind::WithdrawDoubleUp), nullptr);
    EXPECT_FALSE(f.machine.doubleUpOffered());
    while (!f.machine.isIdle()) {
        if (f.machine.phase() == RoundPhase::Spinning) {
            f.stop();
        } else if (f.machine.phase() == RoundPhase::Presenting) {
            f.close();
        } else {
            f.machine.advertFinished(f.out);
            f.spin();
        }
    }
    f.machine.popupAsked(Popup::DoubleUp, f.out);
    EXPECT_TRUE(f.out.empty()) << "no offer is left after the free spins";
}

// ---- phase x event ----

// An event of the kind with the payload of the table below.
RoundEvent event(EventKind kind) {
    RoundEvent e;
    e.kind = kind;
    e.wallet = kRich;
    e.popup = kind == EventKind::PopupAsked ? Popup::Paytable : Popup::FreeSpinsWon;
    e.count = 10;
    e.coins = 5.0;
    return e;
}

enum class Reach { Idle, Spinning, Presenting, Wheel, FreeSpinDue };

Fixture* reach(Reach where) {
    switch (where) {
        case Reach::Idle:
            return new Fixture();
        case Reach::Spinning: {
            auto* f = new Fixture({kLose});
            f->spin();
            return f;
        }
        case Reach::Presenting: {
            auto* f = new Fixture({kWilds});
            f->spin();
            f->stop();
            return f;
        }
        case Reach::Wheel: {
            auto* f = new Fixture({kBonus3});
            f->spin();
            f->stop();
            return f;
        }
        case Reach::FreeSpinDue: {
            auto* f = new Fixture({kScatters3});
            f->spin();
            f->stop();
            f->close();
            return f;
        }
    }
    return nullptr;
}

TEST(RoundMachine, EveryEventThePhaseDoesNotExpectIsLoggedAndIgnored) {
    // Each row: a phase, then per event of the columns whether it is taken (T) or ignored (-).
    // Columns: spin asked, reels stopped, paytable asked, a pop-up closed that is not up,
    // wheel prize, double-up result, advert finished (none shows), host grant, background.
    const RoundEvent events[] = {
        event(EventKind::SpinAsked),       event(EventKind::ReelsStopped),
        event(EventKind::PopupAsked),      event(EventKind::PopupClosed),
        event(EventKind::WheelPrize),      event(EventKind::DoubleUpResult),
        event(EventKind::AdvertFinished),  event(EventKind::HostGrant),
        event(EventKind::AppToBackground),
    };
    struct Row {
        Reach phase;
        RoundPhase expected;
        const char* taken;
    };
    const Row rows[] = {
        {Reach::Idle, RoundPhase::Idle, "T-T----TT"},
        {Reach::Spinning, RoundPhase::Spinning, "-T-----TT"},
        {Reach::Presenting, RoundPhase::Presenting, "-------TT"},
        {Reach::Wheel, RoundPhase::Wheel, "----T--TT"},
        {Reach::FreeSpinDue, RoundPhase::FreeSpinDue, "T------TT"},
    };
    for (const Row& row : rows) {
        for (std::size_t e = 0; e < std::size(events); ++e) {
            std::unique_ptr<Fixture> f(reach(row.phase));
            ASSERT_EQ(f->machine.phase(), row.expected);
            const int ignoredBefore = f->machine.ignoredEvents();
            static std::string lastLog;
            f->machine.setLogSink([](const char* line) { lastLog = line; });
            lastLog.clear();
            f->machine.handle(events[e], f->out);
            const bool taken = e < std::char_traits<char>::length(row.taken) && row.taken[e] == 'T';
            SCOPED_TRACE(std::string(phaseName(row.expected)) + " x " + eventName(events[e].kind));
            EXPECT_EQ(f->machine.ignoredEvents() - ignoredBefore, taken ? 0 : 1);
            if (!taken) {
                EXPECT_TRUE(f->out.empty());
                EXPECT_EQ(f->machine.phase(), row.expected);
                EXPECT_NE(lastLog.find("not expected in phase"), std::string::npos) << lastLog;
            }
        }
    }
}

// ---- random sequences ----

TEST(RoundMachine, RandomEventSequencesAlwaysComeBackToIdleAndNeverPayTwiceOrUnasked) {
    const Window pool[] = {kLose,   kLose,      kScatters3, kScatters4,        kBonus3,
                           kBonus4, kBoosters3, kWilds,     kWildsAndBoosters, kEverything};
    Xoshiro256 random(20261225);
    auto below = [&random](int n) { return static_cast<int>(random.below(n)); };
    int freeSpinRounds = 0;
    int wheels = 0;
    for (int sequence = 0; sequence < 3000; ++sequence) {
        Fixture f({}, 1.0f + static_cast<float>(below(3)), below(2));
        f.machine.setVisitSteps(below(2) == 0);
        f.machine.setRateFlags(below(2) == 0, below(2) == 0);
        f.machine.setProgress({.level = 1 + below(3),
                               .experience = 2400.0 + below(200),
                               .maxBetIdx = 3,
                               .prevMaxBetIdx = 3});
        for (int w = 0; w < 40; ++w) {
            f.queue.push(pool[below(static_cast<int>(std::size(pool)))]);
        }
        // Per spin: one win payment, one boosters grant, one wheel payment per wheel.
        int winPays = 0;
        int boosterGrants = 0;
        int featurePays = 0;
        int wheelsThisSpin = 0;
        int levelGifts = 0;
        int levelUps = 0;
        const auto check = [&](const RoundEvent& e) {
            for (const RoundIntent& i : f.out) {
                if (i.kind == IntentKind::SpinReels || i.kind == IntentKind::TakeStake) {
                    ASSERT_EQ(e.kind, EventKind::SpinAsked);
                    winPays = boosterGrants = featurePays = wheelsThisSpin = 0;
                }
                if (i.kind == IntentKind::Pay && i.credit == Credit::Win) {
                    ASSERT_EQ(e.kind, EventKind::ReelsStopped);
                    ASSERT_EQ(++winPays, 1);
                }
                if (i.kind == IntentKind::GrantBoosters && i.credit == Credit::Win) {
                    ASSERT_EQ(e.popup, Popup::BoostersWon);
                    ASSERT_EQ(++boosterGrants, 1);
                }
                if (i.kind == IntentKind::Pay && i.credit == Credit::FeaturePayment) {
                    ASSERT_EQ(e.popup, Popup::BonusWin);
                    ASSERT_LE(++featurePays, wheelsThisSpin);
                }
                if (i.kind == IntentKind::Pay && i.credit == Credit::LevelGift) {
                    ASSERT_EQ(e.popup, Popup::LevelUp);
                    ASSERT_LE(++levelGifts, levelUps);
                }
                if (i.kind == IntentKind::LevelUp) {
                    ++levelUps;
                }
                if (i.kind == IntentKind::Pay && (i.credit == Credit::HostGrant)) {
                    ASSERT_EQ(e.kind, EventKind::HostGrant);
                }
                if (i.kind == IntentKind::Pay && i.credit == Credit::DoubleUp) {
                    ASSERT_EQ(e.kind, EventKind::DoubleUpResult);
                }
            }
            if (e.kind == EventKind::WheelPrize && !f.out.empty()) {
                ++wheelsThisSpin;
            }
        };
        // A random walk of events: mostly the ones the phase waits for, often any other.
        for (int step = 0; step < 120; ++step) {
            RoundEvent e;
            const int pick = below(12);
            const Popup popups[] = {f.machine.showing(), f.machine.overlay(), Popup::Paytable,
                                    Popup::DoubleUp,     Popup::CoinStore,    Popup::BigWin};
            e.popup = popups[below(6)];
            e.choice = static_cast<Choice>(below(3));
            e.wallet = below(8) == 0 ? Wallet{0.0, 0} : kRich;
            switch (pick) {
                case 0:
                case 1:
                    e.kind = EventKind::SpinAsked;
                    break;
                case 2:
                case 3:
                    e.kind = EventKind::ReelsStopped;
                    break;
                case 4:
                case 5:
                case 6:
                    e.kind = EventKind::PopupClosed;
                    break;
                case 7:
                    e.kind = EventKind::PopupAsked;
                    break;
                case 8:
                    e.kind = EventKind::WheelPrize;
                    e.count = below(3) * 25;
                    break;
                case 9:
                    e.kind = EventKind::DoubleUpResult;
                    e.coins = below(3) * 10.0;
                    break;
                case 10:
                    e.kind = EventKind::AdvertFinished;
                    break;
                default:
                    e.kind = below(2) == 0 ? EventKind::HostGrant : EventKind::AppToBackground;
                    e.coins = 50.0;
                    e.count = below(2);
                    break;
            }
            f.machine.handle(e, f.out);
            check(e);
            if (HasFatalFailure()) {
                FAIL() << "sequence " << sequence << " step " << step;
            }
        }
        // Then the answers the machine waits for: it comes back to idle.
        Xoshiro256 wheel(static_cast<std::uint64_t>(sequence));
        for (int step = 0; step < 2000 && !f.machine.isIdle(); ++step) {
            RoundEvent e;
            switch (f.machine.phase()) {
                case RoundPhase::Spinning:
                    e.kind = EventKind::ReelsStopped;
                    break;
                case RoundPhase::Wheel:
                    e.kind = EventKind::WheelPrize;
                    e.count = drawWheelPrize(wheel);
                    break;
                case RoundPhase::FreeSpinDue:
                    e.kind = f.machine.overlay() != Popup::None ? EventKind::PopupClosed
                             : f.machine.advertShowing()        ? EventKind::AdvertFinished
                                                                : EventKind::SpinAsked;
                    e.popup = f.machine.overlay();
                    break;
                default:
                    e.kind = EventKind::PopupClosed;
                    e.popup = f.machine.overlay() != Popup::None ? f.machine.overlay()
                                                                 : f.machine.showing();
                    break;
            }
            f.machine.handle(e, f.out);
            check(e);
            ASSERT_FALSE(HasFatalFailure()) << "sequence " << sequence;
        }
        ASSERT_TRUE(f.machine.isIdle())
            << "sequence " << sequence << " stuck in " << phaseName(f.machine.phase());
        ASSERT_FALSE(f.machine.freeSpinMode());
        const RoundTally& t = f.machine.tally();
        ASSERT_EQ(t.freeSpinsPlayed, t.freeSpinsAwarded) << "sequence " << sequence;
        freeSpinRounds += t.freeSpinsPlayed > 0;
        wheels += t.wheels;
    }
    EXPECT_GT(freeSpinRounds, 100);
    EXPECT_GT(wheels, 100);
}

}  // namespace
