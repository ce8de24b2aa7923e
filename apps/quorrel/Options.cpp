/*
 * Turns the command line into an Options value or one error text. parseOptions walks the arguments
 * once, leaves strict reading of seeds, stages and times to small parsers that refuse rather than
 * correct, and looks at combinations of options only after the walk, so their order does not
 * matter there. Nothing is printed here: the help text is returned as a string, and help itself is
 * just a mode in the result.
 */
#include "Options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace quorrelapp {
namespace {

// Takes decimal digits up to the largest 64-bit value and leaves *seed untouched on failure. A
// leading sign is refused up front because strtoull accepts one and would turn -1 into
// 18446744073709551615.
bool parseSeed(const std::string& text, uint64_t* seed) {
    if (text.empty() || text[0] == '-' || text[0] == '+') {
        return false;
    }
    // strtoull reports overflow only through errno and never clears it, so an old error would
    // otherwise refuse a good number. 18446744073709551616 sets it and is refused; "12x" is
    // refused because end stops at the x.
    errno = 0;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0') {
        return false;
    }
    *seed = static_cast<uint64_t>(value);
    return true;
}

// Exactly one character is accepted, so "06" and "6 " are refused along with 0 and 7.
bool parseStage(const std::string& text, int* stage) {
    if (text.size() != 1 || text[0] < '1' || text[0] > '6') {
        return false;
    }
    *stage = text[0] - '0';
    return true;
}

}  // namespace

// Reads the time as UTC, whatever the machine's time zone: "1970-01-02 00:00:00" gives 86400. The
// shape is checked first, then the numbers, then whether such a date exists.
std::optional<std::time_t> parseClock(const std::string& text) {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // Each d stands for one digit and the other characters for themselves. sscanf alone would be
    // too lenient, as it takes signs, extra blanks and shorter numbers.
    const std::string shape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != shape.size()) {
        return std::nullopt;
    }
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) {
            return std::nullopt;
        }
    }
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &year, &month, &day, &hour, &minute,
                    &second) != 6) {
        return std::nullopt;
    }
    // tm counts years from 1900 and months from 0. The rest starts at zero.
    std::tm broken{};
    broken.tm_year = year - 1900;
    broken.tm_mon = month - 1;
    broken.tm_mday = day;
    broken.tm_hour = hour;
    broken.tm_min = minute;
    broken.tm_sec = second;
    const std::time_t stamp = timegm(&broken);
    // timegm normalises out-of-range fields (31 April becomes 1 May): such a time is refused.
    std::tm back{};
    // The stamp is turned back into fields and compared with the numbers as read, not with broken,
    // which timegm has already normalised. 2023-02-29 comes back as 1 March and is refused,
    // 2024-02-29 is accepted; hour 24 and second 60 fail the same way. The year test also keeps
    // out times before 1970, among them the second whose stamp is -1.
    if (year < 1970 || stamp == static_cast<std::time_t>(-1) ||
        gmtime_r(&stamp, &back) == nullptr || back.tm_year != year - 1900 ||
        back.tm_mon != month - 1 || back.tm_mday != day || back.tm_hour != hour ||
        back.tm_min != minute || back.tm_sec != second) {
        return std::nullopt;
    }
    return stamp;
}

