/*
 * Runs the tool's four commands: each turns the options and the line layout into slotmath
 * settings, calls the engine, checks figures with allFinite and writes its result to out. runEval
 * scores one given window, runRun simulates many spins, runPar computes the theoretical figures
 * and runRounds plays rounds one at a time. Error messages go to standard error, so out carries
 * results alone. The return value is 0 on success, 1 when a checked figure is not finite and 2
 * when the window cannot be parsed.
 */
#include "SimCommands.h"

#include <chrono>
#include <cmath>
#include <initializer_list>
#include <string>

#include "ProgressBar.h"
#include "engine/base/NumberText.h"
#include "math/Evaluation.h"
#include "math/Par.h"
#include "math/RoundPlay.h"
#include "math/Simulator.h"
#include "math/SpinSpread.h"

namespace {

// A line count from the options wins over the layout's maximum. It is not bounded here, so it must
// already fit the layout.
int activeLines(const SimOptions& o, const slotmath::LineLayout& layout) {
    return o.lines ? *o.lines : layout.maxLines;
}

std::string num(double v) {
    return engine::formatGeneral(v, 10);
}

// Every figure printed must be a finite number (JSON has no inf or nan). The options are
// bounded so that none can overflow; this is the last guard, and says so instead of printing.
bool allFinite(std::initializer_list<double> figures) {
    // Stops at the first figure that is infinite or not a number; callers then return 1 at once,
    // which is why they check before they write.
    for (double v : figures) {
        if (!std::isfinite(v)) {
            std::fprintf(stderr, "quorrel-sim: a figure came out as %f; nothing printed\n", v);
            return false;
        }
    }
    return true;
}

const char* boolText(bool b) {
    return b ? "true" : "false";
}

// The chances array is indexed by how many symbols appear, so entries 0 to 2 exist but are left
// out here.
std::string countObject(const std::array<double, slotmath::kReelCount + 1>& chances) {
    return "{\"3\": " + num(chances[3]) + ", \"4\": " + num(chances[4]) +
           ", \"5\": " + num(chances[5]) + "}";
}

}  // namespace

int runEval(const SimOptions& o, const slotmath::LineLayout& layout, std::FILE* out) {
    std::string error;
    const auto kinds = parseCells(o.cells, error);
    if (!kinds) {
        std::fprintf(stderr, "quorrel-sim: %s\n", error.c_str());
        return 2;
    }
    slotmath::RoundConfig config{layout.paylines, activeLines(o, layout), o.lineBet, o.boosters};
    // freeSpinScatters does two jobs: its presence sets the flag in the third field, and its value
    // fills the fourth, with 3 used when the option is absent.
    slotmath::Stake stake{o.lineBet, o.boosters, o.freeSpinScatters.has_value(),
                          o.freeSpinScatters.value_or(3)};
    slotmath::SpinResult result;
    for (int c = 0; c < slotmath::kCellCount; ++c) {
        // The window must be filled before evaluateWindow, which reads it from result and leaves
        // the wins, counts and awards in the same object.
        result.window[static_cast<std::size_t>(c)] =
            static_cast<std::int8_t>((*kinds)[static_cast<std::size_t>(c)]);
    }
    slotmath::evaluateWindow(config, stake, result);
    if (!allFinite({result.payout.amount})) {
        return 1;
    }

    std::string json = "{\"wins\": [";
    for (int i = 0; i < result.wins.size(); ++i) {
        const slotmath::WinRecord& win = result.wins[i];
        std::array<std::int8_t, slotmath::kCellCount> cells{};
        // winCells fills cells from the front and returns how many it used, so the loop below
        // reads count entries and not the whole array.
        const int count = slotmath::winCells(win, layout.paylines, cells);
        json += i == 0 ? "" : ", ";
        json += "{\"kind\": " + std::to_string(win.kind) +
                ", \"matchNum\": " + std::to_string(win.matchNum) +
                ", \"lineIdx\": " + std::to_string(win.lineIdx) + ", \"cells\": [";
        for (int k = 0; k < count; ++k) {
            // to_string promotes the int8_t to int, so cell 7 prints as the digit 7 and not as a
            // control character.
            json += (k == 0 ? "" : ", ") + std::to_string(cells[static_cast<std::size_t>(k)]);
        }
        json += "]}";
    }
    json += "], \"amount\": " + num(result.payout.amount);
    // The std::string wrapper is needed because a literal and the const char* from boolText cannot
    // be joined with +.
    json += ", \"boosterWon\": " + std::string(boolText(result.payout.boosterWon));
    json += ", \"bonusWon\": " + std::string(boolText(result.payout.bonusWon));
    json += ", \"scatters\": " + std::to_string(result.counts.scatters);
    json += ", \"bonusSymbols\": " + std::to_string(result.counts.bonus);
    json += ", \"boosters\": " + std::to_string(result.counts.boosters);
    json += ", \"freeSpinsAwarded\": " + std::to_string(result.freeSpinsAwarded);
    json += ", \"boostersAwarded\": " + std::to_string(result.boostersAwarded);
    json += "}\n";
    std::fputs(json.c_str(), out);
    return 0;
}

