// The kill test's second half: kills at the moments a round owes the player something (free
// spins waiting, the bonus wheel up, its total up, the boosters-won pop-up up), each followed
// by a restart on the same machine that must carry the round on and deliver what was owed
// exactly once, with start + ledger = balance = profile throughout.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Checks.h"
#include "GameProcess.h"
#include "Player.h"
#include "RunSupport.h"
#include "Soak.h"
#include "math/RoundMachine.h"

namespace soak {
namespace {

constexpr double kStartBalance = 1e8;
constexpr int kStartBoosters = 1000000;
constexpr int kStartLevel = 30;
constexpr int kMachine = 4;  // the windows below win their features on its lines, and no coins
constexpr double kLook = 0.25;

constexpr const char* kThreeScatters = "8,8,8,3,4,5,6,7,0,1,2,3,4,5,6";
constexpr const char* kThreeBonus = "10,1,2,3,4,5,10,6,7,0,1,2,10,3,4";
constexpr const char* kThreeBoosters = "11,11,11,3,4,5,6,7,0,1,2,3,4,5,6";

bool shows(const Json& state, const std::string& popup) {
    for (const Json& p : state["popups"].items()) {
        if (p.string() == popup) {
            return true;
        }
    }
    return false;
}

// One owed state: the window that wins it, when the game is in it, and what the restarted
// game must show and pay.
struct OwedState {
    const char* name;
    const char* window;
    std::function<bool(const Json&)> reached;
    const char* tapWhenShown;  // a button that leads on from a pop-up, or nullptr
    const char* tapPopup;      // ... tapped when this pop-up shows
    const char* resumedPopup;  // what the restarted game shows again (nullptr: free spins)
    const char* paidWhat;      // the ledger's line of the reward, paid exactly once
    bool boosters;             // the reward is boosters (else coins)
};

const std::vector<OwedState>& owedStates() {
    static const std::vector<OwedState> states = {
        {"free spins waiting", kThreeScatters,
         [](const Json& s) {
             return s["freeSpinMode"].boolean(false) && !shows(s, "FreeSpinWonLayer");
         },
         "FreeSpinWonLayer.close", "FreeSpinWonLayer", nullptr, nullptr, false},
        {"the wheel up", kThreeBonus, [](const Json& s) { return shows(s, "BonusWheelLayer"); },
         nullptr, nullptr, "BonusWheelLayer", "featurePayment", false},
        {"the wheel's total up", kThreeBonus,
         [](const Json& s) { return shows(s, "BonusWinLayer"); }, "BonusWheelLayer.spin",
         "BonusWheelLayer", "BonusWinLayer", "featurePayment", false},
        {"boosters won up", kThreeBoosters,
         [](const Json& s) { return shows(s, "BoosterWonLayer"); }, nullptr, nullptr,
         "BoosterWonLayer", "win", true},
    };
    return states;
}

// Looks at the game every kLook virtual seconds until `reached`, tapping `tap` once when
// `tapPopup` shows (and the stop of a wheel that turns); false when the game went or the state
// did not come within the bound.
bool playUntil(GameProcess& game, const OwedState& st, std::optional<Json>& last) {
    bool tapped = false;
    for (double t = 0.0; t < 120.0; t += kLook) {
        last = game.state();
        if (!last) {
            return false;
        }
        if (st.reached(*last)) {
            return true;
        }
        if (st.tapWhenShown != nullptr && !tapped && shows(*last, st.tapPopup)) {
            tapped = true;
            if (!game.send(std::string("tap ") + st.tapWhenShown + "\nwait 0.5\n")) {
                return false;
            }
            if (std::string(st.tapWhenShown) == "BonusWheelLayer.spin" &&
                !game.send("tap BonusWheelLayer.stop\n")) {
                return false;
            }
        }
        if (!game.send("wait 0.25\n")) {
            return false;
        }
    }
    return false;
}

}  // namespace

bool runOwedKills(const SoakOptions& o, const std::string& folder) {
    if (!writeStartingProfile(folder, kStartBalance, kStartBoosters, kStartLevel)) {
        std::printf("quorrel-soak: cannot write the starting profile in %s\n", folder.c_str());
        return false;
    }
    const std::string errLog = folder + "-game-stderr.log";
    const auto started = std::chrono::steady_clock::now();
    LedgerFollower ledger(folder);
    double balance = kStartBalance;
    int64_t boosters = kStartBoosters;
    Faults faults;
    long kills = 0;
    long resumed = 0;
    // Follows the ledger: start + its changes must be the balance; answers the new lines.
    auto follow = [&](const std::string& when) {
        std::string problem;
        std::vector<LedgerLine> lines = ledger.newLines(&problem);
        for (const LedgerLine& line : lines) {
            balance += line.coins;
            boosters += line.boosters;
            if (problem.empty() &&
                (!sameAsSaved(line.balance, balance) || line.boosterCount != boosters)) {
                problem = "ledger line " + std::to_string(line.seq) + " does not follow on";
            }
        }
        const ProfileOnDisk p = readProfile(folder);
        if (problem.empty() &&
            (!p.parsed || !sameAsSaved(p.balance, balance) || p.boosters != boosters)) {
            problem = p.parsed ? "the profile holds " + std::to_string(p.balance) +
                                     " coins, start + ledger " + std::to_string(balance)
                               : p.problem;
        }
        if (!problem.empty()) {
            faults.report(when + ": " + problem);
        }
        return lines;
    };
    const long rounds = std::max<long long>(1, o.kills / 15);
    uint64_t launch = 0;
    for (long r = 0; r < rounds; ++r) {
        for (const OwedState& st : owedStates()) {
            // The round up to the owed moment, then the kill.
            std::vector<LedgerLine> lines;
            {
                GameProcess game(o.game, gameArgs(folder, kMachine, o.seed * 7777 + ++launch),
                                 errLog);
                std::optional<Json> last = game.state();
                if (!last || !game.send(std::string("force ") + st.window + "\ntap spin\n") ||
                    !playUntil(game, st, last)) {
                    faults.report(std::string(st.name) + ": not reached\n" + tail(errLog));
                    continue;
                }
                game.kill();
                ++kills;
            }
            lines = follow(std::string("killed with ") + st.name);
            int paid = 0;
            for (const LedgerLine& line : lines) {
                paid += st.paidWhat != nullptr && line.what == st.paidWhat &&
                        (st.boosters ? line.boosters > 0 : line.coins > 0.0);
            }
            const ProfileOnDisk owed = readProfile(folder);
            const slotmath::RoundSnapshot& saved = owed.owedRounds[kMachine - 1];
            if (saved.owesNothing()) {
                faults.report(std::string(st.name) + ": the profile owes nothing after the kill");
            }

            // The restart carries the round on; the reward comes once.
            GameProcess game(o.game, gameArgs(folder, kMachine, o.seed * 7777 + ++launch), errLog);
            std::optional<Json> first;
            bool seen = false;
            for (double t = 0.0; t < 30.0 && !seen; t += kLook) {
                first = game.state();
                if (!first) {
                    break;
                }
                const Json& s = *first;
                // Free spins go on from the count saved, or their pop-up shows again when the
                // kill came before the first of them was saved.
                seen = st.resumedPopup != nullptr
                           ? shows(s, st.resumedPopup)
                           : shows(s, "FreeSpinWonLayer") ||
                                 (s["freeSpinMode"].boolean(false) &&
                                  static_cast<int>(s["freeSpinsRemaining"].number()) ==
                                      saved.freeSpinsRemaining);
                if (!seen && !game.send("wait 0.25\n")) {
                    break;
                }
            }
            if (!seen) {
                faults.report(std::string(st.name) +
                              ": the restarted game did not carry the round on: " +
                              game.lastStateText().substr(0, 240));
            } else {
                ++resumed;
            }
            std::mt19937_64 rng(o.seed + launch);
            Player player(game, rng);
            const RoundResult done = player.finishRound();
            if (done.gameLost || done.stuck) {
                faults.report(std::string(st.name) +
                              ": the carried-on round did not end: " + done.problem);
            }
            (void)game.finish();
            for (const LedgerLine& line : follow(std::string("carried on ") + st.name)) {
                paid += st.paidWhat != nullptr && line.what == st.paidWhat &&
                        (st.boosters ? line.boosters > 0 : line.coins > 0.0);
                if (st.paidWhat == nullptr && line.what == "stake") {
                    faults.report(std::string(st.name) + ": a free spin took a stake");
                }
            }
            if (st.paidWhat != nullptr && paid != 1) {
                faults.report(std::string(st.name) + ": the reward was paid " +
                              std::to_string(paid) + " times");
            }
            if (!readProfile(folder).owedRounds[kMachine - 1].owesNothing()) {
                faults.report(std::string(st.name) + ": still owed after the round ended");
            }
        }
    }
    std::printf(
        "owed kills: %ld kills while a round owed free spins, a wheel, its total or boosters; "
        "%ld restarts carried the round on and paid it once, %.0f s\n",
        kills, resumed, seconds(started));
    const bool ok = faults.count == 0;
    std::printf("owed kills: %s (%ld faults)\n", ok ? "passed" : "FAILED", faults.count.load());
    return ok;
}

}  // namespace soak
