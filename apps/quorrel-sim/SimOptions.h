// Command-line options of quorrel-sim: parsing and the help texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "math/GameTables.h"

enum class SimCommand { Eval, Run, Par, Report, Rounds };

// Bounds of the numeric options: what the game itself can hold. A line bet lies between the
// smallest the stage ever uses (0.1, for a stored 0) and the top of the bet ladder, so every
// price and every figure stays finite and meaningful.
inline constexpr double kMinSimLineBet = 0.1;
inline constexpr double kMaxSimLineBet = slotmath::nBetArray.back();
inline constexpr long long kMaxSimBoosters = 1000000;
inline constexpr long long kMaxSimSpins = 1000000000000LL;
inline constexpr long long kMaxSimRounds = 1000000000LL;
inline constexpr long long kMaxSimBoosterLevels = 1000;
inline constexpr std::uint64_t kDefaultParSpins = 1000000;

struct SimOptions {
    SimCommand command = SimCommand::Eval;
    bool help = false;
    int stage = 0;             // 1-6
    std::optional<int> lines;  // default: all lines of the machine
    double lineBet = 1.0;
    int boosters = 0;
    std::optional<int> freeSpinScatters;  // eval: evaluate as a free spin started by S scatters
    std::string cells;                    // eval: 15 comma-separated kinds
    std::uint64_t spins = 0;              // run, report, par (0 in par: kDefaultParSpins)
    int boosterLevels = 100;              // par: RTP at 0 ... boosterLevels boosters per spin
    std::uint64_t count = 0;              // rounds
    std::uint64_t seed = 1;               // run, report, rounds
    int threads = 1;                      // run, report
    std::string outDir;                   // report
    bool all = false;                     // report: every machine (stage stays 0)
    bool json = false;
    std::string resourceRoot;  // folder holding res/; default: found from the program's folder
};

// Parses argv; on a bad argument returns nullopt and sets `error` to a one-line message.
std::optional<SimOptions> parseSimOptions(const std::vector<std::string>& args, std::string& error);

// Usage text of a command, or the general one.
std::string simUsage();
std::string simCommandHelp(SimCommand command);

// Cell kinds of an eval window; nullopt and a message unless there are 15 kinds 0-11.
std::optional<std::vector<int>> parseCells(const std::string& text, std::string& error);
