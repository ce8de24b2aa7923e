// A round cut anywhere and carried on from its saved text pays what the uncut round pays:
// thousands of random rounds, each cut at every step, snapshot -> text -> parse -> restore into
// a fresh machine -> the answers it waits for. And the text is read strictly.

#include "data/RoundSnapshotText.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "NumericLocale.h"
#include "math/RoundMachine.h"
#include "math/RoundTestWindows.h"
#include "math/WheelMotion.h"
#include "math/WindowQueue.h"

namespace {

using namespace slotmath;
using namespace roundtest;

const std::vector<Payline> kLines = threeRows();

// What a stretch of play gives and takes.
struct Totals {
    double won = 0.0;  // spin pays, wheels and level-up gifts
    double staked = 0.0;
    int boostersGranted = 0;
    int freeSpinsPlayed = 0;
    int levelUps = 0;
    int pays = 0;

    void add(const RoundIntents& out) {
        for (const RoundIntent& i : out) {
            const bool owedCredit = i.credit == Credit::Win || i.credit == Credit::FeaturePayment ||
                                    i.credit == Credit::LevelGift;
            if (i.kind == IntentKind::Pay && owedCredit) {
                won += i.coins;
                ++pays;
            }
            if (i.kind == IntentKind::GrantBoosters && i.credit == Credit::Win) {
                boostersGranted += i.count;
            }
            staked += i.kind == IntentKind::TakeStake ? -i.coins : 0.0;
            freeSpinsPlayed += i.kind == IntentKind::AddExperience ? 1 : 0;
            levelUps += i.kind == IntentKind::LevelUp ? 1 : 0;
        }
    }
    Totals& operator+=(const Totals& o) {
        won += o.won;
        staked += o.staked;
        boostersGranted += o.boostersGranted;
        freeSpinsPlayed += o.freeSpinsPlayed;
        levelUps += o.levelUps;
        pays += o.pays;
        return *this;
    }
    bool operator==(const Totals&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Totals& t) {
    return os << "won " << t.won << " in " << t.pays << " pays, staked " << t.staked
              << ", boosters " << t.boostersGranted << ", free spins " << t.freeSpinsPlayed
              << ", level-ups " << t.levelUps;
}

// The controls, progress and windows a random round starts from.
struct RoundStart {
    float lineBet = 1.0f;
    int boosterPerSpin = 0;
    bool visitSteps = false;
    bool rateShowed = false;
    bool rated = false;
    Progress progress;
    WindowQueue windows;
};

struct Machine {
    WindowQueue queue;
    RoundMachine machine{kLines, 1};
    RoundIntents out;

