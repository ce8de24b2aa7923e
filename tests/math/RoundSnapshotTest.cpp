// What a round owes, carried into a fresh machine: each owed state resumes where it stood and
// pays what it still owes once, and a snapshot that describes no round the machine can carry
// on is refused with one log line, changing nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "math/RoundMachine.h"
#include "math/RoundTestWindows.h"
#include "math/WindowQueue.h"

namespace {

using namespace slotmath;
using namespace roundtest;

// Plays rounds from a scripted queue of windows, takes a snapshot partway, restores it into a
// second machine and compares what that one asks for and pays with what was still owed. Game ties
// a queue, a machine and its intents together: a test calls spinAsked, reelsStopped, wheelPrize or
// popupClosed in the order of play and reads the answer from out. The tests cover resuming, states
// saved as what follows them, the level-up gift, and snapshots that restore must refuse. Where
// progress matters, a test sets it on the fresh machine before the restore.
const std::vector<Payline> kSnapshotLines = threeRows();
// Experience just short of level 2: a single losing spin at the default stake carries the machine
// over, which is how the level-up test gets its pop-up without any win.
const Progress kNearLevel2{.level = 1, .experience = 2499.0, .maxBetIdx = 3, .prevMaxBetIdx = 3};

// The machine is handed the address of queue, so a Game has to stay where it was built; a copy
// would have a machine still pointing at the first queue. Assigning new contents to queue keeps
// the address and is fine.
struct Game {
    WindowQueue queue;
    RoundMachine machine{kSnapshotLines, 1};
    RoundIntents out;