// Simulates o.spins paid spins and reports the summary. The spin loop sits in slotmath::simulate,
// which gets the progress callback; summarize then turns its raw totals and the elapsed time into
// rates. The paylines come from the caller's layout, and o.stage is used only as a heading in the
// text form.
int runRun(const SimOptions& o, const slotmath::LineLayout& layout, std::FILE* out) {
    slotmath::RunConfig config;
    config.lines = layout.paylines;
    config.activeLines = activeLines(o, layout);
    config.lineBet = o.lineBet;
    config.boosterPerSpin = o.boosters;
    config.spins = o.spins;
    config.seed = o.seed;
    config.threads = o.threads;

    // Short runs end before a bar would mean anything.
    const auto progress =
        o.spins >= 2000000 ? terminalProgress(o.spins) : std::function<void(std::uint64_t)>{};
    // The clock is steady, so a change of the system time cannot distort the speed, and it
    // brackets the simulation alone.
    const auto start = std::chrono::steady_clock::now();
    const slotmath::RunTotals totals = slotmath::simulate(config, progress);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The bar must go before the report, which would otherwise start on the bar's line when both
    // share a terminal.
    clearTerminalProgress();
    const slotmath::RunReport r = slotmath::summarize(totals, seconds);
    // This single check serves both output forms, so a new floating-point figure in either belongs
    // in the list.
    if (!allFinite({r.rtp, r.rtpLines, r.rtpFreeSpins, r.rtpBonus, r.ci95Low, r.ci95High,
                    r.hitFrequency, r.freeSpinTriggerRate, r.bonusTriggerRate, r.boosterWinRate,
                    r.sd, r.volatilityIndex, r.bigWinRate, r.spinsPerSecond})) {
        return 1;
    }

    if (o.json) {
        std::string json = "{\"spins\": " + std::to_string(r.spins);
        json += ", \"rtp\": " + num(r.rtp) + ", \"rtpLines\": " + num(r.rtpLines) +
                ", \"rtpFreeSpins\": " + num(r.rtpFreeSpins) + ", \"rtpBonus\": " + num(r.rtpBonus);
        json += ", \"ci95\": [" + num(r.ci95Low) + ", " + num(r.ci95High) + "]";
        json += ", \"hitFrequency\": " + num(r.hitFrequency) +
                ", \"freeSpinTriggerRate\": " + num(r.freeSpinTriggerRate) +
                ", \"bonusTriggerRate\": " + num(r.bonusTriggerRate) +
                ", \"boosterWinRate\": " + num(r.boosterWinRate);
        json += ", \"boostersStaked\": " + std::to_string(r.boostersStaked) +
                ", \"boostersWon\": " + std::to_string(r.boostersWon);
        json += ", \"sd\": " + num(r.sd) + ", \"volatilityIndex\": " + num(r.volatilityIndex) +
                ", \"bigWinRate\": " + num(r.bigWinRate) +
                ", \"spinsPerSecond\": " + num(r.spinsPerSecond);
        json += "}\n";
        std::fputs(json.c_str(), out);
        return 0;
    }
    // The strings made inside the argument list live until the call returns, so their c_str()
    // pointers stay valid while it prints.
    std::fprintf(out,
                 "stage %d, %d lines, line bet %s, %d boosters per spin, seed %llu, %d threads\n",
                 o.stage, config.activeLines, num(o.lineBet).c_str(), o.boosters,
                 static_cast<unsigned long long>(o.seed), o.threads);
    std::fprintf(out, "paid spins          %llu (free spins played %llu)\n",
                 static_cast<unsigned long long>(r.spins),
                 static_cast<unsigned long long>(totals.freeSpins));
    std::fprintf(out, "RTP                 %s  (95 %% CI %s .. %s)\n",
                 engine::formatFixed(r.rtp, 6).c_str(), engine::formatFixed(r.ci95Low, 6).c_str(),
                 engine::formatFixed(r.ci95High, 6).c_str());
    std::fprintf(out, "  line wins         %s\n", engine::formatFixed(r.rtpLines, 6).c_str());
    std::fprintf(out, "  free spins        %s\n", engine::formatFixed(r.rtpFreeSpins, 6).c_str());
    std::fprintf(out, "  bonus wheel       %s\n", engine::formatFixed(r.rtpBonus, 6).c_str());
    std::fprintf(out, "hit frequency       %s\n", engine::formatFixed(r.hitFrequency, 6).c_str());
    std::fprintf(out, "free-spin triggers  %s per paid spin\n",
                 engine::formatGeneral(r.freeSpinTriggerRate, 6).c_str());
    std::fprintf(out, "bonus triggers      %s per paid spin\n",
                 engine::formatGeneral(r.bonusTriggerRate, 6).c_str());
    std::fprintf(out, "booster wins        %s per paid spin\n",
                 engine::formatGeneral(r.boosterWinRate, 6).c_str());
    std::fprintf(out, "boosters staked     %llu, won %llu\n",
                 static_cast<unsigned long long>(r.boostersStaked),
                 static_cast<unsigned long long>(r.boostersWon));
    std::fprintf(out, "sd per paid spin    %s total bets (volatility index %s)\n",
                 engine::formatFixed(r.sd, 4).c_str(),
                 engine::formatFixed(r.volatilityIndex, 4).c_str());
    std::fprintf(out, "big wins            %s per paid spin\n",
                 engine::formatGeneral(r.bigWinRate, 6).c_str());
    std::fprintf(out, "speed               %s paid spins per second\n",
                 engine::formatFixed(r.spinsPerSecond, 0).c_str());
    return 0;
}