    explicit Machine(const RoundStart& s) : queue(s.windows) {
        machine.setFeed(&queue);
        machine.setStake(s.lineBet, 3, s.boosterPerSpin);
        machine.setVisitSteps(s.visitSteps);
        machine.setRateFlags(s.rateShowed, s.rated);
        machine.setProgress(s.progress);
    }
};

// The answer the machine waits for; nothing when it is idle. The wheel stops on a prize that
// follows from the window, so the answers from a state are always the same.
std::optional<RoundEvent> awaited(const RoundMachine& m) {
    if (m.isIdle()) {
        return std::nullopt;
    }
    RoundEvent e;
    switch (m.phase()) {
        case RoundPhase::Spinning:
            e.kind = EventKind::ReelsStopped;
            break;
        case RoundPhase::Wheel:
            e.kind = EventKind::WheelPrize;
            e.count = kBonusWheelPrizes[static_cast<std::size_t>(
                std::accumulate(m.window().begin(), m.window().end(), 0) % kWheelSectors)];
            break;
        case RoundPhase::FreeSpinDue:
            e.kind = m.overlay() != Popup::None ? EventKind::PopupClosed
                     : m.advertShowing()        ? EventKind::AdvertFinished
                                                : EventKind::SpinAsked;
            e.popup = m.overlay();
            e.wallet = kRich;
            break;
        default:
            e.kind = EventKind::PopupClosed;
            e.popup = m.overlay() != Popup::None ? m.overlay() : m.showing();
            break;
    }
    return e;
}

// Answers until the round is idle again; what that gives.
Totals settle(Machine& m) {
    Totals t;
    for (int step = 0; step < 5000; ++step) {
        const std::optional<RoundEvent> e = awaited(m.machine);
        if (!e) {
            return t;
        }
        m.machine.handle(*e, m.out);
        t.add(m.out);
    }
    ADD_FAILURE() << "the round did not come back to idle";
    return t;
}

// A random event, mostly one the phase waits for, often any other.
RoundEvent randomEvent(const RoundMachine& m, Xoshiro256& random) {
    auto below = [&random](int n) { return static_cast<int>(random.below(n)); };
    RoundEvent e;
    const Popup popups[] = {m.showing(), m.overlay(), Popup::Paytable, Popup::DoubleUp,
                            Popup::Settings};
    e.popup = popups[below(5)];
    e.choice = static_cast<Choice>(below(3));
    e.wallet = below(8) == 0 ? Wallet{0.0, 0} : kRich;
    const EventKind kinds[] = {
        EventKind::SpinAsked,      EventKind::SpinAsked,   EventKind::ReelsStopped,
        EventKind::PopupClosed,    EventKind::PopupClosed, EventKind::PopupClosed,
        EventKind::PopupAsked,     EventKind::WheelPrize,  EventKind::DoubleUpResult,
        EventKind::AdvertFinished, EventKind::HostGrant};
    e.kind = kinds[below(static_cast<int>(std::size(kinds)))];
    e.count = e.kind == EventKind::WheelPrize ? below(3) * 25 : below(2);
    e.coins = below(3) * 10.0;
    return e;
}

TEST(RoundSnapshotText, ARoundCutAtAnyStepAndCarriedOnFromItsTextPaysWhatTheUncutRoundPays) {
    const Window pool[] = {kLose,   kLose,      kScatters3, kScatters4,        kBonus3,
                           kBonus4, kBoosters3, kWilds,     kWildsAndBoosters, kEverything};
    Xoshiro256 random(20261225);
    auto below = [&random](int n) { return static_cast<int>(random.below(n)); };
    long cuts = 0;
    long owedCuts = 0;
    for (int sequence = 0; sequence < 2000; ++sequence) {
        RoundStart setup;
        setup.lineBet = nBetArray[static_cast<std::size_t>(below(4))];
        setup.boosterPerSpin = below(3);
        setup.visitSteps = below(2) == 0;
        setup.rateShowed = below(2) == 0;
        setup.rated = below(2) == 0;
        setup.progress = {.level = 1 + below(3),
                          .experience = 2300.0 + below(300),
                          .maxBetIdx = 3,
                          .prevMaxBetIdx = 3};
        for (int w = 0; w < 30; ++w) {
            setup.windows.push(pool[below(static_cast<int>(std::size(pool)))]);
        }
        // The uncut round: a random walk, then the answers; its events kept, with what each
        // gives, for the cuts.
        constexpr std::size_t kWalk = 30;
        std::vector<RoundEvent> events;
        std::vector<Totals> given;
        {
            Machine whole(setup);
            for (std::size_t step = 0; step < kWalk; ++step) {
                events.push_back(randomEvent(whole.machine, random));
                whole.machine.handle(events.back(), whole.out);
                given.emplace_back().add(whole.out);
            }
            while (const std::optional<RoundEvent> e = awaited(whole.machine)) {
                events.push_back(*e);
                whole.machine.handle(*e, whole.out);
                given.emplace_back().add(whole.out);
                ASSERT_LT(events.size(), 3000u);
            }
        }
        // From the end of the walk on, the uncut round is its own answers: what it gives from
        // a step on is the sum of what its events give.
        std::vector<Totals> givenFrom(events.size() + 1);
        for (std::size_t i = events.size(); i-- > 0;) {
            givenFrom[i] = givenFrom[i + 1];
            givenFrom[i] += given[i];
        }
        Machine played(setup);
        for (std::size_t cut = 0; cut <= events.size(); ++cut) {
            if (cut > 0) {
                played.machine.handle(events[cut - 1], played.out);
            }
            const RoundSnapshot saved = played.machine.snapshot();
            const std::string text = formatRoundSnapshot(saved);
            std::string why;
            const std::optional<RoundSnapshot> read = parseRoundSnapshot(text, &why);
            ASSERT_TRUE(read) << why << "\n" << text;
            ASSERT_EQ(formatRoundSnapshot(*read), text);

            // The game ends here; a fresh one starts from what the profile holds.
            RoundStart after;
            after.lineBet = played.machine.lineBet();
            after.boosterPerSpin = played.machine.boosterPerSpin();
            after.visitSteps = setup.visitSteps;
            after.rateShowed = setup.rateShowed;
            after.rated = setup.rated;
            after.progress = played.machine.progress();
            after.windows = played.queue;
            Machine resumed(after);
            // Past the queued windows both draw on from where the uncut round's draw stands.
            resumed.machine.drawGenerator() = played.machine.drawGenerator();
            ASSERT_TRUE(resumed.machine.restore(*read, resumed.out))
                << "sequence " << sequence << " cut " << cut << "\n"
                << text;
            Totals carriedOn;
            carriedOn.add(resumed.out);
            carriedOn += settle(resumed);
            ASSERT_TRUE(resumed.machine.isIdle());

            // What the uncut round gives from here when the answers come now.
            Totals uncut = givenFrom[cut];
            if (cut < kWalk) {
                Machine same(setup);
                for (std::size_t i = 0; i < cut; ++i) {
                    same.machine.handle(events[i], same.out);
                }
                uncut = settle(same);
            }
            ASSERT_EQ(carriedOn, uncut) << "sequence " << sequence << " cut " << cut << "\n"
                                        << text;
            ++cuts;
            owedCuts += saved.owesNothing() ? 0 : 1;
        }
    }
    EXPECT_GT(owedCuts, cuts / 4);  // the cuts do fall where rewards are owed
}

TEST(RoundSnapshotText, ASnapshotIsWrittenInOneLineOfNamedFieldsAndReadBackExactly) {
    QUORREL_UNDER_COMMA_DECIMAL_LOCALE(comma);  // the text must not notice the app's locale
    RoundSnapshot s;
    s.phase = RoundPhase::Presenting;
    s.showing = Popup::BonusWin;
    s.owed = (1u << RoundMachine::kFreeSpins) | (1u << RoundMachine::kNextFreeSpin);
    s.stake = {.lineBet = 0.5, .boosterPerSpin = 2, .freeSpins = true, .freeSpinScatters = 4};
    s.lines = 25;
    s.window = kEverything;
    s.spinWin = 12.25;
    s.levelReached = true;
    s.prize = 25;
    s.freeSpinMode = true;
    s.freeSpinsRemaining = 7;
    s.freeSpinScatters = 4;
    s.bonusOwed = 37.5;
    const std::string text = formatRoundSnapshot(s);
    EXPECT_EQ(
        text,
        "phase=presenting showing=bonusWin owed=freeSpins,nextFreeSpin lineBet=0.5 lines=25 "
        "boosterPerSpin=2 freeSpin=1 spinScatters=4 window=8,8,8,0,1,10,10,10,5,6,11,11,11,2,3 "
        "win=12.25 levelReached=1 prize=25 freeSpinMode=1 freeSpinsLeft=7 freeSpinScatters=4 "
        "boostersOwed=0 bonusOwed=37.5 levelGift=0");
    const std::optional<RoundSnapshot> read = parseRoundSnapshot(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(formatRoundSnapshot(*read), text);
    EXPECT_EQ(read->stake.lineBet, 0.5);
    EXPECT_EQ(read->window, kEverything);
    EXPECT_EQ(formatRoundSnapshot(RoundSnapshot{}).substr(0, 30), "phase=idle showing=none owed=-");
}

TEST(RoundSnapshotText, ATextThatIsNotWhollyASnapshotIsNone) {
    RoundSnapshot s;
    s.phase = RoundPhase::Wheel;
    s.showing = Popup::BonusWheel;
    s.owed = 1u << RoundMachine::kNextFreeSpin;
    s.lines = 3;
    s.window = kBonus3;
    const std::string good = formatRoundSnapshot(s);
    ASSERT_TRUE(parseRoundSnapshot(good));
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    const std::string bad[] = {
        "",
        " " + good,
        good + " ",
        good + " extra=1",
        good.substr(0, good.rfind(' ')),  // the last field missing
        replaced("phase=wheel", "phase=turning"),
        replaced("showing=bonusWheel", "showing=wheel"),
        replaced("owed=nextFreeSpin", "owed="),
        replaced("owed=nextFreeSpin", "owed=nextFreeSpin,nextFreeSpin"),
        replaced("owed=nextFreeSpin", "owed=nextFreeSpin,"),
        replaced("owed=nextFreeSpin", "owed=jackpot"),
        replaced("lines=3", "lines=3.0"),
        replaced("lines=3", "lines=1e1"),
        replaced("lines=3", "lines=99999999999"),
        replaced("lines=3 boosterPerSpin=0", "boosterPerSpin=0 lines=3"),  // out of order
        replaced("lineBet=1", "lineBet=nan"),
        replaced("lineBet=1", "lineBet=inf"),
        replaced("lineBet=1", "lineBet=1,5"),  // a comma locale's number
        replaced("lineBet=1", "lineBet= 1"),
        replaced("lineBet=1", "lineBet=0x1p0"),
        replaced("freeSpin=0", "freeSpin=2"),
        replaced("freeSpin=0", "freeSpin=true"),
        replaced("window=10,10,10", "window=10,10"),         // fourteen symbols
        replaced("window=10,10,10", "window=10,10,10,10"),   // sixteen
        replaced("window=10,10,10", "window=12,10,10"),      // not a symbol
        replaced("window=10,10,10", "window=-1,10,10"),      // not a symbol
        replaced("window=10,10,10", "window=10,,10"),        // an empty cell
        replaced("levelGift=0", "levelGift=0 levelGift=0"),  // repeated
        replaced("levelGift=0", "LevelGift=0"),              // another name
        replaced("win=0", "win:0"),
    };
    for (const std::string& text : bad) {
        std::string why;
        EXPECT_FALSE(parseRoundSnapshot(text, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

}  // namespace