    explicit Game(std::initializer_list<Window> windows, float lineBet = 10.0f) {
        for (const Window& w : windows) {
            queue.push(w);
        }
        machine.setFeed(&queue);
        machine.setStake(lineBet, 3, 0);
        machine.setProgress({.level = 1, .experience = 0.0, .maxBetIdx = 3, .prevMaxBetIdx = 3});
    }
    // Answers whatever pop-up is up at the moment, so a test can walk through a round without
    // naming each one.
    void close() { machine.popupClosed(machine.showing(), Choice::Close, out); }
    // Writes the intents in order as one line to compare with, leaving out counts of zero. A
    // pop-up of a wheel prize of 25 reads "showPopup:bonusWin#25", and a payment of 300 coins
    // reads "pay$300".
    std::string intents() const {
        std::string text;
        for (const RoundIntent& i : out) {
            text += std::string(text.empty() ? "" : " ") + intentName(i.kind);
            if (i.kind == IntentKind::ShowPopup) {
                text += std::string(":") + popupName(i.popup);
            }
            if (i.count != 0) {
                text += "#" + std::to_string(i.count);
            }
            if (i.kind == IntentKind::Pay) {
                // The cast drops any part coin, so this text cannot tell 7.5 from 7. Exact amounts
                // are compared on the coins themselves.
                text += "$" + std::to_string(static_cast<long long>(i.coins));
            }
        }
        return text;
    }
};

TEST(RoundSnapshot, EachOwedStateResumesInAFreshMachineAndPaysWhatItStillOwesOnce) {
    // Each row: the windows of a round, how far it is played, what the fresh machine does at
    // the restore, then the answers it waits for and what they pay.
    struct Row {
        const char* name;
        std::vector<Window> windows;
        std::function<void(Game&)> playTo;
        const char* resumed;
        double paidAfter;  // coins paid from the restore on
        int boostersAfter;
        int freeSpinsAfter;
    };
    const auto spinOnly = [](Game& g) { g.machine.spinAsked(kRich, g.out); };
    // Stopping the reels takes the round to the first pop-up that its window calls for, or to the
    // wheel.
    const auto stopped = [](Game& g) {
        g.machine.spinAsked(kRich, g.out);
        g.machine.reelsStopped(g.out);
    };
    // The 250 coins are the prize of 25 at the default line bet of 10. They are still owed whether
    // the cut comes before the wheel is answered or while its total shows, so both rows expect the
    // same pay.
    const Row rows[] = {
        {"reels turning", {kWilds}, spinOnly, "spinReels", 0.0, 0, 0},  // pays the spin
        {"the wheel up", {kBonus3}, stopped, "showPopup:bonusWheel", 250.0, 0, 0},
        {"its total up",
         {kBonus3},
         [](Game& g) {
             g.machine.spinAsked(kRich, g.out);
             g.machine.reelsStopped(g.out);
             g.machine.wheelPrize(25, g.out);
         },
         "showPopup:bonusWin#25",
         250.0,
         0,
         0},
        {"boosters won up", {kBoosters3}, stopped, "showPopup:boostersWon#10", 0.0, 10, 0},
        {"free spins won up", {kScatters3}, stopped, "showPopup:freeSpinsWon#5", 0.0, 0, 5},
        {"free spins waiting",
         {kScatters3},
         [](Game& g) {
             g.machine.spinAsked(kRich, g.out);
             g.machine.reelsStopped(g.out);
             g.close();
             // Four of the five free spins are left after this one, so the row expects a count of
             // 4 at the restore and four more spins after it.
             g.machine.spinAsked(kRich, g.out);  // the first free spin ...
             g.machine.reelsStopped(g.out);      // ... lost: 4 left
         },
         "showRemainingSpins#4 awaitNextFreeSpin",
         0.0,
         0,
         4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The uncut round, for what the rest of it pays.
        Game whole(std::initializer_list<Window>{});
        Game cut(std::initializer_list<Window>{});
        for (const Window& w : row.windows) {
            whole.queue.push(w);
            cut.queue.push(w);
        }
        // Losing windows for the free spins to draw. Five free spins need five of them; the rest
        // are spare, and they add no pay that could blur the totals.
        for (int i = 0; i < 10; ++i) {
            whole.queue.push(kLose);
            cut.queue.push(kLose);
        }
        row.playTo(cut);
        const RoundSnapshot saved = cut.machine.snapshot();
        ASSERT_FALSE(saved.owesNothing());

        Game fresh(std::initializer_list<Window>{});
        // The fresh machine draws from where the cut one stopped. The window of the round in
        // progress has already left this queue, so its pay can come only from the snapshot.
        fresh.queue = cut.queue;
        fresh.machine.setProgress(cut.machine.progress());
        ASSERT_TRUE(fresh.machine.restore(saved, fresh.out));
        EXPECT_EQ(fresh.intents(), row.resumed);
        double paid = 0.0;
        int boosters = 0;
        int freeSpins = 0;
        // Adds up the whole of out after each call, so the totals are right only while a machine
        // call leaves its own intents there and not those of earlier calls.
        const auto tally = [&] {
            for (const RoundIntent& i : fresh.out) {
                paid += i.kind == IntentKind::Pay ? i.coins : 0.0;
                boosters += i.kind == IntentKind::GrantBoosters ? i.count : 0;
                // A free spin is counted by the experience it adds when it is asked for. The spin
                // that was turning at the cut was asked for before it, so the first row expects 0.
                freeSpins += i.kind == IntentKind::AddExperience ? 1 : 0;
                // The stake was taken before the cut and free spins take none, so a stake taken
                // here would charge the player twice for one round.
                EXPECT_NE(i.kind, IntentKind::TakeStake);
            }
        };
        tally();
        // Gives the machine the answer its phase waits for until the round ends. The guard turns a
        // round that never ends into a failed isIdle check instead of a test that hangs.
        for (int guard = 0; guard < 100 && !fresh.machine.isIdle(); ++guard) {
            switch (fresh.machine.phase()) {
                case RoundPhase::Spinning:
                    fresh.machine.reelsStopped(fresh.out);
                    break;
                case RoundPhase::Wheel:
                    fresh.machine.wheelPrize(25, fresh.out);
                    break;
                case RoundPhase::FreeSpinDue:
                    fresh.machine.spinAsked(kRich, fresh.out);
                    break;
                default:
                    fresh.close();
                    break;
            }
            tally();
        }
        EXPECT_TRUE(fresh.machine.isIdle());
        // This row is picked out by its name, which must match the table. Its pay is read from the
        // uncut round, so the 0.0 in its paidAfter column is not compared.
        if (std::string(row.name) == "reels turning") {
            whole.machine.spinAsked(kRich, whole.out);
            whole.machine.reelsStopped(whole.out);
            EXPECT_EQ(paid, whole.out.find(IntentKind::Pay)->coins);  // the spin's own pay
        } else {
            EXPECT_EQ(paid, row.paidAfter);
        }
        EXPECT_EQ(boosters, row.boostersAfter);
        EXPECT_EQ(freeSpins, row.freeSpinsAfter);
    }
}

TEST(RoundSnapshot, WhatGivesNothingMoreIsSavedAsWhatFollowsIt) {
    // An empty spin, a big win or a rate prompt never comes back after a quit: what is saved
    // is nothing, or the next free spin due.
    struct Row {
        const char* name;
        std::vector<Window> windows;
        // With 1 the scatter spin stops, its pop-up is closed and the first free spin turns,
        // leaving 4. With 5 the same steps reach the fifth free spin, leaving 0.
        int stopsThenSpin;  // reel stops (each followed by closing what shows), then a spin
        RoundPhase saved;
        int freeSpinsLeft;
    };
    // The outcome is known while the reels still turn, so an empty spin can be saved as finished.
    // A boosters spin stays Spinning because its boosters are still to be granted.
    const Row rows[] = {
        {"an empty spin turning", {kLose}, 0, RoundPhase::Idle, 0},
        {"a paying spin turning", {kWilds}, 0, RoundPhase::Spinning, 0},
        {"a boosters spin turning", {kBoosters3}, 0, RoundPhase::Spinning, 0},
        {"an empty free spin turning", {kScatters3, kLose}, 1, RoundPhase::FreeSpinDue, 4},
        {"the last free spin turning, empty",
         {kScatters3, kLose, kLose, kLose, kLose, kLose},
         5,
         RoundPhase::Idle,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Game g(std::initializer_list<Window>{});
        for (const Window& w : row.windows) {
            g.queue.push(w);
        }
        g.machine.spinAsked(kRich, g.out);
        for (int i = 0; i < row.stopsThenSpin; ++i) {
            g.machine.reelsStopped(g.out);
            // Only a stop that shows something needs closing; a lost free spin goes straight on to
            // the next one.
            if (g.machine.phase() == RoundPhase::Presenting) {
                g.close();
            }
            g.machine.spinAsked(kRich, g.out);
        }
        // The snapshot must be taken with the reels turning, or the row would test another state
        // than its name says.
        ASSERT_EQ(g.machine.phase(), RoundPhase::Spinning);
        const RoundSnapshot s = g.machine.snapshot();
        EXPECT_EQ(s.phase, row.saved);
        EXPECT_EQ(s.freeSpinsRemaining, row.freeSpinsLeft);
        EXPECT_EQ(s.owesNothing(), row.saved == RoundPhase::Idle);
    }
    // A big win shows: its pay is made; nothing more is owed.
    Game big({kWilds});
    big.machine.spinAsked(kRich, big.out);
    big.machine.reelsStopped(big.out);
    ASSERT_EQ(big.machine.showing(), Popup::BigWin);
    EXPECT_TRUE(big.machine.snapshot().owesNothing());
}

TEST(RoundSnapshot, ALevelUpGiftStillOwedIsPaidAtTheRestoreAndTheLevelIsNotReachedAgain) {
    Game g({kLose});
    g.machine.setProgress(kNearLevel2);
    g.machine.spinAsked(kRich, g.out);
    g.machine.reelsStopped(g.out);
    ASSERT_EQ(g.machine.showing(), Popup::LevelUp);
    const RoundSnapshot saved = g.machine.snapshot();
    EXPECT_EQ(saved.levelGift, levelCompleteBonus(2));

    Game fresh({kLose});
    // The level was already raised in the first machine, so its progress goes over as it stands.
    // With level 1 here, the check that no level is reached again would prove little.
    fresh.machine.setProgress(g.machine.progress());  // level 2, as the profile holds it
    ASSERT_TRUE(fresh.machine.restore(saved, fresh.out));
    // The text holds the payment alone: the pop-up is not shown a second time, and with nothing
    // else owed the machine is idle at once.
    EXPECT_EQ(fresh.intents(), "pay$" + std::to_string(levelCompleteBonus(2)));
    EXPECT_TRUE(fresh.machine.isIdle());
    EXPECT_FALSE(fresh.machine.levelReached());
    EXPECT_TRUE(fresh.machine.snapshot().owesNothing());

    // A gift settled elsewhere (the launch pays it) leaves the rest of the round to go on.
    RoundSnapshot settled = saved;
    // With the gift set to zero the snapshot still shows the level-up pop-up, and the restore must
    // accept it without paying.
    settled.levelGift = 0.0;
    Game other({kLose});
    other.machine.setProgress(g.machine.progress());
    ASSERT_TRUE(other.machine.restore(settled, other.out));
    EXPECT_EQ(other.out.find(IntentKind::Pay), nullptr);
    EXPECT_TRUE(other.machine.isIdle());

    // A round that owes nothing but a gift (an idle snapshot) pays it and stays idle.
    RoundSnapshot giftOnly;
    giftOnly.levelGift = 300.0;
    Game idle({kLose});
    ASSERT_TRUE(idle.machine.restore(giftOnly, idle.out));
    EXPECT_EQ(idle.intents(), "pay$300");
    EXPECT_TRUE(idle.machine.isIdle());
}

TEST(RoundSnapshot, ASnapshotThatDescribesNoRoundOfThisMachineIsRefusedAndChangesNothing) {
    Game g({kBoosters3});
    g.machine.spinAsked(kRich, g.out);
    g.machine.reelsStopped(g.out);
    ASSERT_EQ(g.machine.showing(), Popup::BoostersWon);
    // The base for every row below: a boosters pop-up with 10 boosters owed and the spin's pay
    // already made. Each row changes a fresh copy, so no fault carries over to the next.
    const RoundSnapshot good = g.machine.snapshot();
    using Change = std::function<void(RoundSnapshot&)>;
    // The items still owed are kept as bits, one for each place in the queue. Those before the
    // pop-up shown are already done, so setting one of them again contradicts the snapshot.
    const auto bit = [](int item) { return 1u << item; };
    const std::pair<const char*, Change> faults[] = {
        {"more lines than the machine has", [](RoundSnapshot& s) { s.lines = 4; }},
        {"no lines", [](RoundSnapshot& s) { s.lines = 0; }},
        {"a symbol outside the set", [](RoundSnapshot& s) { s.window[4] = 12; }},
        {"more boosters than the spin won", [](RoundSnapshot& s) { s.boostersOwed = 20; }},
        {"boosters of a window without them", [](RoundSnapshot& s) { s.window = kWilds; }},
        {"its pay still owed", [&](RoundSnapshot& s) { s.owed |= bit(RoundMachine::kPay); }},
        {"an item before the pop-up shown",
         [&](RoundSnapshot& s) { s.owed |= bit(RoundMachine::kBigWin); }},
        {"no end to the queue",
         [&](RoundSnapshot& s) { s.owed &= ~bit(RoundMachine::kNextFreeSpin); }},
        {"an unknown queue item", [](RoundSnapshot& s) { s.owed |= 1u << 12; }},
        {"an unknown phase", [](RoundSnapshot& s) { s.phase = static_cast<RoundPhase>(9); }},
        {"an unknown pop-up", [](RoundSnapshot& s) { s.showing = static_cast<Popup>(40); }},
        {"free spins won by a window without scatters",
         [](RoundSnapshot& s) { s.showing = Popup::FreeSpinsWon; }},
        {"a wheel the spin did not win",
         [](RoundSnapshot& s) {
             s.phase = RoundPhase::Wheel;
             s.showing = Popup::BonusWheel;
         }},
        {"a wheel total outside its pop-up", [](RoundSnapshot& s) { s.bonusOwed = 250.0; }},
        {"a level-up gift outside its pop-up", [](RoundSnapshot& s) { s.levelGift = 250.0; }},
        {"a level-up gift of a part coin",
         [](RoundSnapshot& s) {
             // The pop-up and the flag are set along with the gift, so this row differs from the
             // one above, where the gift stands without its pop-up.
             s.showing = Popup::LevelUp;
             s.levelReached = true;
             s.levelGift = 7.5;
         }},
        {"a free spin outside free spins", [](RoundSnapshot& s) { s.stake.freeSpins = true; }},
        {"free spins left outside free spins", [](RoundSnapshot& s) { s.freeSpinsRemaining = 3; }},
        {"free spins due with none left",
         [](RoundSnapshot& s) {
             // The queue and the boosters are cleared so that they do not clash with the phase;
             // the count of free spins is what remains wrong.
             s.phase = RoundPhase::FreeSpinDue;
             s.showing = Popup::None;
             s.owed = 0;
             s.boostersOwed = 0;
             s.freeSpinMode = true;
         }},
        {"a line bet that is not a number",
         [](RoundSnapshot& s) { s.stake.lineBet = std::nan(""); }},
        {"a line bet the controls cannot hold", [](RoundSnapshot& s) { s.stake.lineBet = 0.3; }},
        {"a line bet above the ladder", [](RoundSnapshot& s) { s.stake.lineBet = 1e6; }},
        {"negative boosters per spin", [](RoundSnapshot& s) { s.stake.boosterPerSpin = -1; }},
        {"free-spin pay of two scatters", [](RoundSnapshot& s) { s.freeSpinScatters = 2; }},
        {"more free spins left than a round can reach",
         [](RoundSnapshot& s) {
             // Free-spin mode is switched on so that the count is not refused merely for standing
             // outside free spins, as in the earlier row with 3 left.
             s.freeSpinMode = true;
             s.freeSpinsRemaining = 10001;
         }},
        {"a wheel prize the wheel does not have",
         [](RoundSnapshot& s) {
             // The total matches the prize, 1001 at a line bet of 10 being 10010, and the window
             // does win the wheel. The prize itself is left as the reason to refuse.
             s.showing = Popup::BonusWin;
             s.window = kBonus3;
             s.boostersOwed = 0;
             s.prize = 1001;
             s.bonusOwed = 10010.0;
         }},
        {"a negative win", [](RoundSnapshot& s) { s.spinWin = -1.0; }},
        {"a spin in progress that owes its queue",
         [](RoundSnapshot& s) {
             // The owed items of the base are left in place, though a spin whose reels still turn
             // has not begun to work through them.
             s.phase = RoundPhase::Spinning;
             s.showing = Popup::None;
             s.boostersOwed = 0;
         }},
    };
    // Static, so the log lambda can reach it without a capture. It is shared by all rows and
    // therefore cleared before each restore.
    static std::vector<std::string> logged;
    for (const auto& [name, change] : faults) {
        SCOPED_TRACE(name);
        RoundSnapshot bad = good;
        change(bad);
        Game fresh({kLose});
        fresh.machine.setLogSink([](const char* line) { logged.emplace_back(line); });
        logged.clear();
        EXPECT_FALSE(fresh.machine.restore(bad, fresh.out));
        EXPECT_TRUE(fresh.out.empty());
        // Stops the test here if the count is wrong, since the next line reads the first entry.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("the saved round cannot go on"), std::string::npos) << logged[0];
        EXPECT_TRUE(fresh.machine.isIdle());
        EXPECT_TRUE(fresh.machine.snapshot().owesNothing());
        // Nothing was changed: the machine plays its own spin as before.
        fresh.machine.spinAsked(kRich, fresh.out);
        fresh.machine.reelsStopped(fresh.out);
        // The window comes from this machine's own queue and not from the refused snapshot, whose
        // window held boosters or was replaced by the row.
        EXPECT_EQ(fresh.machine.window(), kLose);
        EXPECT_TRUE(fresh.machine.isIdle());
    }
    // A machine already in a round of its own takes no other.
    Game busy({kLose});
    busy.machine.spinAsked(kRich, busy.out);
    // The snapshot itself is good, as the last check shows, so the refusal is due to the round
    // already under way.
    EXPECT_FALSE(busy.machine.restore(good, busy.out));
    EXPECT_EQ(busy.machine.phase(), RoundPhase::Spinning);
    // The good one goes on.
    Game fresh({kLose});
    // Without this check the refusals above could all come from a flaw in the shared base and not
    // from the change each row makes.
    EXPECT_TRUE(fresh.machine.restore(good, fresh.out));
}

}  // namespace
