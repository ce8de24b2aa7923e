/*
 * Plays by asking for the state, choosing random taps from it and letting virtual time pass with
 * wait lines. A full round first gets to an idle machine, then sets a stake, starts something and
 * answers pop-ups until the machine is idle again; finishing a carried-on round needs only the
 * first of these steps. Random choices draw from the caller's generator, so adding or moving a
 * draw changes what a given seed plays. Trouble comes back in the RoundResult: gameLost when a
 * send or a state request fails, stuck when the virtual time runs out.
 */
#include "Player.h"

#include "FrontButtons.h"

#include <algorithm>
#include <vector>

namespace soak {
namespace {

// The wait lines below spell this value out as text, so the two must change together.
constexpr double kStep = 0.5;  // virtual seconds between looks at the game

const char* kControls[] = {"betPlus",    "betMinus",    "linesPlus",
                           "linesMinus", "boosterPlus", "boosterMinus"};

std::vector<std::string> popupsOf(const Json& state) {
    std::vector<std::string> out;
    for (const Json& p : state["popups"].items()) {
        out.push_back(p.string());
    }
    return out;
}

// The fallbacks lean towards busy: a missing "idle" reads as false and a missing "spinning" as
// true, so an incomplete state does not pass for an idle machine.
bool onIdleMachine(const Json& state) {
    return state["screen"].string() == "BaseStage" && state["popups"].items().empty() &&
           state["idle"].boolean(false) && !state["spinning"].boolean(true);
}

// What a stuck state shows: the screen, the pop-ups and where the round machine stands.
std::string stuckSummary(const Json& state) {
    std::string text = "screen " + state["screen"].string() + ", pop-ups [";
    for (const Json& p : state["popups"].items()) {
        text += " " + p.string();
    }
    const Json& round = state["round"];
    text += " ], round " + round["phase"].string() + " showing " + round["showing"].string() +
            " over it " + round["overlay"].string() + ", owed [";
    for (const Json& item : round["owed"].items()) {
        text += " " + item.string();
    }
    return text + " ]";
}

}  // namespace

bool Player::chance(double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng) < p;
}

bool Player::tap(const std::string& name) {
    return m_game.send("tap " + name + "\n");
}

// A button the state does not list reads as a null value, which isObject turns away.
bool Player::buttonUsable(const Json& state, const std::string& name) const {
    const Json& b = state["buttons"][name];
    return b.isObject() && b["visible"].boolean(false) && b["enabled"].boolean(false);
}

// Sets r.last only on success. The bound counts virtual time: 300 s in steps of 0.5 s gives 600
// looks. Pop-ups and other screens met on the way are added to r.features.
bool Player::reachMachine(RoundResult& r) {
    for (double t = 0.0; t < kMaxRoundSeconds; t += kStep) {
        std::optional<Json> s = m_game.state();
        if (!s) {
            r.gameLost = true;
            r.problem = "the game stopped answering away from a machine";
            return false;
        }
        if (onIdleMachine(*s)) {
            r.last = s;
            return true;
        }
        for (const std::string& p : popupsOf(*s)) {
            r.features.insert(p);
        }
        if (s->operator[]("screen").string() != "BaseStage") {
            r.features.insert(s->operator[]("screen").string());
        }
        std::vector<std::string> buttons = frontButtons(*s);
        // In the lobby the machines are what matters: prefer a tile when there is one.
        std::vector<std::string> tiles;
        for (const std::string& b : buttons) {
            if (b.find("tile") != std::string::npos || b.find("stage") != std::string::npos) {
                tiles.push_back(b);
            }
        }
        // With tiles on show, one pick in five still draws from all the buttons, so other ways
        // through a screen get tried too.
        const std::vector<std::string>& pick = !tiles.empty() && chance(0.8) ? tiles : buttons;
        // The empty check must come first: size() - 1 would wrap round on an empty list. When the
        // chance fails, this look passes without a tap.
        if (!pick.empty() && chance(0.7)) {
            if (!tap(pick[std::uniform_int_distribution<size_t>(0, pick.size() - 1)(m_rng)])) {
                r.gameLost = true;
                return false;
            }
        }
        if (!m_game.send("wait 0.5\n")) {
            r.gameLost = true;
            return false;
        }
    }
    r.stuck = true;
    // The loop's states are out of scope here, so the last one is parsed again from its text; text
    // that does not parse is reported raw.
    const std::optional<Json> s = Json::parse(m_game.lastStateText());
    r.problem = "no machine reached: " + (s ? stuckSummary(*s) : m_game.lastStateText());
    return false;
}

