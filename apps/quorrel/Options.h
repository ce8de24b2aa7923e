#pragma once
// Command-line options of the quorrel program.
//
//   quorrel [--data-dir DIR] [--seed N] [--stage N]          play in a window
//   quorrel --headless --script FILE|- [--data-dir DIR] [--seed N]
//                                                             run a script, no display needed
//   quorrel --help

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorrelapp {

struct Options {
    enum class Mode { Play, Headless, Help };
    Mode mode = Mode::Play;
    std::string script;            // a file, or "-" for standard input (headless)
    std::string dataDir;           // "" keeps the default writable folder
    std::optional<uint64_t> seed;  // seeded random sources in place of the C library's
    std::optional<int> stage;      // 1-6: open that machine directly
};

// Parses the arguments after the program name. nullopt and *error (one line) when they are
// not understood.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error);

// The --help text.
std::string usageText();

}  // namespace quorrelapp
