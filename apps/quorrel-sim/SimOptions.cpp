/*
 * Turns the command line of quorrel-sim into a SimOptions, or into a one-line error, and holds the
 * help texts. parseSimOptions takes the command from the first argument, then walks the rest once,
 * checking numbers with parseInt, parseDouble or, for the seed, strtoull. An option that the
 * command does not take falls through to the same message as an unknown one. Rules that span
 * several options are checked after the walk, so options may come in any order. The CELLS text is
 * stored unread; parseCells turns it into numbers in a separate call.
 */
#include "SimOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/base/NumberText.h"

namespace {

// Accepts the text only if the whole of it is one decimal number from low to high, both ends
// included; out keeps its old value on failure. With bounds 1 to 6, "6" passes, "7" fails the
// range and "6x" fails because strtoll stops at the x. Leading blanks and a plus sign pass, as
// strtoll skips them.
bool parseInt(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty()) {
        return false;
    }
    // strtoll reports overflow through errno but does not clear it on success, so an old error
    // would otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // A text without digits leaves end at the start. Overflow returns the nearest limit of long
    // long, so errno has to be tested as well, in case a caller's bounds reach that limit.
    if (errno != 0 || end == text.c_str() || *end != '\0' || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// Takes a finite real number that fills the whole text: for "1.5x" the parsed length is 3 of 4
// characters, so it is refused. The finite test keeps infinities and NaN out of the bets; the
// range is left to the caller.
bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    size_t used = 0;
    const std::optional<double> value = engine::parseLeadingReal(text, &used);
    if (!value || used != text.size() || !std::isfinite(*value)) {
        return false;
    }
    out = *value;
    return true;
}

// A CELLS list rather than an option: it does not start with '-', or it is a list whose first
// kind is negative (reported as a bad kind, not as an unknown option).
bool looksLikeCells(const std::string& arg) {
    // A plain "-5" has no comma and stays an option, while "-1,0,3" counts as cells and gets its
    // message from parseCells. A dashed argument with a comma passes whatever its name, so the
    // parser asks this only after its named options.
    return !arg.empty() && (arg[0] != '-' || arg.find(',') != std::string::npos);
}

}  // namespace

// The command list is typed by hand: a new SimCommand also needs a line here, a case in
// simCommandHelp, a branch in parseSimOptions and its name in the two error messages there.
std::string simUsage() {
    return "usage: quorrel-sim <command> [options]\n"
           "\n"
           "commands:\n"
           "  eval   evaluate one window of 15 symbol kinds\n"
           "  run    play many paid spins and report the figures\n"
           "  par    exact figures by enumeration\n"
           "  report an HTML page with exact and simulated figures and two charts\n"
           "  rounds one JSON line per paid round, as the game plays it\n"
           "\n"
           "Run 'quorrel-sim <command> --help' for the options of a command.\n";
}

