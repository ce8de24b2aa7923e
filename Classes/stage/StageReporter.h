#pragma once
// StageReporter: what the state report shows of a machine (see GameStateReport.h): the stake,
// the round's counters and the round machine's phase, pop-ups and what it owes, the window
// the reels show, the wins of the last spin with their cells, autoplay, and the spin button (a
// plain sprite, so it is added here by hand). It reads the stage's parts and changes nothing.

#include <vector>

#include "math/Autoplay.h"
#include "math/Evaluation.h"
#include "math/Paylines.h"
#include "math/RoundMachine.h"

namespace engine {
class Sprite;
}  // namespace engine

class ReelSet;
class StakeControls;
class StateReport;

class StageReporter {
  public:
    struct Parts {
        const StakeControls& stake;
        const slotmath::RoundMachine& round;
        const ReelSet& reels;
        const slotmath::WinList& wins;  // the last stop's, with the paylines they name
        const std::vector<slotmath::Payline>& paylines;
        const slotmath::Autoplay& autoplay;
        slotmath::Popup held;  // the pop-up held for the win display
        float win;             // the win label's amount
        const engine::Sprite* spinButton;
    };
    static void report(StateReport& report, const Parts& parts);
};
