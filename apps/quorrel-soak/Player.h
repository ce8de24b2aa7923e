#pragma once
// Plays the game like a restless player through the headless driver: random bets, lines and
// boosters, a spin, then random taps on the visible buttons of the front-most pop-up that has
// any until the machine is idle again; now and then the free-coin buttons, the double-up, the
// paytable or the lobby, and a trip to the background.

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "GameProcess.h"
#include "engine/base/Json.h"

namespace soak {

using engine::Json;

struct RoundResult {
    bool gameLost = false;           // the game exited or stopped answering
    bool stuck = false;              // not idle again within the bound
    bool spun = false;               // a spin was started
    std::set<std::string> features;  // pop-ups and modes reached in the round
    std::optional<Json> last;        // the state at the end
    std::string problem;             // what went wrong, for the report
};

class Player {
  public:
    // A round that is not idle after this much virtual time is stuck.
    static constexpr double kMaxRoundSeconds = 300.0;

    Player(GameProcess& game, std::mt19937_64& rng) : m_game(game), m_rng(rng) {}

    // Plays one round from wherever the game is; ends idle on a machine, or reports why not.
    RoundResult playRound();
    // Plays the round in progress (one the game carried on from its last run, say) to its end,
    // tapping what its pop-ups offer; ends idle on a machine, or reports why not.
    RoundResult finishRound();

  private:
    bool tap(const std::string& name);
    bool chance(double p);
    bool buttonUsable(const Json& state, const std::string& name) const;
    // Leaves a screen that is not a machine: taps its buttons until a machine is in front.
    bool reachMachine(RoundResult& r);

    GameProcess& m_game;
    std::mt19937_64& m_rng;
};

}  // namespace soak