namespace {

// The method key tells a JSON reader whether a figure was sampled or computed; of the two forms,
// only the sampled one carries an interval.
std::string estimateObject(const slotmath::Estimate& e) {
    return "{\"value\": " + num(e.value) + ", \"ci95Low\": " + num(e.low) +
           ", \"ci95High\": " + num(e.high) + ", \"method\": \"simulated\"}";
}

std::string exactObject(double v) {
    return "{\"value\": " + num(v) + ", \"method\": \"exact\"}";
}

std::string estimateText(const slotmath::Estimate& e) {
    return engine::formatFixed(e.value, 6) + "  (95 % " + engine::formatFixed(e.low, 6) + " - " +
           engine::formatFixed(e.high, 6) + ", simulated)";
}

std::string exactText(double v) {
    return engine::formatFixed(v, 6) + "  (exact)";
}

}  // namespace

// Prints the theoretical figures for a layout. computePar supplies the return and the chances,
// computeSpinSpread the spread; when the latter has no exact answer, sampleSpread simulates it.
// The line bet is left at RunConfig's default, and the results are given as fractions or as
// multiples of bets.
int runPar(const SimOptions& o, const slotmath::LineLayout& layout, std::FILE* out) {
    const int lines = activeLines(o, layout);
    const slotmath::ParReport p = slotmath::computePar(layout.paylines, lines, o.boosters);
    slotmath::RunConfig config;
    config.lines = layout.paylines;
    config.activeLines = lines;
    config.boosterPerSpin = o.boosters;
    // Zero spins means no choice was made and selects kDefaultParSpins; the count matters only
    // when the spread is simulated.
    config.spins = o.spins != 0 ? o.spins : kDefaultParSpins;
    config.seed = o.seed;
    config.threads = o.threads;
    // The spread is exact when every active line runs one cell per reel; otherwise simulated.
    const slotmath::SpinSpread exact =
        slotmath::computeSpinSpread(layout.paylines, lines, o.boosters);
    // The simulation runs only if exact is not available; otherwise spread stays default-built and
    // is not printed.
    const slotmath::SampledSpread spread =
        exact.available ? slotmath::SampledSpread{} : slotmath::sampleSpread(config);
    // Both spreads are checked although only one is printed, so the unused one must also hold
    // finite values, or the whole report is refused.
    if (!allFinite({p.rtp, p.rtpLines, p.rtpFreeSpins, p.rtpBonus, p.rtpPerBooster, p.maxLineWin,
                    spread.variance.value, spread.variance.high, spread.hitFrequency.value,
                    exact.hitFrequency, exact.variance, exact.sd})) {
        return 1;
    }
    const char* maxMethod = p.maxLineWinReachable ? "exact" : "upper bound";
    // The total bet holds one line bet per active line: 5000 line bets on 20 lines are 250 total
    // bets. With no lines the ratio is set to 0 and the division skipped.
    const double maxTotalBets = lines > 0 ? p.maxLineWin / lines : 0.0;
    if (o.json) {
        std::string json = "{\"rtp\": " + num(p.rtp) + ", \"rtpLines\": " + num(p.rtpLines) +
                           ", \"rtpFreeSpins\": " + num(p.rtpFreeSpins) +
                           ", \"rtpBonus\": " + num(p.rtpBonus);
        json += ", \"scatters\": " + countObject(p.scatters);
        json += ", \"bonusSymbols\": " + countObject(p.bonusSymbols);
        json += ", \"boosters\": " + countObject(p.boosters);
        json += ", \"rtpSplit\": {\"lineWins\": " + num(p.rtpLineWinsBase) +
                ", \"boosters\": " + num(p.rtpBoosters) +
                ", \"freeSpins\": " + num(p.rtpFreeSpins) + ", \"wheel\": " + num(p.rtpBonus) +
                ", \"method\": \"exact\"}";
        json += ", \"rtpBySymbol\": {\"method\": \"exact\"";
        for (int k = 0; k < slotmath::kSymbolKindCount; ++k) {
            json += std::string(", \"") + slotmath::makeSymbolLog(k) +
                    "\": " + num(p.rtpByKind[static_cast<std::size_t>(k)]);
        }
        json += "}, \"rtpByBoosterLevel\": {\"method\": \"exact\", \"levels\": [";
        // Runs to boosterLevels inclusive, so a value of 5 gives six entries and an entry's index
        // is its booster level.
        for (int b = 0; b <= o.boosterLevels; ++b) {
            json += (b == 0 ? "" : ", ") + num(slotmath::rtpAtBoosterLevel(p, b));
        }
        // A negative maxLineWinKind means there is no symbol to name: it is kept away from
        // makeSymbolLog, so JSON gets an empty name and the text report a dash.
        json += "]}, \"maxLineWin\": {\"lineBets\": " + num(p.maxLineWin) +
                ", \"totalBets\": " + num(maxTotalBets) + ", \"symbol\": \"" +
                (p.maxLineWinKind >= 0 ? slotmath::makeSymbolLog(p.maxLineWinKind) : "") +
                "\", \"method\": \"" + maxMethod + "\"}";
        // Both branches write the same three keys, so a reader finds them in either case; the
        // simulated branch adds the spin count and the seed behind the figures.
        if (exact.available) {
            json += ", \"hitFrequency\": " + exactObject(exact.hitFrequency);
            json += ", \"variance\": " + exactObject(exact.variance);
            json += ", \"sd\": " + exactObject(exact.sd);
        } else {
            json += ", \"simulatedSpins\": " + std::to_string(spread.spins) +
                    ", \"seed\": " + std::to_string(o.seed);
            json += ", \"hitFrequency\": " + estimateObject(spread.hitFrequency);
            json += ", \"variance\": " + estimateObject(spread.variance);
            json += ", \"sd\": " + estimateObject(spread.sd);
        }
        json += "}\n";
        std::fputs(json.c_str(), out);
        return 0;
    }
    std::fprintf(out, "stage %d, %d lines, %d boosters per spin (exact unless marked simulated)\n",
                 o.stage, lines, o.boosters);
    std::fprintf(out, "RTP                 %s\n", engine::formatFixed(p.rtp, 8).c_str());
    std::fprintf(out, "  line wins         %s\n", engine::formatFixed(p.rtpLines, 8).c_str());
    std::fprintf(out, "    at x1           %s\n",
                 engine::formatFixed(p.rtpLineWinsBase, 8).c_str());
    std::fprintf(out, "    boosters add    %s\n", engine::formatFixed(p.rtpBoosters, 8).c_str());
    std::fprintf(out, "  free spins        %s\n", engine::formatFixed(p.rtpFreeSpins, 8).c_str());
    std::fprintf(out, "  bonus wheel       %s\n", engine::formatFixed(p.rtpBonus, 8).c_str());
    std::fprintf(out, "%-19s %-14s %-14s %-14s\n", "chance of", "3", "4", "5");
    // Pointers keep the chance arrays from being copied; they point into p, which outlives the
    // loop.
    const std::pair<const char*, const std::array<double, slotmath::kReelCount + 1>*> rows[] = {
        {"scatters", &p.scatters}, {"bonus symbols", &p.bonusSymbols}, {"boosters", &p.boosters}};
    for (const auto& [name, chances] : rows) {
        std::fprintf(out, "%-19s %-14s %-14s %-14s\n", name,
                     engine::formatGeneral((*chances)[3], 6).c_str(),
                     engine::formatGeneral((*chances)[4], 6).c_str(),
                     engine::formatGeneral((*chances)[5], 6).c_str());
    }
    std::fprintf(out,
                 "largest line win    %s line bets, %s total bets (%s, all %s; free spins\n"
                 "                    and wheels come on top)\n",
                 engine::formatGeneral(p.maxLineWin, 10).c_str(),
                 engine::formatGeneral(maxTotalBets, 10).c_str(), maxMethod,
                 p.maxLineWinKind >= 0 ? slotmath::makeSymbolLog(p.maxLineWinKind) : "-");
    std::fprintf(out, "RTP by symbol\n");
    for (int k = 0; k < slotmath::kSymbolKindCount; ++k) {
        std::fprintf(out, "  %-17s %s\n", slotmath::makeSymbolLog(k),
                     engine::formatFixed(p.rtpByKind[static_cast<std::size_t>(k)], 8).c_str());
    }
    std::fprintf(out, "RTP by boosters per spin (each booster adds %s)\n",
                 engine::formatFixed(p.rtpPerBooster, 8).c_str());
    for (int b = 0; b <= o.boosterLevels; ++b) {
        std::fprintf(out, "  %-17d %s\n", b,
                     engine::formatFixed(slotmath::rtpAtBoosterLevel(p, b), 8).c_str());
    }
    // The early return leaves the block below to layouts whose spread could not be enumerated.
    if (exact.available) {
        std::fprintf(out, "hit frequency       %s\n", exactText(exact.hitFrequency).c_str());
        std::fprintf(out, "variance            %s total bets^2\n",
                     exactText(exact.variance).c_str());
        std::fprintf(out, "sd                  %s total bets\n", exactText(exact.sd).c_str());
        return 0;
    }
    std::fprintf(out,
                 "simulated figures   %llu paid spins from seed %s (a line is not one cell\n"
                 "                    per reel, so the spread is not enumerated)\n",
                 static_cast<unsigned long long>(spread.spins), std::to_string(o.seed).c_str());
    std::fprintf(out, "hit frequency       %s\n", estimateText(spread.hitFrequency).c_str());
    std::fprintf(out, "variance            %s total bets^2\n",
                 estimateText(spread.variance).c_str());
    std::fprintf(out, "sd                  %s total bets\n", estimateText(spread.sd).c_str());
    return 0;
}