// Repeats by hand limits that the parsers enforce, such as machines 1-6 and the form of the clock
// time, so a change to one needs the same change here.
std::string usageText() {
    return "usage: quorrel [--data-dir DIR] [--seed N] [--stage N] [--clock TIME]\n"
           "               [--renderer auto|software|opengles2] [--verbose] [--script FILE|-]\n"
           "       quorrel --headless --script FILE|- [--data-dir DIR] [--seed N] [--stage N]\n"
           "               [--clock TIME] [--verbose]\n"
           "\n"
           "Plays the game in a window (1136 x 640, resizable, F11 toggles fullscreen).\n"
           "\n"
           "  --headless       run without a display, driven by a script on a virtual clock\n"
           "  --script FILE    the script to run (- reads standard input), in the window or\n"
           "                   headless, on a virtual clock; one command a line:\n"
           "                     wait SECONDS        let frames of 1/60 s pass\n"
           "                     tap X Y             touch down and up at a design point\n"
           "                     drag X1 Y1 X2 Y2 SECONDS\n"
           "                                         press, move there over that time, release\n"
           "                     press X Y | move X Y | release X Y\n"
           "                     key CODE            press and release an engine key code\n"
           "                                         (6 is the back key / Escape)\n"
           "                     background | foreground\n"
           "                     screenshot FILE.png the last drawn frame\n"
           "                     log                 engine log lines since the last log\n"
           "                     state               the game's state as one JSON object\n"
           "                     tap NAME            tap the centre of a button state lists\n"
           "                     force K0,...,K14    the next spin stops on these 15 symbol\n"
           "                                         kinds (0-11, top row first); queued\n"
           "                   # starts a comment line; blank lines are skipped.\n"
           "                   Design points: 568 x 320, origin bottom-left.\n"
           "  --data-dir DIR   keep the player's files in DIR\n"
           "  --seed N         use seeded random numbers, so a run can be replayed; the spins\n"
           "                   show the windows of quorrel-sim rounds --seed N\n"
           "  --stage N        open machine N (1-6) at once instead of the lobby: a\n"
           "                   tester's shortcut that opens any machine, locked or not\n"
           "  --clock TIME     start the wall clock at \"YYYY-MM-DD HH:MM:SS\" (UTC); it then\n"
           "                   runs with the game's frames (headless: the script's waits)\n"
           "  --renderer NAME  which of SDL's renderers draws the window: auto (the default:\n"
           "                   SDL_RENDER_DRIVER if set, else the best one there is),\n"
           "                   software or opengles2 (the phone's)\n"
           "  --verbose        show the log's debug lines too (as QUORREL_LOG=debug does;\n"
           "                   QUORREL_LOG also takes info, warning and error); by default\n"
           "                   only warnings and errors are shown\n"
           "  --startup-check  draw the first frame (in the window, or headless without a\n"
           "                   script), print \"first frame: SCREEN\" and quit\n"
           "  --help           show this text\n";
}

// Gives the options, or nothing with the reason in *error, which may be null. The first bad
// argument ends the walk. An option given twice keeps its last value.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string* error) {
    Options options;
    bool headless = false;
    bool help = false;
    auto fail = [&](const std::string& text) -> std::optional<Options> {
        if (error != nullptr) {
            *error = text;
        }
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps i on to the next argument, so the loop does not read the value as an option. The
        // value is taken whatever it looks like: in "--script --verbose" the script is named
        // "--verbose". Null means the arguments ended.
        auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        // Only noted for now, so an unknown option after --help is still an error.
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--script") {
            const std::string* v = value();
            if (v == nullptr || v->empty()) {
                return fail("--script needs a file name (or - for standard input)");
            }
            options.script = *v;
        } else if (arg == "--data-dir") {
            const std::string* v = value();
            if (v == nullptr || v->empty()) {
                return fail("--data-dir needs a folder");
            }
            options.dataDir = *v;
        } else if (arg == "--seed") {
            const std::string* v = value();
            // Parsed into a local first, so options.seed is set only by a good value.
            uint64_t seed = 0;
            if (v == nullptr || !parseSeed(*v, &seed)) {
                return fail("--seed needs a whole number from 0 to 18446744073709551615");
            }
            options.seed = seed;
        } else if (arg == "--stage") {
            const std::string* v = value();
            int stage = 0;
            if (v == nullptr || !parseStage(*v, &stage)) {
                return fail("--stage needs a machine number from 1 to 6");
            }
            options.stage = stage;
        } else if (arg == "--renderer") {
            const std::string* v = value();
            // A missing value and an unknown name both end as an empty choice and share one
            // message.
            const std::optional<engine::RendererChoice> choice =
                v != nullptr ? engine::parseRendererChoice(*v) : std::nullopt;
            if (!choice) {
                return fail("--renderer needs auto, software or opengles2");
            }
            options.renderer = *choice;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--startup-check") {
            options.startupCheck = true;
        } else if (arg == "--clock") {
            const std::string* v = value();
            std::optional<std::time_t> start = v != nullptr ? parseClock(*v) : std::nullopt;
            if (!start) {
                return fail("--clock needs a time \"YYYY-MM-DD HH:MM:SS\"");
            }
            options.clock = start;
        } else {
            return fail("unknown option \"" + arg + "\" (see --help)");
        }
    }
    // Comes before the checks on combinations, so "--headless --help" shows the help instead of
    // asking for a script.
    if (help) {
        options.mode = Options::Mode::Help;
        return options;
    }
    // A headless run has nothing to drive it without a script, except the startup check, which
    // needs none. Without --headless the mode keeps the default from Options.
    if (headless) {
        if (options.script.empty() && !options.startupCheck) {
            return fail("--headless needs --script FILE (or --script - for standard input)");
        }
        options.mode = Options::Mode::Headless;
    }
    // Applies in the window and headless alike, since the check quits after the first frame and
    // would leave a script unplayed.
    if (options.startupCheck && !options.script.empty()) {
        return fail("--startup-check runs no script");
    }
    return options;
}

}  // namespace quorrelapp