// Builds the help of one command from its own text and the fragments that the commands share.
// Limits such as 0.1 to 100000 for the line bet are typed into the text, so a changed constant in
// the header needs the words changed too; the par text fills in its booster-level limit and its
// default spins from the constants.
std::string simCommandHelp(SimCommand command) {
    // These are std::string rather than literals so that the + after a literal in the cases joins
    // strings; two bare literals cannot be added.
    const std::string common =
        "  --stage N              machine 1-6 (required)\n"
        "  --lines K              active paylines, 1 to the machine's count (default: all)\n";
    const std::string root =
        "  --resource-root DIR    folder holding res/ (default: found from the program's folder)\n"
        "  --help                 this text\n";
    switch (command) {
        case SimCommand::Eval:
            // The reel runs fastest in the cell order: the eighth number, index 7, is row 1 and
            // reel 2 counted from 0, as 1 x 5 + 2 = 7.
            return "usage: quorrel-sim eval --stage N [--lines K] [--line-bet B] [--boosters X]\n"
                   "                        [--free-spin-scatters S] CELLS\n"
                   "\n"
                   "Evaluates one window and prints a JSON object: the wins in the order the game\n"
                   "keeps them (kind, matchNum, lineIdx, cells), the coins paid and the features.\n"
                   "CELLS is 15 symbol kinds 0-11, comma-separated, in cell order (row x 5 + "
                   "reel,\n"
                   "top row first). Kinds: 0-7 normal, 8 scatter, 9 wild, 10 bonus, 11 booster.\n"
                   "\n"
                   "options:\n" +
                   common +
                   "  --line-bet B           coins per line, 0.1 to 100000 (default 1)\n"
                   "  --boosters X           boosters per spin (default 0)\n"
                   "  --free-spin-scatters S evaluate as a free spin started by S = 3, 4 or 5\n"
                   "                         scatters (default: outside free spins)\n" +
                   root;
        case SimCommand::Run:
            return "usage: quorrel-sim run --stage N --spins S [--lines K] [--line-bet B]\n"
                   "                       [--boosters X] [--seed Z] [--threads T] [--json]\n"
                   "\n"
                   "Plays S paid spins with their free spins and bonus wheels (the wheel stops\n"
                   "uniformly on one of its 20 sectors; the double-up is not taken) and reports "
                   "the\n"
                   "return to player in coins won per coin staked, split into line wins, free\n"
                   "spins (everything won in them) and bonus wheels of paid spins, with a 95 %\n"
                   "confidence interval; hit frequency (paid spins with any win); free-spin, "
                   "bonus\n"
                   "and booster-win trigger rates per paid spin; boosters staked and won; the\n"
                   "standard deviation per paid spin in units of the total bet and the volatility\n"
                   "index (1.96 x sd); big wins (15 x total bet) per paid spin; paid spins per\n"
                   "second. The same seed gives the same figures on 1 to 128 threads.\n"
                   "\n"
                   "options:\n" +
                   common +
                   "  --spins S              paid spins to play (required)\n"
                   "  --line-bet B           coins per line, 0.1 to 100000 (default 1)\n"
                   "  --boosters X           boosters per spin (default 0)\n"
                   "  --seed Z               generator seed (default 1)\n"
                   "  --threads T            threads, 1-1024 (default 1)\n"
                   "  --json                 one JSON object instead of text\n" +
                   root;
        case SimCommand::Report:
            return "usage: quorrel-sim report (--stage N | --all) --spins S --out DIR [--lines K]\n"
                   "                          [--line-bet B] [--boosters X] [--seed Z] "
                   "[--threads T]\n"
                   "\n"
                   "Writes DIR/index.html: the exact figures (as par, with 95 % intervals of the\n"
                   "simulated S paid spins beside every one), the figures for every active line\n"
                   "count and booster level, each symbol's share with its weight, how free-spin\n"
                   "rounds go, how often each wheel sector pays, the boosters staked and won, the\n"
                   "largest win possible and seen, the win distribution, and a player's figures\n"
                   "(how long 100,000 coins last at each line bet, the spins and minutes to each\n"
                   "level and machine, coins by source over a week). Charts are SVG, inline and\n"
                   "as DIR/rtp.svg and DIR/wins.svg. --all puts the six machines side by side,\n"
                   "each at all its lines. A progress bar runs on the terminal; Ctrl-C stops the\n"
                   "spins and writes the report of those played, saying so.\n"
                   "\n"
                   "options:\n" +
                   common +
                   "  --all                  every machine, side by side (instead of --stage)\n"
                   "  --spins S              paid spins to play (required)\n"
                   "  --out DIR              the report's folder, made when missing (required)\n"
                   "  --line-bet B           coins per line, 0.1 to 100000 (default 1)\n"
                   "  --boosters X           boosters per spin (default 0)\n"
                   "  --seed Z               generator seed (default 1)\n"
                   "  --threads T            threads, 1-1024 (default 1)\n" +
                   root;
        case SimCommand::Rounds:
            return "usage: quorrel-sim rounds --stage N --count K [--seed Z] [--lines L]\n"
                   "                          [--line-bet B] [--boosters X]\n"
                   "\n"
                   "Plays K paid rounds, one after the other, as the game's round plays them\n"
                   "(every pop-up closed at once, the wheel stopped on a drawn sector) and prints\n"
                   "one JSON object per line and round: the paid spin's window (15 kinds, cell\n"
                   "order), its stake, the line bet, lines and boosters per spin, its line win,\n"
                   "its scatters, bonus symbols and boosters, whether it triggered the wheel, the\n"
                   "free spins awarded (retriggers included) and played, their line wins, the\n"
                   "wheels turned and the boosters won. The windows are drawn from the seed "
                   "alone:\n"
                   "the game run with --seed Z draws the same windows for the same spins.\n"
                   "\n"
                   "options:\n" +
                   common +
                   "  --count K              paid rounds to play (required)\n"
                   "  --line-bet B           coins per line, 0.1 to 100000 (default 1)\n"
                   "  --boosters X           boosters per spin (default 0)\n"
                   "  --seed Z               generator seed (default 1)\n" +
                   root;
        case SimCommand::Par:
            return "usage: quorrel-sim par --stage N [--lines K] [--boosters X]\n"
                   "                       [--booster-levels L] [--spins S] [--seed Z]\n"
                   "                       [--threads T] [--json]\n"
                   "\n"
                   "Exact figures by enumeration: the return to player by component (line\n"
                   "wins, what the boosters add, free spins, bonus wheel), each symbol's share\n"
                   "of it, the RTP at every booster level from 0 to L, the largest line win of\n"
                   "a spin and the chances of 3, 4 and 5 scatters, bonus symbols and boosters.\n"
                   "The hit frequency and the variance and standard deviation of one paid\n"
                   "spin's return are simulated (S paid spins) with a 95 % interval; the output\n"
                   "names the method of every figure.\n"
                   "\n"
                   "options:\n" +
                   common +
                   "  --boosters X           boosters per spin (default 0)\n"
                   "  --booster-levels L     RTP at 0 ... L boosters per spin (default 100, a\n"
                   "                         new player's boosters; at most " +
                   std::to_string(kMaxSimBoosterLevels) +
                   ")\n"
                   "  --spins S              paid spins of the simulated figures (default " +
                   std::to_string(kDefaultParSpins) +
                   ")\n"
                   "  --seed Z               generator seed (default 1)\n"
                   "  --threads T            threads of the simulated figures (default 1)\n"
                   "  --json                 one JSON object instead of text\n" +
                   root;
    }
    return simUsage();
}

