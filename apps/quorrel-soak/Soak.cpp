/*
 * Drives the real game in child processes and checks its books against two independent witnesses
 * on disk, the coin ledger and the saved profile. runSoak splits the spins over threads, each
 * running soakJob on its own folder, and adds up their totals once the threads have joined.
 * runKills works on one folder in sequence: launch, play until a timer thread kills the game, then
 * compare what is left behind. Both start from a profile they write themselves and carry their own
 * running balance across game processes, so a change lost between two launches shows up as a
 * fault.
 */
#include "Soak.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "Checks.h"
#include "GameProcess.h"
#include "Player.h"
#include "RunSupport.h"

namespace soak {
namespace {

// The same figures go into the starting profile and into the running sums the checks begin from.
// The two must stay equal, or the first comparison fails.
constexpr double kStartBalance = 1e8;
constexpr int kStartBoosters = 1000000;
constexpr int kStartLevel = 30;

}  // namespace

namespace {

// One of these is filled by each job, and runSoak folds them into another. Counts are summed there
// and the memory figures take the maximum. The end balance, end boosters and ledger position are
// not merged, as they only make sense per player.
struct SoakTotals {
    long long spins = 0;
    long long rounds = 0;
    long stuck = 0;
    long ledgerMismatches = 0;
    long profileMismatches = 0;
    std::map<std::string, long> features;
    std::map<std::string, long> stuckKinds;  // what the stuck rounds showed
    long peakKiB = 0;
    long worstGrowthKiB = 0;
    long worstGrowthOneMachineKiB = 0;  // in runs that never left their machine
    int runs = 0;
    double endBalance = 0.0;
    int64_t endBoosters = 0;
    int64_t ledgerAt = 0;
    std::string failure;  // set when the job could not start
};

// Held around each fault report of a soak job, since the jobs share one Faults object and report
// from their own threads.
std::mutex g_printMutex;

// One player on one data folder: stretches of spins on the machines in turn, from `firstMachine`.
SoakTotals soakJob(const SoakOptions& o, const std::string& folder, int job, long long spinsWanted,
                   Faults& faults) {
    SoakTotals t;
    if (!writeStartingProfile(folder, kStartBalance, kStartBoosters, kStartLevel)) {
        t.failure = "cannot write the starting profile in " + folder;
        return t;
    }
    const std::string errLog = folder + "-game-stderr.log";
    // The job number goes into the seed so that players on the same --seed still play differently.
    std::mt19937_64 rng(o.seed * 7919 + static_cast<uint64_t>(job));
    LedgerFollower ledger(folder);
    double balance = kStartBalance;
    int64_t boosters = kStartBoosters;
    // Aims at about twelve runs per player, within limits. 6000 spins give runs of 500, which is
    // two turns round the six machines; 60 spins would give 5 and are raised to 10; 100000 would
    // give 8333 and are cut to 1000.
    const long long perRun = std::clamp(spinsWanted / 12, 10LL, 1000LL);
    auto fault = [&](const std::string& what) {
        std::lock_guard<std::mutex> lock(g_printMutex);
        faults.report("job " + std::to_string(job) + ": " + what);
    };
    // The run number also moves on after a failed run, so the next one gets another machine and
    // another seed. The balance, boosters and ledger position are kept from run to run.
    for (; t.spins < spinsWanted; ++t.runs) {
        // Jobs start on different machines and then step through them in order: job 0 begins on
        // machine 1, while job 4 begins on 5, then plays 6, then wraps to 1.
        const int machine = (job + t.runs) % 6 + 1;
        GameProcess game(o.game,
                         gameArgs(folder, machine,
                                  o.seed * 1000003 + static_cast<uint64_t>(job) * 1009 + t.runs),
                         errLog);
        // A failed launch ends the whole job instead of trying the next run. The spins it still
        // owed are then missing from the total as well.
        if (!game.started()) {
            fault("the game did not start");
            break;
        }
        Player player(game, rng);
        long long spinsThisRun = 0;
        long warmKiB = 0;
        long lastKiB = 0;
        bool runOk = true;
        bool leftMachine = false;  // the lobby or another screen was visited after round 20
        // Counts rounds, while the limits count spins: a round that did not spin moves roundInRun
        // on but brings neither limit closer.
        for (long roundInRun = 0; t.spins < spinsWanted && spinsThisRun < perRun; ++roundInRun) {
            RoundResult r = player.playRound();
            ++t.rounds;
            for (const std::string& f : r.features) {
                ++t.features[f];
                // Only visits from index 20 on matter, because the memory baseline is taken at
                // that index. Earlier visits are already part of the baseline.
                leftMachine = leftMachine || (roundInRun >= 20 &&
                                              (f == "StageSelectLayer" || f == "InfoScreenLayer"));
            }
            if (r.gameLost) {
                fault("machine " + std::to_string(machine) + ": " +
                      (r.problem.empty() ? "the game was lost" : r.problem) + "\n" + tail(errLog));
                runOk = false;
                break;
            }
            if (r.stuck) {
                ++t.stuck;
                // Files the round under the part of its text from "screen " on, so that rounds
                // stuck on the same screen share one count even if the words before it differ. A
                // text without that word is its own kind.
                const size_t at = r.problem.find("screen ");
                ++t.stuckKinds[at == std::string::npos ? r.problem : r.problem.substr(at)];
                fault("stuck round on machine " + std::to_string(machine) + ": " + r.problem);
                runOk = false;
                break;
            }
            if (r.spun) {
                ++t.spins;
                ++spinsThisRun;
            }
            // The ledger accounts for every change, the profile holds the result.
            std::string problem;
            // Each change is added before the line is compared, because a line states the balance
            // after its change: from 1000, a line of -50 coins must say 950. After a problem the
            // sums still take in the remaining lines, but only the first problem is kept.
            for (const LedgerLine& line : ledger.newLines(&problem)) {
                balance += line.coins;
                boosters += line.boosters;
                if (problem.empty() &&
                    (!sameAsSaved(line.balance, balance) || line.boosterCount != boosters)) {
                    problem = "ledger line " + std::to_string(line.seq) + " says balance " +
                              std::to_string(line.balance) + ", the changes add up to " +
                              std::to_string(balance);
                }
            }
            const Json& s = *r.last;
            // Tried only when the ledger itself added up, so a round counts as one ledger mismatch
            // at most. The sums are never reset to what the game shows, so a real difference is
            // reported again after each later round.
            if (problem.empty() && (!sameAsPrinted(s["balance"].number(), balance) ||
                                    static_cast<int64_t>(s["boosters"].number()) != boosters)) {
                problem = "the game shows " + std::to_string(s["balance"].number()) + " coins / " +
                          std::to_string(s["boosters"].number()) + " boosters, start + ledger is " +
                          std::to_string(balance) + " / " + std::to_string(boosters);
            }
            if (!problem.empty()) {
                ++t.ledgerMismatches;
                fault(problem);
            }
            // Checked whatever the ledger check found, so one round can raise both kinds of
            // mismatch. The level has no running sum here and is compared with what the game
            // itself reports.
            const ProfileOnDisk p = readProfile(folder);
            const int64_t level = static_cast<int64_t>(s["level"].number());
            if (!p.parsed || !sameAsSaved(p.balance, balance) || p.boosters != boosters ||
                p.level != level) {
                ++t.profileMismatches;
                fault(p.parsed
                          ? "the profile holds " + std::to_string(p.balance) + " coins / " +
                                std::to_string(p.boosters) + " boosters / level " +
                                std::to_string(p.level) + ", the game " + std::to_string(balance) +
                                " / " + std::to_string(boosters) + " / " + std::to_string(level)
                          : p.problem);
            }
            lastKiB = game.residentKiB();
            // The baseline comes after 21 rounds (indexes 0 to 20), so memory taken while the game
            // warms up does not count as growth. A run that ends sooner leaves warmKiB at 0 and is
            // left out of the growth figures.
            if (roundInRun == 20) {
                warmKiB = lastKiB;
            }
        }
        t.peakKiB = std::max(t.peakKiB, game.peakResidentKiB());
        if (warmKiB > 0) {
            t.worstGrowthKiB = std::max(t.worstGrowthKiB, lastKiB - warmKiB);
            // Kept apart because a visit to another screen may load more, which would hide whether
            // plain play on one machine grows.
            if (!leftMachine) {
                t.worstGrowthOneMachineKiB =
                    std::max(t.worstGrowthOneMachineKiB, lastKiB - warmKiB);
            }
        }
        // A lost or stuck game is not asked to finish, as its fault is already reported and its
        // exit status would add nothing.
        if (!runOk) {
            continue;  // the next run starts a fresh game on the same folder
        }
        const int status = game.finish();
        if (status != 0) {
            fault("the game exited with " + std::to_string(status) + "\n" + tail(errLog));
        }
    }
    // These are the job's own sums, start plus ledger changes, not figures read back from the
    // game.
    t.endBalance = balance;
    t.endBoosters = boosters;
    t.ledgerAt = ledger.lastSequence();
    return t;
}

}  // namespace

bool runSoak(const SoakOptions& o, const std::string& folder) {
    const auto started = std::chrono::steady_clock::now();
    const int jobs = static_cast<int>(std::clamp<long long>(o.jobs, 1, 64));
    // Sized before the threads start, so each can write its own slot without a lock and no slot
    // moves. The slots are read only after the joins.
    std::vector<SoakTotals> totals(static_cast<size_t>(jobs));
    std::vector<std::thread> threads;
    Faults faults;
    for (int j = 0; j < jobs; ++j) {
        // The first jobs take one spin more until the remainder is used up: 10 spins over 4
        // players are shared as 3, 3, 2 and 2.
        const long long share = o.spins / jobs + (j < o.spins % jobs ? 1 : 0);
        // The job number and share are captured by value because both change or end with the loop
        // pass. What is captured by reference outlives the threads, which are joined below.
        threads.emplace_back([&, j, share] {
            totals[static_cast<size_t>(j)] =
                soakJob(o, folder + "/player" + std::to_string(j + 1), j, share, faults);
        });
    }
    for (std::thread& th : threads) {
        th.join();
    }
    SoakTotals all;
    bool allStarted = true;
    for (const SoakTotals& t : totals) {
        all.spins += t.spins;
        all.rounds += t.rounds;
        all.stuck += t.stuck;
        all.ledgerMismatches += t.ledgerMismatches;
        all.profileMismatches += t.profileMismatches;
        all.runs += t.runs;
        // The peak is that of the largest single game process, not the sum of those running side
        // by side.
        all.peakKiB = std::max(all.peakKiB, t.peakKiB);
        all.worstGrowthKiB = std::max(all.worstGrowthKiB, t.worstGrowthKiB);
        all.worstGrowthOneMachineKiB =
            std::max(all.worstGrowthOneMachineKiB, t.worstGrowthOneMachineKiB);
        for (const auto& [name, n] : t.features) {
            all.features[name] += n;
        }
        for (const auto& [kind, n] : t.stuckKinds) {
            all.stuckKinds[kind] += n;
        }
        if (!t.failure.empty()) {
            std::printf("quorrel-soak: %s\n", t.failure.c_str());
            allStarted = false;
        }
    }
    std::printf(
        "soak: %lld spins (%lld rounds) across 6 machines, %d players, %d game runs, "
        "%.0f s\n",
        all.spins, all.rounds, jobs, all.runs, seconds(started));
    std::printf("soak: features reached (rounds):");
    for (const auto& [name, n] : all.features) {
        std::printf(" %s %ld,", name.c_str(), n);
    }
    std::printf("\nsoak: stuck rounds %ld, ledger mismatches %ld, profile mismatches %ld\n",
                all.stuck, all.ledgerMismatches, all.profileMismatches);
    for (const auto& [kind, n] : all.stuckKinds) {
        std::printf("soak:   stuck %ld x: %s\n", n, kind.c_str());
    }
    std::printf(
        "soak: peak RSS %ld KiB; largest growth within a run after its 20th round %ld "
        "KiB (%ld KiB in runs that stayed on their machine)\n",
        all.peakKiB, all.worstGrowthKiB, all.worstGrowthOneMachineKiB);
    for (size_t j = 0; j < totals.size(); ++j) {
        std::printf("soak: player %zu balance %.2f -> %.2f, boosters %d -> %lld, ledger at %lld\n",
                    j + 1, kStartBalance, totals[j].endBalance, kStartBoosters,
                    static_cast<long long>(totals[j].endBoosters),
                    static_cast<long long>(totals[j].ledgerAt));
    }
    // The spin count is part of the verdict, so a job that stopped early cannot pass.
    const bool ok = allStarted && faults.count == 0 && all.spins >= o.spins;
    std::printf("soak: %s (%ld faults)\n", ok ? "passed" : "FAILED", faults.count.load());
    return ok;
}

bool runKills(const SoakOptions& o, const std::string& folder) {
    if (!writeStartingProfile(folder, kStartBalance, kStartBoosters, kStartLevel)) {
        std::printf("quorrel-soak: cannot write the starting profile in %s\n", folder.c_str());
        return false;
    }
    const std::string errLog = folder + "-game-stderr.log";
    const auto started = std::chrono::steady_clock::now();
    // One generator supplies the machine, the kill delay and the player's choices. The delay is
    // waited out in real time, so the same seed does not promise that a kill lands at the same
    // point of play.
    std::mt19937_64 rng(o.seed ^ 0x6b696c6cULL);
    LedgerFollower ledger(folder);
    // Stands in for the ledger's last line while the ledger is still empty, so the first launches
    // can be compared with the starting profile like the later ones.
    LedgerLine startLine;
    startLine.balance = kStartBalance;
    startLine.boosterCount = kStartBoosters;
    double balance = kStartBalance;
    Faults faults;
    long inFlight = 0;
    long killedMidRound = 0;
    long spins = 0;
    long stuckRounds = 0;
    long savesCutOff = 0;            // kills that left a save's temporary behind
    bool awaitingReconcile = false;  // the profile was left ahead of the ledger
    ProfileOnDisk profileLeft;
    // Runs one time more than there are kills: with --kills 3, launches 0 to 2 are killed and
    // launch 3 is the one that must play on.
    for (long long k = 0; k <= o.kills; ++k) {
        const bool last = k == o.kills;  // after the kills, one launch plays a round through
        // Read before the launch, because the game may write the profile as soon as it runs.
        const ProfileOnDisk before = readProfile(folder);
        const int machine = std::uniform_int_distribution<int>(1, 6)(rng);
        GameProcess game(o.game, gameArgs(folder, machine, o.seed * 100000 + k), errLog);
        std::optional<Json> first = game.state();
        if (!first) {
            if (!last) {
                continue;  // killed or failed before it could answer: checked below either way
            }
            faults.report("the game did not start after the kills\n" + tail(errLog));
            break;
        }
        // The restart shows the profile, with a gift the last run owed paid.
        if (before.parsed &&
            (!sameAsPrinted(first->operator[]("balance").number(),
                            before.balance + before.owedGift) ||
             static_cast<int64_t>(first->operator[]("boosters").number()) != before.boosters)) {
            faults.report("the restarted game shows " +
                          std::to_string(first->operator[]("balance").number()) +
                          " coins, its profile " + std::to_string(before.balance));
        }
        // The kill comes at a random moment of play, from another thread.
        const double after = std::uniform_real_distribution<double>(0.05, 2.5)(rng);
        // The timer thread uses these by reference, so it has to be joined before this pass of the
        // loop ends.
        std::mutex mutex;
        std::condition_variable wake;
        bool done = false;
        std::thread killer;
        if (!last) {
            killer = std::thread([&, pid = game.pid()] {
                std::unique_lock<std::mutex> lock(mutex);
                // Answers false only if the time ran out with done still unset, so a play loop
                // that ended by itself cancels the signal.
                if (!wake.wait_for(lock, std::chrono::duration<double>(after),
                                   [&] { return done; })) {
                    ::kill(pid, SIGKILL);
                }
            });
        }
        Player player(game, rng);
        bool lost = false;
        long spinsThisLaunch = 0;
        // The large limit just means play until the kill; the last launch plays three rounds at
        // most.
        for (int round = 0; round < (last ? 3 : 1000000); ++round) {
            RoundResult r = player.playRound();
            if (r.gameLost) {
                lost = true;
                // A spin cut short by the kill is counted here and not among the spins, which hold
                // only rounds that came back.
                killedMidRound += r.spun ? 1 : 0;
                break;
            }
            spins += r.spun ? 1 : 0;
            spinsThisLaunch += r.spun ? 1 : 0;
            if (r.stuck) {
                // A round that never ends is the soak's finding; here the kill simply comes
                // now (or, after the kills, the game has shown it plays on by spinning).
                ++stuckRounds;
                std::printf("kills: a round got stuck: %s\n", r.problem.c_str());
                break;
            }
        }
        if (last && spinsThisLaunch == 0) {
            faults.report("the game did not play a spin after the kills");
        }
        {
            // Set under the mutex so that the timer thread cannot miss it between testing done and
            // going to sleep.
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        wake.notify_all();
        // Joined before the game is finished or killed below, so the timer cannot signal the
        // process id after that. The last launch has no timer thread and nothing to join.
        if (killer.joinable()) {
            killer.join();
        }
        if (last && lost) {
            faults.report("the game did not play on after the kills\n" + tail(errLog));
        }
        if (last) {
            (void)game.finish();
        } else {
            game.kill();
        }
        // What the next launch finds.
        std::string problem;
        // Reports one problem per launch, the last one found. Boosters are not summed here; they
        // are compared on the reconcile line and against the profile below.
        for (const LedgerLine& line : ledger.newLines(&problem)) {
            if (awaitingReconcile) {
                // The launch after a kill between a save and its line brings the ledger level
                // with the profile the kill left, first thing.
                awaitingReconcile = false;
                if (line.what != "reconcile" || !sameAsSaved(line.balance, profileLeft.balance) ||
                    line.boosterCount != profileLeft.boosters) {
                    problem = "ledger line " + std::to_string(line.seq) + " (" + line.what +
                              ") does not bring the ledger level with the profile the kill left";
                }
            }
            // The reconcile line counts like any other. If the ledger ended at 500 and the profile
            // was left at 480, that line must carry -20 coins and say 480.
            balance += line.coins;
            if (!sameAsSaved(line.balance, balance)) {
                problem = "ledger line " + std::to_string(line.seq) + " does not follow on";
            }
        }
        if (!problem.empty()) {
            faults.report(problem);
        }
        savesCutOff += temporariesLeft(folder) > 0 ? 1 : 0;
        const ProfileOnDisk p = readProfile(folder);
        if (!p.parsed) {
            faults.report("after kill " + std::to_string(k) + ": " + p.problem);
            continue;
        }
        for (const std::string& name : damagedFiles(folder)) {
            faults.report("after kill " + std::to_string(k) + ": " + name + " was moved aside");
        }
        const LedgerLine& lastLine = ledger.lastLine() ? *ledger.lastLine() : startLine;
        // The profile is the truth the next launch goes on from; the ledger follows it.
        if (sameAsSaved(p.balance, lastLine.balance) && p.boosters == lastLine.boosterCount) {
            continue;
        }
        // The last launch was ended with finish and not by a kill, so a profile ahead of its
        // ledger has no excuse here.
        if (last) {
            faults.report("after the last launch the profile holds " + std::to_string(p.balance) +
                          " coins / " + std::to_string(p.boosters) +
                          " boosters; the ledger ends at " + std::to_string(lastLine.balance));
            continue;
        }
        // The profile is remembered so that the first new ledger line can be held against it after
        // the next launch.
        ++inFlight;  // killed between a save and its ledger line: the change in flight
        awaitingReconcile = true;
        profileLeft = p;
    }
    std::printf("kills: %lld kills while playing (%ld during a spin's round), %ld spins, %.0f s\n",
                o.kills, killedMidRound, spins, seconds(started));
    std::printf(
        "kills: after every kill the profile parsed and held the ledger's balance or one "
        "change more; %ld kills cut a save off (its temporary left behind), %ld landed "
        "between a save and its ledger line (the one change in flight, reconciled by the next "
        "launch); %ld rounds got stuck\n",
        savesCutOff, inFlight, stuckRounds);
    // Stuck rounds, saves cut off and changes in flight are printed but do not fail the test by
    // themselves.
    const bool ok = faults.count == 0;
    std::printf("kills: %s (%ld faults)\n", ok ? "passed" : "FAILED", faults.count.load());
    return ok;
}

}  // namespace soak