// Plays o.count paid rounds and writes each as one JSON object on its own line, so the output can
// be read as a stream. One machine and one wheel generator serve all the rounds and carry their
// state along, so a later round cannot be reproduced alone: the rounds before it have to be played
// first.
int runRounds(const SimOptions& o, const slotmath::LineLayout& layout, std::FILE* out) {
    slotmath::ScoringRoundMachine machine(layout.paylines, o.seed);
    // The machine and the wheel's own generator both start from o.seed, which is thus the one seed
    // to note for a repeat run.
    slotmath::Xoshiro256 wheel = slotmath::wheelGenerator(o.seed);
    // The stake must be set before the first round and is not changed between rounds. The line bet
    // is narrowed to float here: 0.1 becomes about 0.1000000015.
    machine.setStake(static_cast<float>(o.lineBet), activeLines(o, layout), o.boosters);
    std::string line;
    // Rounds are numbered from 1; a count of 0 writes nothing and still returns 0.
    for (std::uint64_t n = 1; n <= o.count; ++n) {
        const slotmath::RoundTally& t = slotmath::playPaidRound(machine, wheel);
        // Checked round by round, so a bad figure ends the output after the last good line and no
        // half-written object appears.
        if (!allFinite({t.stake, t.lineWin, t.freeSpinLineWin})) {
            return 1;
        }
        line = "{\"round\": " + std::to_string(n) + ", \"window\": [";
        for (int c = 0; c < slotmath::kCellCount; ++c) {
            line += (c == 0 ? "" : ", ") + std::to_string(t.window[static_cast<std::size_t>(c)]);
        }
        line += "], \"stake\": " + num(t.stake) + ", \"lineBet\": " + num(t.lineBet) +
                ", \"lines\": " + std::to_string(t.lines) +
                ", \"boosterPerSpin\": " + std::to_string(t.boosterPerSpin) +
                ", \"lineWin\": " + num(t.lineWin) +
                ", \"scatters\": " + std::to_string(t.counts.scatters) +
                ", \"bonusSymbols\": " + std::to_string(t.counts.bonus) +
                ", \"boosters\": " + std::to_string(t.counts.boosters) +
                ", \"wheelTriggered\": " + boolText(t.wheelTriggered) +
                ", \"freeSpinsAwarded\": " + std::to_string(t.freeSpinsAwarded) +
                ", \"freeSpinsPlayed\": " + std::to_string(t.freeSpinsPlayed) +
                ", \"freeSpinLineWin\": " + num(t.freeSpinLineWin) +
                ", \"wheels\": " + std::to_string(t.wheels) +
                ", \"boostersWon\": " + std::to_string(t.boostersWon) + "}\n";
        std::fputs(line.c_str(), out);
    }
    return 0;
}