// Returns nullopt at the first fault found, with error set; on success error is left alone. A
// repeated option overwrites the earlier value, so "--stage 1 --stage 2" selects machine 2. When
// help is false, a returned option set has a stage from 1 to 6, or has all set and stage 0.
std::optional<SimOptions> parseSimOptions(const std::vector<std::string>& args,
                                          std::string& error) {
    SimOptions o;
    if (args.empty()) {
        error = "missing command (eval, run, par, report or rounds)";
        return std::nullopt;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        o.help = true;
        // Stage -1 with help tells the general help from the help of a command, where the stage is
        // 0 or a parsed 1 to 6.
        o.stage = -1;  // general help
        return o;
    }
    if (args[0] == "eval") {
        o.command = SimCommand::Eval;
    } else if (args[0] == "run") {
        o.command = SimCommand::Run;
    } else if (args[0] == "par") {
        o.command = SimCommand::Par;
    } else if (args[0] == "report") {
        o.command = SimCommand::Report;
    } else if (args[0] == "rounds") {
        o.command = SimCommand::Rounds;
    } else {
        error = "unknown command '" + args[0] + "' (use eval, run, par, report or rounds)";
        return std::nullopt;
    }
    // These flags record that an option was given, kept apart from the values because a default
    // can be legal too: par, for instance, may leave spins at 0.
    bool haveStage = false;
    bool haveSpins = false;
    bool haveCells = false;
    bool haveCount = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Hands over the argument after the option and steps i past it, so the loop does not read
        // it as an option. It takes whatever follows: in "--seed --json" the text "--json" becomes
        // the seed and fails its number check. The message can still name the option after the
        // step, because a refers to the element and not to i.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        const bool isEval = o.command == SimCommand::Eval;
        // The report plays spins as run does.
        const bool isRun = o.command == SimCommand::Run || o.command == SimCommand::Report;
        const bool isReport = o.command == SimCommand::Report;
        const bool isRounds = o.command == SimCommand::Rounds;
        const bool isPar = o.command == SimCommand::Par;
        std::string v;
        long long n = 0;
        // Help returns before the checks for required options, so "run --help" works alone. Faults
        // in the arguments before it are still reported first.
        if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        } else if (a == "--stage") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!parseInt(v, 1, 6, n)) {
                error = "unknown stage '" + v + "' (stages are 1-6)";
                return std::nullopt;
            }
            o.stage = static_cast<int>(n);
            haveStage = true;
        } else if (a == "--lines") {
            if (!value(v)) {
                return std::nullopt;
            }
            // 25 is the ceiling over the machines; the chosen machine's own line count is not
            // looked up here, so a count above it still passes this check.
            if (!parseInt(v, 1, 25, n)) {
                error = "bad line count '" + v + "' (1 to the machine's lines, at most 25)";
                return std::nullopt;
            }
            o.lines = static_cast<int>(n);
        } else if (a == "--line-bet" && o.command != SimCommand::Par) {
            if (!value(v)) {
                return std::nullopt;
            }
            // The number goes straight into the options, which does no harm as a bad one discards
            // them all. Writing the lower bound as a negated >= also refuses a NaN, which compares
            // false.
            if (!parseDouble(v, o.lineBet) || !(o.lineBet >= kMinSimLineBet) ||
                o.lineBet > kMaxSimLineBet) {
                error = "bad line bet '" + v + "' (a number from 0.1 to 100000)";
                return std::nullopt;
            }
        } else if (a == "--boosters") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!parseInt(v, 0, kMaxSimBoosters, n)) {
                error = "bad booster count '" + v + "' (a whole number from 0 to " +
                        std::to_string(kMaxSimBoosters) + ")";
                return std::nullopt;
            }
            o.boosters = static_cast<int>(n);
        } else if (a == "--free-spin-scatters" && isEval) {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!parseInt(v, 3, 5, n)) {
                error = "bad free-spin scatter count '" + v + "' (3, 4 or 5)";
                return std::nullopt;
            }
            o.freeSpinScatters = static_cast<int>(n);
        } else if (a == "--spins" && (isRun || isPar)) {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!parseInt(v, 1, kMaxSimSpins, n)) {
                error = "bad spin count '" + v + "' (a whole number from 1 to " +
                        std::to_string(kMaxSimSpins) + ")";
                return std::nullopt;
            }
            o.spins = static_cast<std::uint64_t>(n);
            haveSpins = true;
        } else if (a == "--count" && isRounds) {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!parseInt(v, 1, kMaxSimRounds, n)) {
                error = "bad round count '" + v + "' (a whole number from 1 to " +
                        std::to_string(kMaxSimRounds) + ")";
                return std::nullopt;
            }
            o.count = static_cast<std::uint64_t>(n);
            haveCount = true;
        } else if (a == "--seed" && (isRun || isRounds || isPar)) {
            if (!value(v)) {
                return std::nullopt;
            }
            // Parsed here and not with parseInt because a seed may use the whole unsigned 64-bit
            // range. strtoull accepts a minus sign and wraps, so "-1" would become
            // 18446744073709551615; the first character is tested for that. Text without digits
            // leaves end on its first character, which is not the terminator, so only the empty
            // text needs a test of its own.
            errno = 0;
            char* end = nullptr;
            const unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || v[0] == '-' || errno != 0 || *end != '\0') {
                error = "bad seed '" + v + "' (a whole number 0 or more)";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--threads" && (isRun || isPar)) {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!parseInt(v, 1, 1024, n)) {
                error = "bad thread count '" + v + "' (1-1024)";
                return std::nullopt;
            }
            o.threads = static_cast<int>(n);
        } else if (a == "--booster-levels" && isPar) {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!parseInt(v, 0, kMaxSimBoosterLevels, n)) {
                error = "bad booster level count '" + v + "' (a whole number from 0 to " +
                        std::to_string(kMaxSimBoosterLevels) + ")";
                return std::nullopt;
            }
            o.boosterLevels = static_cast<int>(n);
        } else if (a == "--out" && isReport) {
            if (!value(o.outDir)) {
                return std::nullopt;
            }
            // Refusing an empty folder here lets an empty outDir after the loop mean that --out
            // was missing.
            if (o.outDir.empty()) {
                error = "--out needs a folder";
                return std::nullopt;
            }
        } else if (a == "--all" && isReport) {
            o.all = true;
        } else if (a == "--json" && !isEval && !isReport) {
            o.json = true;
        } else if (a == "--resource-root") {
            if (!value(o.resourceRoot)) {
                return std::nullopt;
            }
        } else if (isEval && looksLikeCells(a) && !haveCells) {
            o.cells = a;
            haveCells = true;
        } else if (isEval && haveCells && looksLikeCells(a)) {
            error = "unexpected argument '" + a + "' (CELLS is one comma-separated list)";
            return std::nullopt;
        } else {
            error = "unknown option '" + a + "' for " + args[0];
            return std::nullopt;
        }
    }
    // From here on the checks compare options with each other, which needs all of them read. --all
    // leaves the stage at 0, so it takes the place of --stage below and does not add to it.
    if (o.all && haveStage) {
        error = "--all and --stage exclude each other";
        return std::nullopt;
    }
    if (o.all && o.lines) {
        error = "--lines cannot go with --all (each machine plays all its lines)";
        return std::nullopt;
    }
    if (!haveStage && !o.all) {
        error = "missing --stage N (1-6)";
        return std::nullopt;
    }
    // par is not in this test: its spins stay 0 when not given, which stands for kDefaultParSpins.
    if ((o.command == SimCommand::Run || o.command == SimCommand::Report) && !haveSpins) {
        error = "missing --spins S";
        return std::nullopt;
    }
    if (o.command == SimCommand::Rounds && !haveCount) {
        error = "missing --count K";
        return std::nullopt;
    }
    if (o.command == SimCommand::Report && o.outDir.empty()) {
        error = "missing --out DIR";
        return std::nullopt;
    }
    // Only the presence of the list is checked; its numbers and their count are left to
    // parseCells.
    if (o.command == SimCommand::Eval && !haveCells) {
        error = "missing CELLS (15 comma-separated symbol kinds 0-11)";
        return std::nullopt;
    }
    return o;
}

// Splits at commas and stops at the first bad item, counting cells from 1 in its messages. Empty
// items are not skipped: "1,,2" fails at cell 2, and a comma at the end adds an empty last cell
// that fails too.
std::optional<std::vector<int>> parseCells(const std::string& text, std::string& error) {
    std::vector<int> kinds;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string item =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long long n = 0;
        // The wide bounds let ordinary whole numbers through, so that 12 or -1 gets the message
        // about the range of kinds, while "x" is reported as not being a kind at all.
        if (!parseInt(item, -1000000000LL, 1000000000LL, n)) {
            error = "cell " + std::to_string(kinds.size() + 1) + " '" + item +
                    "' is not a symbol kind (0-11)";
            return std::nullopt;
        }
        if (n < 0 || n > 11) {
            error =
                "cell " + std::to_string(kinds.size() + 1) + " has kind " + item + ", outside 0-11";
            return std::nullopt;
        }
        kinds.push_back(static_cast<int>(n));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    // Counted after the loop, so the message can give the full number: three good items report
    // "expected 15 cells, got 3".
    if (kinds.size() != 15) {
        error = "expected 15 cells, got " + std::to_string(kinds.size());
        return std::nullopt;
    }
    return kinds;
}
