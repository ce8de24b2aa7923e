// quorrel-sim report: a machine's figures (or all six side by side) as one HTML page.
//
//   DIR/index.html   a warning at the top when a machine returns more than 100 % at the
//                    setting asked for (exact, or else simulated), naming the setting; then per
//                    machine: the exact RTP and its parts beside the simulated ones with 95 %
//                    intervals, the exact spread (hit frequency, sd), the figures by active
//                    line count and by booster level, each symbol's share with its draw weight
//                    and pays, the free-spin rounds (length with retriggers, what they win),
//                    the wheel's sectors paid against their exact chance, the booster economy
//                    per paid spin, the largest win possible and seen, the win distribution,
//                    the RTP's path, and the player model (PlayerModel.h). --all opens with a
//                    table of the six machines side by side. The charts are inline SVG;
//   DIR/rtp.svg      the first machine's RTP path, and
//   DIR/wins.svg     its win distribution, for pages that link a picture.
// Files are replaced whole (engine::writeFileAtomically). A progress bar runs on the terminal
// while spins are played; Ctrl-C (SIGINT) stops the spins, and the page then reports the spins
// played and says that the run was stopped.
#pragma once

#include <cstdio>
#include <vector>

#include "SimOptions.h"
#include "math/Paylines.h"

struct ReportMachine {
    int stage = 0;  // 1-6
    slotmath::LineLayout layout;
};

int runReport(const SimOptions& options, const std::vector<ReportMachine>& machines,
              std::FILE* out);
