// Command-line options of quorrel-sim: parsing and the help texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class SimCommand { Eval, Run, Par, Report };

struct SimOptions {
    SimCommand command = SimCommand::Eval;
    bool help = false;
    int stage = 0;             // 1-6
    std::optional<int> lines;  // default: all lines of the machine
    double lineBet = 1.0;
    int boosters = 0;
    std::optional<int> freeSpinScatters;  // eval: evaluate as a free spin started by S scatters
    std::string cells;                    // eval: 15 comma-separated kinds
    std::uint64_t spins = 0;              // run, report
    std::uint64_t seed = 1;               // run, report
    int threads = 1;                      // run, report
    std::string outDir;                   // report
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
