#pragma once
// Command-line options of the quorrel program.
//
//   quorrel [--data-dir DIR] [--seed N] [--stage N] [--clock TIME] [--renderer NAME]
//           [--verbose] [--script FILE|-]                   play in a window (or run a script)
//   quorrel --headless --script FILE|- [same options]       run a script, no display needed
//   quorrel --help

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"

namespace quorrelapp {

struct Options {
    enum class Mode { Play, Headless, Help };
    Mode mode = Mode::Play;
    std::string script;            // a file, or "-" for standard input ("" plays by hand)
    std::string dataDir;           // "" keeps the default writable folder
    std::optional<uint64_t> seed;  // seeded random sources in place of the C library's
    std::optional<int> stage;      // 1-6: open this machine instead of the lobby
    // The wall clock's start ("YYYY-MM-DD HH:MM:SS", read as UTC, which the clock also uses as
    // its local time); the clock then runs with the game's frames.
    std::optional<std::time_t> clock;
    // Draw the first frame, print "first frame: SCREEN" and quit (timed by the start-up tool).
    bool startupCheck = false;
    engine::RendererChoice renderer = engine::RendererChoice::Auto;
    bool verbose = false;  // debug lines of the log shown too
};

// Parses "YYYY-MM-DD HH:MM:SS" (a real calendar time, years 1970-9999) as UTC.
std::optional<std::time_t> parseClock(const std::string& text);

// Parses the arguments after the program name. nullopt and *error (one line) when they are
// not understood.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error);

// The --help text.
std::string usageText();

}  // namespace quorrelapp