// A pop-up over a machine counts as not idle, so reachMachine taps through a round in progress
// just as it leaves the lobby. spun stays false, as no spin is started here.
RoundResult Player::finishRound() {
    RoundResult r;
    (void)reachMachine(r);
    return r;
}

RoundResult Player::playRound() {
    RoundResult r;
    if (!reachMachine(r)) {
        return r;
    }
    // Refers into r.last, which must stay unassigned while idle is in use; below it is replaced
    // only just before returning.
    const Json& idle = *r.last;
    // Random stake: a few taps on the steppers.
    const int steps = std::uniform_int_distribution<int>(0, 3)(m_rng);
    for (int i = 0; i < steps; ++i) {
        const char* name = kControls[std::uniform_int_distribution<int>(0, 5)(m_rng)];
        // Judged by the state from before the first tap. A stepper that is not usable just uses up
        // its turn.
        if (buttonUsable(idle, name) && !tap(name)) {
            r.gameLost = true;
            return r;
        }
    }
    // Now and then something other than a spin.
    std::string start = "spin";
    // Each later chance is drawn only when the earlier ones fail: 1% for the free buttons, 0.5% of
    // the other 99% for the paytable or home, then 10% of the remaining 98.5%, about 9.85%, for
    // maxLines. Some 88.65% stay with a plain spin.
    if (chance(0.01)) {
        start = chance(0.5) ? "freeCoins" : "freeBoosters";
    } else if (chance(0.005)) {
        start = chance(0.5) ? "paytable" : "home";
    } else if (chance(0.1)) {
        start = "maxLines";  // spins at once with every line
    }
    if (chance(0.01)) {
        r.features.insert("background");
        if (!m_game.send("background\nwait 2\nforeground\n")) {
            r.gameLost = true;
            return r;
        }
    }
    if (!buttonUsable(idle, start)) {
        start = "spin";
    }
    // Set after the fallback above, so a free-coin choice that turned into a spin counts as one.
    r.spun = start == "spin" || start == "maxLines";
    if (!tap(start)) {
        r.gameLost = true;
        return r;
    }
    // While the reels turn there is nothing to tap: look less often.
    double step = 1.0;
    for (double t = 0.0; t < kMaxRoundSeconds; t += step) {
        // Comparing doubles for equality works here because step only takes the values 1.0 and
        // kStep.
        if (!m_game.send(step == 1.0 ? "wait 1\n" : "wait 0.5\n")) {
            r.gameLost = true;
            return r;
        }
        std::optional<Json> s = m_game.state();
        if (!s) {
            r.gameLost = true;
            r.problem = "the game stopped answering during a round";
            return r;
        }
        step = s->operator[]("spinning").boolean(false) && popupsOf(*s).empty() ? 1.0 : kStep;
        const std::vector<std::string> popups = popupsOf(*s);
        for (const std::string& p : popups) {
            r.features.insert(p);
        }
        if (s->operator[]("freeSpinMode").boolean(false)) {
            r.features.insert("freeSpins");
        }
        if (s->operator[]("screen").string() != "BaseStage") {
            // The paytable or the lobby: find the way back to a machine.
            RoundResult back;
            // On failure back already holds the reason, so it is returned with this round's
            // features and spun flag added. On success the machine is idle again, which ends the
            // round.
            if (!reachMachine(back)) {
                back.features.insert(r.features.begin(), r.features.end());
                back.spun = r.spun;
                return back;
            }
            r.features.insert(back.features.begin(), back.features.end());
            r.last = back.last;
            return r;
        }
        if (!popups.empty()) {
            const std::vector<std::string> buttons = frontButtons(*s);
            if (!buttons.empty() && chance(0.6)) {
                const std::string& b =
                    buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(m_rng)];
                if (!tap(b)) {
                    r.gameLost = true;
                    return r;
                }
            }
            // Waits and looks again whether or not something was tapped, as a pop-up may have
            // nothing to tap yet.
            continue;
        }
        if (onIdleMachine(*s)) {
            // The double-up is offered only on an idle machine. After the tap the loop goes on, so
            // its pop-ups are played like any others and it may be taken again.
            if (buttonUsable(*s, "doubleUp") && chance(0.15)) {
                r.features.insert("doubleUp");
                if (!tap("doubleUp")) {
                    r.gameLost = true;
                    return r;
                }
                continue;
            }
            r.last = s;
            return r;
        }
    }
    r.stuck = true;
    const std::optional<Json> s = Json::parse(m_game.lastStateText());
    r.problem = "not idle after " + std::to_string(static_cast<int>(kMaxRoundSeconds)) +
                " s: " + (s ? stuckSummary(*s) : m_game.lastStateText());
    return r;
}

}  // namespace soak
