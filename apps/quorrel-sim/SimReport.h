// quorrel-sim report: one machine's figures as an HTML page with two PNG charts in a folder.
//
//   DIR/index.html   a warning at the top when the machine returns more than 100 % at the
//                    setting asked for (exact, or else simulated), naming the setting; the
//                    exact figures of the lines asked for, the exact figures by active
//                    line count 1 ... M, the simulated figures with their 95 % intervals, the
//                    win distribution by multiple of the total bet and the feature frequencies
//                    (simulated beside exact);
//   DIR/rtp.png      the simulated RTP converging inside its 95 % band around the exact RTP;
//   DIR/wins.png     the win distribution on a logarithmic scale.
// Files are replaced whole. A progress bar runs on the terminal while the spins are played.
#pragma once

#include <cstdio>

#include "SimOptions.h"
#include "math/Paylines.h"

int runReport(const SimOptions& options, const slotmath::LineLayout& layout, std::FILE* out);
