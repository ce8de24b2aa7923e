/*
 * Computes the figures of one or several slot machines, exact and simulated, and writes them as an
 * HTML page with two SVG charts. runReport prepares the folder, then has compute fill a Figures
 * for each machine; the section functions turn those into HTML and run no simulation of their own.
 * The shared state is g_stop, which the Ctrl-C handler sets and which cuts the spins short, skips
 * later machines and marks the player figures as not computed. The files are written last, so an
 * interrupted run still leaves a page of what was played.
 */
#include "SimReport.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "ProgressBar.h"
#include "SvgCharts.h"
#include "engine/base/NumberText.h"
#include "engine/io/AtomicFile.h"
#include "math/Draw.h"
#include "math/Evaluation.h"
#include "math/Features.h"
#include "math/GameTables.h"
#include "math/Levels.h"
#include "math/Par.h"
#include "math/PlayerModel.h"
#include "math/RoundStats.h"
#include "math/SpinSpread.h"
#include "math/StakeRules.h"

namespace {

constexpr int kPathPoints = 120;
// The player section prints this constant, but the side-by-side table and the report's help spell
// out 100,000, so those texts have to follow a change.
constexpr double kStartingBalance = 100000.0;
// An odd number makes the median one actual player, the 26th of 51, which sideBySide relies on
// when it decides whether the median hit the cap.
constexpr int kBalancePlayers = 51;
constexpr std::uint64_t kBalanceCap = 20000;
constexpr int kLevelsShown = 30;
constexpr std::uint64_t kLevelSpinCap = 10000000;
constexpr int kBoosterLevelsShown = 10;
// The page says "a week" in words and prints only the visits and minutes from here, so a different
// span needs its text changed too.
const slotmath::PlayPattern kWeek{7, 2, 15.0};

// Set by the first Ctrl-C; the spins stop and the report is written with what was played.
std::atomic<bool> g_stop{false};
// A signal handler may touch an atomic only if it is lock-free; otherwise the interrupt could land
// inside the lock and hang.
static_assert(std::atomic<bool>::is_always_lock_free);

// Does no more than raise the flag and reset the signal, as little else is allowed in a handler;
// the loops see the flag and wind down. C linkage is what std::signal expects of a handler.
extern "C" void onInterrupt(int) {
    g_stop.store(true);
    std::signal(SIGINT, SIG_DFL);  // a second Ctrl-C ends the program at once
}

std::string percent(double fraction, int decimals = 4) {
    return engine::formatFixed(100.0 * fraction, decimals) + " %";
}

std::string fixed(double v, int decimals) {
    return engine::formatFixed(v, decimals);
}

// Groups digits by three for HTML, from the right, so that an insertion does not shift the
// positions still to come: 1234567 is split at 4, then at 1, and shows as 1 234 567. Up to three
// digits the loop does not run. The result can hold an entity, so it is for the page and not for
// the terminal.
std::string whole(std::uint64_t n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<size_t>(i), "&#8201;");  // thin space between thousands
    }
    return digits;
}

std::string wholeOf(double v) {
    return v >= 0 && v < 1.8e19 ? whole(static_cast<std::uint64_t>(std::llround(v)))
                                : engine::formatGeneral(v, 6);
}

// "1 in N" for a chance, the way designers read rare events.
std::string oneIn(double chance) {
    return chance > 0 ? "1 in " + engine::formatFixed(1.0 / chance, 0) : "never";
}

// The 95 % Wilson interval of a rate seen `hits` times in n trials.
std::pair<double, double> wilson(std::uint64_t hits, std::uint64_t n) {
    // No trials, as when the run stops before a wheel turns, would divide by zero.
    if (n == 0) {
        return {0, 0};
    }
    // 1.96 standard deviations to each side cover 95 % of a normal distribution. Unlike the plain
    // rate plus or minus 1.96 sd, this interval keeps a width when nothing was seen: 0 hits in 100
    // give a centre and a half width of 0.0185 each, so 0 to 3.7 %. That suits the rare events
    // counted here.
    const double z = 1.96;
    const double nn = static_cast<double>(n);
    const double p = static_cast<double>(hits) / nn;
    const double denominator = 1 + z * z / nn;
    const double centre = (p + z * z / (2 * nn)) / denominator;
    const double half = z * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn)) / denominator;
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::string range(const std::string& lo, const std::string& hi) {
    return lo + " &hellip; " + hi;
}

std::string percentRange(double lo, double hi, int decimals = 4) {
    return range(percent(lo, decimals), percent(hi, decimals));
}

double threeOrMore(const std::array<double, slotmath::kReelCount + 1>& chances) {
    // The array is indexed by how many of the symbols turn up. Exactly 3, 4 and 5 exclude each
    // other, so their chances simply add up.
    return chances[3] + chances[4] + chances[5];
}

using Row = std::vector<std::string>;

// Cells go into the page as they are, because callers pass entities, links and bold text. Plain
// text with angle brackets or ampersands must be escaped before it gets here. The rows are not
// compared with the head, so a caller has to give them the same number of cells.
std::string table(const Row& head, const std::vector<Row>& rows, const char* cls = nullptr) {
    std::string html = cls ? std::string("<table class=\"") + cls + "\">\n<tr>" : "<table>\n<tr>";
    for (const std::string& h : head) {
        html += "<th>" + h + "</th>";
    }
    html += "</tr>\n";
    for (const Row& r : rows) {
        html += "<tr>";
        for (const std::string& c : r) {
            html += "<td>" + c + "</td>";
        }
        html += "</tr>\n";
    }
    return html + "</table>\n";
}

// The pair rules use child selectors so that they strip the borders of the outer table's cells
// only, not of the two tables inside. Both forms are given because an HTML parser puts a tbody
// between table and tr.
const char* kStyle =
    "body{font-family:sans-serif;margin:2em auto;max-width:66em;color:#223}"
    "h1{font-size:1.6em}h2{font-size:1.35em;margin-top:2em;border-bottom:2px solid #99a}"
    "h3{font-size:1.1em;margin-top:1.4em;border-bottom:1px solid #ccd}"
    "table{border-collapse:collapse;margin:.6em 0}"
    "th,td{border:1px solid #ccd;padding:.25em .6em;text-align:right}"
    "th{background:#eef}td:first-child,th:first-child{text-align:left}"
    "svg{max-width:100%;height:auto;border:1px solid #ccd;margin:.6em 0}p.note{color:#556}"
    "p.warning{background:#fde8e8;border:1px solid #c33;padding:.5em .8em;color:#611}"
    "p.stopped{background:#fff4d6;border:1px solid #c90;padding:.5em .8em}"
    "table.pair>tbody>tr>td,table.pair>tr>td{vertical-align:top;border:none;padding:0 1em 0 0}";

// Everything the page shows of one machine.
struct Figures {
    int stage = 0;
    int lines = 0;
    int maxLines = 0;
    slotmath::ParReport par;
    slotmath::SpinSpread spread;
    std::vector<slotmath::ParReport> byLines;
    slotmath::RoundStats stats;
    // Kept next to stats.paidSpins, which can be smaller after a Ctrl-C; the page then shows both.
    std::uint64_t spinsAsked = 0;
    double seconds = 0.0;
    bool playerModel = false;  // computed (not when the run was stopped)
    // One pair for each line bet tried, in the order of the bet levels: the bet and how many spins
    // the players lasted.
    std::vector<std::pair<float, slotmath::SpinsSpread>> balance;
    slotmath::LevelPath levels;
    slotmath::CoinSources coins;
    std::string warning;  // the setting's RTP above 100 %, or empty
};

// Works from the exact figures to the simulation to the player model. The order matters after an
// interrupt: what was finished before it stays usable, and playerModel is true on return only if
// no interrupt came before the end.
Figures compute(const SimOptions& o, const ReportMachine& m, bool all) {
    Figures f;
    f.stage = m.stage;
    f.maxLines = m.layout.maxLines;
    // With all machines each plays its full line count, so a given line number counts only for a
    // single machine.
    f.lines = o.lines && !all ? *o.lines : m.layout.maxLines;
    const auto& paylines = m.layout.paylines;
    f.par = slotmath::computePar(paylines, f.lines, o.boosters);
    f.spread = slotmath::computeSpinSpread(paylines, f.lines, o.boosters);
    for (int k = 1; k <= m.layout.maxLines; ++k) {
        f.byLines.push_back(slotmath::computePar(paylines, k, o.boosters));
    }
    slotmath::RunConfig config;
    config.lines = paylines;
    config.activeLines = f.lines;
    config.lineBet = o.lineBet;
    config.boosterPerSpin = o.boosters;
    config.spins = o.spins;
    config.seed = o.seed;
    config.threads = o.threads;
    config.trajectoryPoints = kPathPoints;
    f.spinsAsked = o.spins;
    const auto start = std::chrono::steady_clock::now();
    f.stats = slotmath::playRoundStats(
        config, terminalProgress(o.spins, "machine " + std::to_string(m.stage) + " "), &g_stop);
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    clearTerminalProgress();

    const std::string setting = std::to_string(f.lines) + (f.lines == 1 ? " line" : " lines") +
                                ", line bet " + engine::formatGeneral(o.lineBet, 6) + " and " +
                                std::to_string(o.boosters) + " boosters per spin";
    const double simulated = slotmath::meanInterval(f.stats.total, f.stats.paidSpins).mean;
    // The exact RTP decides first. The simulated one is looked at only when the exact is at most
    // 100 %, as a short run can land above it by luck; that warning therefore quotes both, such as
    // a simulated 101.2 % against an exact 95 %.
    if (f.par.rtp > 1.0) {
        f.warning = "machine " + std::to_string(m.stage) + " at " + setting + " returns " +
                    percent(f.par.rtp) + " (exact)";
    } else if (f.stats.paidSpins > 0 && simulated > 1.0) {
        f.warning = "machine " + std::to_string(m.stage) + " at " + setting +
                    " has a simulated RTP of " + percent(simulated) + " (exact " +
                    percent(f.par.rtp) + ")";
    }
    // Comes after the warning, so a stopped run still warns, and before the player model, which
    // would take more time.
    if (g_stop.load()) {
        return f;
    }
    // The player: all lines of the machine, no boosters.
    f.playerModel = true;
    const int lines = m.layout.maxLines;
    for (int i = 0; i < slotmath::kBetLevels; ++i) {
        const float bet = slotmath::lineBetAt(i);
        // A spin at this bet would cost more than the whole starting balance. As bets rise with
        // the level, the later ones would too, so the loop ends: with 25 lines a bet of 4000 would
        // cost 100000 and be played, while 5000 would cost 125000 and not be.
        if (static_cast<double>(bet) * lines > kStartingBalance || g_stop.load()) {
            break;
        }
        f.balance.emplace_back(
            bet, slotmath::balanceLasts(paylines, lines, bet, kStartingBalance, kBalancePlayers,
                                        kBalanceCap, o.seed, o.threads));
    }
    // Neither this nor the week below takes the stop flag; a Ctrl-C during them has its effect
    // once they return. The spin cap bounds the climb if a level is out of reach.
    f.levels = slotmath::playToLevel(paylines, lines, kLevelsShown, kLevelSpinCap, o.seed);
    f.coins = slotmath::coinsBySource(paylines, lines, kWeek, o.seed);
    // An interrupt in this part may have left bet levels out of balance, so the whole part is
    // marked as not computed instead of being shown in pieces.
    f.playerModel = !g_stop.load();
    return f;
}

std::string rtpSection(const Figures& f) {
    const slotmath::RoundStats& s = f.stats;
    // Puts an exact figure next to its simulated mean and interval, both taken per paid spin, so
    // that the parts and the total share one base.
    const auto part = [&](const char* name, double exact, const slotmath::PartSums& sums) {
        const slotmath::MeanInterval mi = slotmath::meanInterval(sums, s.paidSpins);
        return Row{name, percent(exact), percent(mi.mean), percentRange(mi.low, mi.high)};
    };
    std::vector<Row> rows = {
        part("RTP", f.par.rtp, s.total),
        part("&nbsp;&nbsp;line wins at &times;1", f.par.rtpLineWinsBase, s.lineBase),
        part("&nbsp;&nbsp;what the boosters add", f.par.rtpBoosters, s.boosters),
        part("&nbsp;&nbsp;free spins (their lines and wheels)", f.par.rtpFreeSpins,
             s.freeSpinsPart),
        part("&nbsp;&nbsp;bonus wheel of paid spins", f.par.rtpBonus, s.wheel),
    };
    const auto hits = wilson(s.hits, s.paidSpins);
    const double hitSeen = s.paidSpins ? static_cast<double>(s.hits) / s.paidSpins : 0.0;
    const slotmath::MeanInterval total = slotmath::meanInterval(s.total, s.paidSpins);
    const double n = static_cast<double>(s.paidSpins);
    // Sample deviation from running sums: returns of 0, 0 and 3 have a sum of squares of 9 and a
    // mean of 1, so (9 - 3 x 1) / 2 = 3 and the deviation is 1.73. Rounding can bring the
    // difference below zero, which would turn the root into NaN; hence the max. Fewer than two
    // spins give 0.
    const double sdSeen =
        n > 1
            ? std::sqrt(std::max(0.0, (s.total.sumSquares - n * total.mean * total.mean) / (n - 1)))
            : 0.0;
    rows.push_back({"hit frequency (paid spins with a win)",
                    f.spread.available ? percent(f.spread.hitFrequency, 3) : "&ndash;",
                    percent(hitSeen, 3), percentRange(hits.first, hits.second, 3)});
    rows.push_back({"standard deviation of a paid spin (total bets)",
                    f.spread.available ? fixed(f.spread.sd, 4) : "&ndash;", fixed(sdSeen, 4),
                    "&ndash;"});
    std::string html = "<h3>Return to player</h3>\n";
    html += table({"per paid spin", "exact", "simulated", "95 % interval of the simulation"}, rows);
    html +=
        "<p class=\"note\">Exact figures are enumerated over every window the reels can show"
        " (free spins and wheels by their exact series); the simulated ones are the " +
        whole(s.paidSpins) + " paid rounds played, each interval &plusmn; 1.96 sd / &radic;n." +
        (f.spread.available ? std::string()
                            : " A payline of this setting is not one cell per reel, so the"
                              " hit frequency and spread are only simulated.") +
        "</p>\n";
    return html;
}

std::string linesAndBoosters(const Figures& f, const SimOptions& o) {
    std::vector<Row> byLines;
    for (std::size_t k = 0; k < f.byLines.size(); ++k) {
        const slotmath::ParReport& p = f.byLines[k];
        byLines.push_back({std::to_string(k + 1), percent(p.rtp), percent(p.rtpLines),
                           percent(p.rtpFreeSpins), percent(p.rtpBonus)});
    }
    std::string html = "<h3>Exact RTP by active lines (at " + std::to_string(o.boosters) +
                       " boosters per spin)</h3>\n";
    html += table({"lines", "RTP", "line wins", "free spins", "bonus wheel"}, byLines);
    std::vector<Row> levels;
    // Levels 0 to 10 are listed, and the run's own level as well if it lies higher: with 50
    // boosters the table has 0 to 10 and then 50. The levels between are passed over. No new
    // enumeration is asked for, since rtpAtBoosterLevel works from the one exact report.
    const int top = std::max(kBoosterLevelsShown, o.boosters);
    for (int b = 0; b <= top; ++b) {
        if (b > kBoosterLevelsShown && b != o.boosters) {
            continue;
        }
        levels.push_back({std::to_string(b), percent(slotmath::rtpAtBoosterLevel(f.par, b)),
                          b == o.boosters ? "the setting of this report" : "&ndash;"});
    }
    html += "<h3>Exact RTP by boosters per spin (" + std::to_string(f.lines) + " lines)</h3>\n";
    html += table({"boosters per spin", "RTP", ""}, levels);
    html +=
        "<p class=\"note\">Each booster staked adds " + percent(f.par.rtpPerBooster) +
        ": the boosters multiply a paid spin's line wins by (boosters + 1). <code>quorrel-sim par"
        " --booster-levels N</code> lists any level.</p>\n";
    return html;
}

std::string symbolSection(const Figures& f) {
    const slotmath::KindDistribution chance = slotmath::drawKindChances();
    std::vector<Row> rows;
    for (int kind = 0; kind < slotmath::kSymbolKindCount; ++kind) {
        // Weights are looked up by position in kSymbolList, which need not equal the kind; chances
        // and RTP shares are indexed by the kind itself.
        const int pos = slotmath::returnIdxBySymbolIdx(kind);
        Row r{slotmath::makeSymbolLog(kind),
              std::to_string(slotmath::symbolWeight(slotmath::kSymbolList, pos)) + " of " +
                  std::to_string(slotmath::returnRateTotalNum()),
              percent(chance[static_cast<std::size_t>(kind)], 2)};
        // The four columns must follow the head of the table, from 5 in a row down to 2. A pay of
        // 0 shows as a dash.
        for (int column = 0; column < 4; ++column) {
            const float pay = slotmath::returnMatchingValue(kind, kind, column);
            r.push_back(pay > 0 ? engine::formatGeneral(pay, 6) : "&ndash;");
        }
        r.push_back(percent(f.par.rtpByKind[static_cast<std::size_t>(kind)]));
        rows.push_back(r);
    }
    std::string html = "<h3>Each symbol's share of the RTP</h3>\n";
    html += table({"symbol", "draw weight", "chance at a reel's first cell", "5 in a row", "4", "3",
                   "2", "share of the RTP (exact)"},
                  rows);
    html +=
        "<p class=\"note\">Pays are line bets. A paying symbol's share holds its line wins in"
        " paid and free spins; the scatter's holds the wheels turned in free spins and the"
        " bonus symbol's the wheels of paid spins. The shares add up to the RTP.</p>\n";
    return html;
}

// Two bases are in use here. The trigger rate is per paid spin, while length and win are per
// free-spin round, so their intervals count freeSpinRounds as n.
std::string freeSpinSection(const Figures& f) {
    const slotmath::RoundStats& s = f.stats;
    const double triggerExact = threeOrMore(f.par.scatters);
    // Dividing by the trigger chance turns a figure per paid spin into one per round: 0.12 free
    // spins a paid spin at a chance of 0.01 make 12 a round. A chance of 0 gives 0.
    const double lengthExact =
        triggerExact > 0 ? slotmath::freeSpinsPerPaidSpin(f.par) / triggerExact : 0.0;
    const double winExact = triggerExact > 0 ? f.par.rtpFreeSpins / triggerExact : 0.0;
    const slotmath::MeanInterval length =
        slotmath::meanInterval(s.freeSpinRoundLength, s.freeSpinRounds);
    const slotmath::MeanInterval won = slotmath::meanInterval(s.freeSpinRoundWin, s.freeSpinRounds);
    const auto trig = wilson(s.freeSpinRounds, s.paidSpins);
    const double trigSeen = s.paidSpins ? static_cast<double>(s.freeSpinRounds) / s.paidSpins : 0;
    std::string html = "<h3>Free-spin rounds</h3>\n";
    html +=
        table({"", "exact", "simulated", "95 % interval"},
              {{"rounds per paid spin", percent(triggerExact, 3) + " (" + oneIn(triggerExact) + ")",
                percent(trigSeen, 3), percentRange(trig.first, trig.second, 3)},
               {"free spins per round, retriggers included", fixed(lengthExact, 3),
                fixed(length.mean, 3), range(fixed(length.low, 3), fixed(length.high, 3))},
               {"won per round (total bets)", fixed(winExact, 3), fixed(won.mean, 3),
                range(fixed(won.low, 3), fixed(won.high, 3))},
               {"longest round seen (free spins)", "&ndash;",
                std::to_string(s.longestFreeSpinRound), "&ndash;"}});
    std::vector<Row> lengths;
    for (int b = 0; b < slotmath::kFreeSpinLengthBuckets; ++b) {
        // An edge is the last length of its bucket, and one more bucket takes what lies beyond the
        // last edge. Edges 10, 15 and 20, for example, would give the labels 10, 11-15, 16-20 and
        // 21+.
        const auto& edges = slotmath::kFreeSpinLengthEdges;
        const std::string label = b == 0 ? std::to_string(edges[0])
                                  : b == slotmath::kFreeSpinLengthBuckets - 1
                                      ? std::to_string(edges.back() + 1) + "+"
                                      : std::to_string(edges[static_cast<std::size_t>(b - 1)] + 1) +
                                            "&ndash;" +
                                            std::to_string(edges[static_cast<std::size_t>(b)]);
        const std::uint64_t count = s.freeSpinLengths[static_cast<std::size_t>(b)];
        lengths.push_back(
            {label, whole(count),
             percent(s.freeSpinRounds ? static_cast<double>(count) / s.freeSpinRounds : 0, 2)});
    }
    std::vector<Row> wins;
    for (int b = 0; b < slotmath::kWinBucketCount; ++b) {
        const std::uint64_t count = s.freeSpinWins[static_cast<std::size_t>(b)];
        wins.push_back(
            {winBucketLabel(b), whole(count),
             percent(s.freeSpinRounds ? static_cast<double>(count) / s.freeSpinRounds : 0, 2)});
    }
    html += "<table class=\"pair\"><tr><td>" +
            table({"free spins played", "rounds", "share"}, lengths) + "</td><td>" +
            table({"won (total bets)", "rounds", "share"}, wins) + "</td></tr></table>\n";
    return html;
}

std::string wheelSection(const Figures& f) {
    const slotmath::RoundStats& s = f.stats;
    std::uint64_t wheels = 0;
    // Counted from the sectors rather than from paid spins, because a free spin can turn a wheel
    // too; shares and intervals then refer to wheels.
    for (std::uint64_t c : s.wheelSectors) {
        wheels += c;
    }
    // The sectors are equally likely, so they share one chance: 0.02 wheels a paid spin over 20
    // sectors give 0.001, shown as 1 in 1000.
    const double perPaidSpin = slotmath::wheelsPerPaidSpin(f.par) / slotmath::kWheelSectors;
    std::vector<Row> rows;
    for (int k = 0; k < slotmath::kWheelSectors; ++k) {
        const std::uint64_t c = s.wheelSectors[static_cast<std::size_t>(k)];
        const auto ci = wilson(c, wheels);
        rows.push_back({std::to_string(k), std::to_string(slotmath::wheelPrizeAtSector(k)),
                        whole(c), percent(wheels ? static_cast<double>(c) / wheels : 0, 2),
                        percentRange(ci.first, ci.second, 2),
                        percent(1.0 / slotmath::kWheelSectors, 2), oneIn(perPaidSpin)});
    }
    std::string html = "<h3>Bonus wheel: how often each sector pays</h3>\n";
    html += table({"sector", "prize", "wheels stopped there", "share", "95 % interval",
                   "exact share", "exact, per paid spin"},
                  rows);
    html += "<p class=\"note\">" + whole(wheels) +
            " wheels turned (free spins included). A prize pays prize &times; line bet &times; 1,"
            " 2 or 3 for 3, 4 or 5 bonus symbols; the exact chance per paid spin counts the"
            " wheels of its free spins too (" +
            fixed(slotmath::wheelsPerPaidSpin(f.par), 6) + " wheels a paid spin).</p>\n";
    return html;
}

std::string boosterSection(const Figures& f, const SimOptions& o) {
    const slotmath::RoundStats& s = f.stats;
    const double n = static_cast<double>(s.paidSpins);
    const double wonExact = slotmath::boostersWonPerPaidSpin(f.par);
    const double wonSeen = n > 0 ? static_cast<double>(s.boostersWon) / n : 0;
    // The stake is a setting and not an outcome, so it stands in the exact and the simulated
    // column alike. Staking 2 and winning 0.5 a spin gives a net flow of -1.5.
    const double staked = std::max(0, o.boosters);
    std::string html = "<h3>Booster economy per paid spin</h3>\n";
    html += table(
        {"", "exact", "simulated"},
        {{"boosters staked", fixed(staked, 4), fixed(staked, 4)},
         {"boosters won (3, 4, 5 booster symbols: 10, 20, 30; free spins included)",
          fixed(wonExact, 4), fixed(wonSeen, 4)},
         {"net flow (won &minus; staked)", fixed(wonExact - staked, 4), fixed(wonSeen - staked, 4)},
         {"paid spins a booster stake lasts on its winnings alone",
          staked > 0 && wonExact < staked ? "&ndash;" : "never runs out",
          whole(s.boostersStaked) + " staked, " + whole(s.boostersWon) + " won"}});
    html +=
        "<p class=\"note\">A player staking b boosters a spin keeps a stock steady only while"
        " b &le; " +
        fixed(wonExact, 4) + "; the RTP at each level is in the table above.</p>\n";
    return html;
}

std::string largestSection(const Figures& f) {
    const slotmath::RoundStats& s = f.stats;
    // The limit is in line bets and the total bet is one line bet a line, so dividing by the lines
    // gives total bets: 12500 on 25 lines is 500.
    const double possible = f.lines > 0 ? f.par.maxLineWin / f.lines : 0.0;
    std::string html = "<h3>Largest win</h3>\n";
    html += table(
        {"in total bets", "possible", "seen"},
        {{"line wins of one paid spin",
          fixed(possible, 2) + (f.par.maxLineWinReachable ? " (exact: " : " (upper bound: ") +
              (f.par.maxLineWinKind >= 0 ? slotmath::makeSymbolLog(f.par.maxLineWinKind) : "-") +
              " on every line)",
          fixed(s.largestLineWin, 2)},
         {"a whole round (free spins and wheels on top)", "no fixed ceiling",
          fixed(s.largestRound, 2)}});
    return html;
}

std::string winSection(const Figures& f) {
    const slotmath::RoundStats& s = f.stats;
    std::vector<Row> rows;
    std::vector<std::string> labels;
    std::vector<double> shares;
    for (int b = 0; b < slotmath::kWinBucketCount; ++b) {
        const std::uint64_t c = s.winBuckets[static_cast<std::size_t>(b)];
        const double share = s.paidSpins ? static_cast<double>(c) / s.paidSpins : 0;
        // The bucket's part of everything won, so a rare bucket can hold a large part of the RTP:
        // 1 % of the rounds, if they won 30 of 100 total bets, shows 30 %. Nothing won leaves 0.
        const double ofRtp =
            s.total.sum > 0 ? s.winBucketReturn[static_cast<std::size_t>(b)] / s.total.sum : 0;
        rows.push_back({winBucketLabel(b), whole(c), percent(share, 4), percent(ofRtp, 2)});
        labels.push_back(winBucketLabel(b));
        shares.push_back(share);
    }
    std::string html = "<h3>Win distribution</h3>\n";
    html +=
        table({"win of the round (total bets)", "paid rounds", "share", "share of the RTP"}, rows);
    // The chart has to stay last in this section: runReport cuts wins.svg out of it from the first
    // svg tag to the end.
    html += shareChartSvg(labels, shares,
                          "Win distribution: machine " + std::to_string(f.stage) + ", " +
                              std::to_string(f.lines) + " lines",
                          "win of the round in total bets");
    return html;
}

std::string rtpChart(const Figures& f) {
    std::vector<std::uint64_t> spins = f.stats.pathSpins;
    std::vector<double> rtp;
    for (std::size_t i = 0; i < spins.size(); ++i) {
        rtp.push_back(f.stats.pathReturn[i] / static_cast<double>(spins[i]));
    }
    const slotmath::MeanInterval total = slotmath::meanInterval(f.stats.total, f.stats.paidSpins);
    // The path can end before the last spin; the final mean is added so that the line ends at the
    // figure in the tables.
    if (spins.empty() || spins.back() < f.stats.paidSpins) {
        spins.push_back(f.stats.paidSpins);
        rtp.push_back(total.mean);
    }
    // Without an exact deviation it is worked back from the interval, whose half width is 1.96 sd
    // / sqrt(n). A half width of 0.196 after 10000 spins gives 0.196 / 1.96 x 100 = 10.
    const double sd = f.spread.available ? f.spread.sd
                                         : (total.high - total.mean) / 1.96 *
                                               std::sqrt(static_cast<double>(f.stats.paidSpins));
    return rtpChartSvg(spins, rtp, f.par.rtp, sd,
                       "RTP converging: machine " + std::to_string(f.stage) + ", " +
                           std::to_string(f.lines) + " lines");
}

std::string playerSection(const Figures& f) {
    if (!f.playerModel) {
        return "<h3>A player's figures</h3>\n<p class=\"stopped\">Not computed: the run was "
               "stopped.</p>\n";
    }
    std::string html =
        "<h3>A player's figures (all " + std::to_string(f.maxLines) + " lines, no boosters)</h3>\n";
    std::vector<Row> balance;
    for (const auto& [bet, spread] : f.balance) {
        balance.push_back(
            {engine::formatGeneral(bet, 6),
             engine::formatGeneral(static_cast<double>(bet) * f.maxLines, 8),
             wholeOf(spread.median), range(wholeOf(spread.low), wholeOf(spread.high)),
             std::to_string(spread.lastedCap) + " of " + std::to_string(kBalancePlayers)});
    }
    html += "<p>How many paid spins " + wholeOf(kStartingBalance) +
            " coins last at each line bet (" + std::to_string(kBalancePlayers) +
            " players, each until the balance no longer covers a spin, at most " +
            whole(kBalanceCap) + " spins):</p>\n";
    html += table({"line bet", "total bet", "median spins", "10th &hellip; 90th percentile",
                   "lasted " + whole(kBalanceCap) + " spins"},
                  balance);

    std::vector<Row> levels;
    const auto& at = f.levels.paidSpinsAt;
    // The vectors are indexed by level and a new player starts at level 1, so the first level to
    // reach is 2.
    for (std::size_t level = 2; level < at.size(); ++level) {
        const int levelNumber = static_cast<int>(level);
        std::string unlock = "&ndash;";
        for (int stage = 0; stage < slotmath::kStageCount; ++stage) {
            if (slotmath::levelNumForStageLock[static_cast<std::size_t>(stage)] == levelNumber) {
                unlock = "machine " + std::to_string(stage + 1);
            }
        }
        const double minutes = slotmath::minutesOfPlay(at[level], f.levels.freeSpinsAt[level]);
        levels.push_back(
            {std::to_string(levelNumber),
             engine::formatGeneral(
                 slotmath::lineBetAt(slotmath::calcMaxBetIdx(levelNumber, 0).maxIdx), 8),
             whole(at[level]), whole(f.levels.freeSpinsAt[level]), fixed(minutes, 1),
             fixed(minutes / 60.0, 2), std::to_string(slotmath::levelCompleteBonus(levelNumber)),
             unlock});
    }
    html +=
        "<p>A new player on this machine, always at the level's highest line bet (a level-up"
        " raises the bet to it, as the game does), with coins for every spin; a paid spin "
        "counts " +
        fixed(slotmath::kPaidSpinSeconds, 1) + " s on screen and a free spin " +
        fixed(slotmath::kFreeSpinSeconds, 1) +
        " s. Spins and time are counted from the start"
        " (one player, seed of the report):</p>\n";
    html += table({"level", "highest line bet", "paid spins to reach it", "free spins", "minutes",
                   "hours", "level-up gift", "unlocks"},
                  levels);

    const slotmath::CoinSources& c = f.coins;
    // Wins and gifts together; this is the base of the shares in the table and, less the stakes,
    // of the weekly change. Receiving 500 and staking 620 shows as minus 120: the sign is chosen
    // separately and the amount is formatted without it.
    const double received = c.play.won + c.dailyGifts + c.collectBonus + c.play.levelGifts;
    const auto share = [&](double v) { return percent(received > 0 ? v / received : 0, 1); };
    html += "<p>Coins by source over a week of " + std::to_string(kWeek.visitsPerDay) +
            " visits a day of " + fixed(kWeek.minutesPerVisit, 0) +
            " minutes, more than an hour apart (each visit collects the hourly bonus; the daily "
            "gift is taken every day, day 1 of its ladder first), playing as above: " +
            whole(c.play.paidSpins) + " paid spins, level " +
            std::to_string(static_cast<int>(c.play.paidSpinsAt.size()) - 1) + " reached.</p>\n";
    html += table({"source", "coins", "share of coins received"},
                  {{"spins (lines, free spins, wheels)", wholeOf(c.play.won), share(c.play.won)},
                   {"daily gift", wholeOf(c.dailyGifts), share(c.dailyGifts)},
                   {"hourly collect bonus (" + std::to_string(c.collects) + " &times; " +
                        std::to_string(slotmath::kBonusCollectionValue) + ")",
                    wholeOf(c.collectBonus), share(c.collectBonus)},
                   {"level-up gifts", wholeOf(c.play.levelGifts), share(c.play.levelGifts)},
                   {"<strong>gifts together</strong>",
                    wholeOf(c.dailyGifts + c.collectBonus + c.play.levelGifts),
                    "<strong>" + percent(c.giftShare(), 1) + "</strong>"},
                   {"staked", wholeOf(c.play.staked), "&ndash;"},
                   {"balance change over the week",
                    (received >= c.play.staked ? "+" : "&minus;") +
                        wholeOf(std::fabs(received - c.play.staked)),
                    "&ndash;"}});
    return html;
}

// Lays out one machine. The order of the sections carries meaning: boosterSection speaks of the
// table above, which linesAndBoosters has to print before it.
std::string machineSection(const Figures& f, const SimOptions& o, bool all) {
    // A lone machine takes the page's h1; with all machines the page has one already, and the id
    // here is the target of the links in sideBySide.
    std::string html = all ? "<h2 id=\"machine" + std::to_string(f.stage) + "\">" : "<h1>";
    html += "Machine " + std::to_string(f.stage) + ": " + std::to_string(f.lines) + " of " +
            std::to_string(f.maxLines) + " lines";
    html += all ? "</h2>\n" : "</h1>\n";
    // With all machines runReport prints the warnings at the top, so printing them here too would
    // double them.
    if (!all && !f.warning.empty()) {
        html += "<p class=\"warning\"><strong>Warning:</strong> " + f.warning +
                ": above 100 %, so players gain coins in the long run.</p>\n";
    }
    html += "<p>Line bet " + engine::formatGeneral(o.lineBet, 6) + ", " +
            std::to_string(o.boosters) + " boosters per spin; " + whole(f.stats.paidSpins) +
            (f.stats.stopped ? " of " + whole(f.spinsAsked) : std::string()) +
            " paid spins simulated (seed " + std::to_string(o.seed) + ", " +
            std::to_string(o.threads) + (o.threads == 1 ? " thread, " : " threads, ") +
            fixed(f.seconds, 1) +
            " s). Figures are coins won per coin staked unless they say otherwise; the "
            "double-up is never taken.</p>\n";
    html += rtpSection(f);
    html += linesAndBoosters(f, o);
    html += symbolSection(f);
    html += freeSpinSection(f);
    html += wheelSection(f);
    html += boosterSection(f, o);
    html += largestSection(f);
    html += winSection(f);
    html += "<h3>RTP converging</h3>\n" + rtpChart(f);
    html +=
        "<p class=\"note\">The band is the exact RTP &plusmn; 1.96 &times; sd / &radic;n: a "
        "sound simulation stays inside it about 95 % of the time. The path starts at " +
        whole(kChartFirstSpins) + " spins.</p>\n";
    html += playerSection(f);
    return html;
}

// One column a machine and one row a figure. Only the machines in the list get a column, so after
// an interrupt the ones not reached are absent.
std::string sideBySide(const std::vector<Figures>& machines) {
    Row head{"machine"};
    for (const Figures& f : machines) {
        head.push_back("<a href=\"#machine" + std::to_string(f.stage) + "\">" +
                       std::to_string(f.stage) + "</a>");
    }
    std::vector<Row> rows;
    // Calls cell once for each machine in the order of the head, which keeps the columns lined up.
    // A cell function must return the same type on every path, hence the explicit std::string in
    // one of them.
    const auto add = [&](const std::string& name, auto&& cell) {
        Row r{name};
        for (const Figures& f : machines) {
            r.push_back(cell(f));
        }
        rows.push_back(r);
    };
    add("lines", [](const Figures& f) { return std::to_string(f.lines); });
    add("unlocked at level", [](const Figures& f) {
        return std::to_string(
            slotmath::levelNumForStageLock[static_cast<std::size_t>(f.stage - 1)]);
    });
    add("RTP (exact)", [](const Figures& f) { return percent(f.par.rtp, 2); });
    add("RTP (simulated)", [](const Figures& f) {
        return percent(slotmath::meanInterval(f.stats.total, f.stats.paidSpins).mean, 2);
    });
    add("&nbsp;&nbsp;95 % interval", [](const Figures& f) {
        const auto mi = slotmath::meanInterval(f.stats.total, f.stats.paidSpins);
        return percentRange(mi.low, mi.high, 2);
    });
    add("&nbsp;&nbsp;line wins", [](const Figures& f) { return percent(f.par.rtpLines, 2); });
    add("&nbsp;&nbsp;free spins", [](const Figures& f) { return percent(f.par.rtpFreeSpins, 2); });
    add("&nbsp;&nbsp;bonus wheel", [](const Figures& f) { return percent(f.par.rtpBonus, 2); });
    add("hit frequency (exact)", [](const Figures& f) {
        return f.spread.available ? percent(f.spread.hitFrequency, 2) : "&ndash;";
    });
    add("sd of a paid spin (exact)",
        [](const Figures& f) { return f.spread.available ? fixed(f.spread.sd, 3) : "&ndash;"; });
    add("free spins started", [](const Figures& f) { return oneIn(threeOrMore(f.par.scatters)); });
    add("wheel started", [](const Figures& f) { return oneIn(threeOrMore(f.par.bonusSymbols)); });
    add("largest line win possible (total bets)",
        [](const Figures& f) { return fixed(f.lines ? f.par.maxLineWin / f.lines : 0, 0); });
    add("largest round seen (total bets)",
        [](const Figures& f) { return fixed(f.stats.largestRound, 1); });
    // A new player's line bet: the highest of level 1.
    const float firstBet =
        slotmath::lineBetAt(slotmath::calcMaxBetIdx(slotmath::kMinLevel, 0).maxIdx);
    add("100,000 coins last at line bet " + engine::formatGeneral(firstBet, 6) +
            " (median paid spins)",
        [firstBet](const Figures& f) {
            // The bets on both sides come from lineBetAt, so comparing floats for equality holds.
            // A bet that the starting balance could not pay has no entry and ends in the dash.
            for (const auto& [bet, spread] : f.balance) {
                if (bet == firstBet && f.playerModel) {
                    // With more than half of the 51 players at the cap, at least 26, the median is
                    // the cap itself and may understate how long the coins last.
                    return wholeOf(spread.median) +
                           (spread.lastedCap * 2 > kBalancePlayers ? " (the cap)" : "");
                }
            }
            return std::string("&ndash;");
        });
    add("gifts' share of coins received in a week", [](const Figures& f) {
        return f.playerModel ? percent(f.coins.giftShare(), 1) : "&ndash;";
    });
    return "<h2>The six machines side by side</h2>\n" + table(head, rows);
}

}  // namespace

// Returns 0 for a full report, 1 if the folder cannot be made or a file cannot be written, and 130
// after a Ctrl-C, the shell's usual code for it. Without --all the title reads machines[0], so the
// list must not be empty.
int runReport(const SimOptions& o, const std::vector<ReportMachine>& machines, std::FILE* out) {
    namespace fs = std::filesystem;
    const fs::path dir(o.outDir);
    // Done before the spins, so a bad path shows at once and not after a long run.
    if (!engine::createDirectories(o.outDir) || !fs::is_directory(dir)) {
        std::fprintf(stderr, "quorrel-sim: cannot make the report folder \"%s\"\n",
                     o.outDir.c_str());
        return 1;
    }
    // Cleared before the handler is installed; the other way round an early Ctrl-C could be wiped
    // out.
    g_stop.store(false);
    const auto previous = std::signal(SIGINT, onInterrupt);
    std::vector<Figures> figures;
    for (const ReportMachine& m : machines) {
        if (g_stop.load()) {
            break;
        }
        figures.push_back(compute(o, m, o.all));
    }
    // The handler is in force only while figures are computed. SIG_ERR is a failure value and no
    // handler, so it is not handed back; the flag is read after this, when the handler can no
    // longer change it.
    std::signal(SIGINT, previous == SIG_ERR ? SIG_DFL : previous);
    const bool stopped = g_stop.load();

    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<title>quorrel-sim report: " +
        (o.all ? std::string("all machines") : "machine " + std::to_string(machines[0].stage)) +
        "</title><style>" + kStyle + "</style></head><body>\n";
    if (o.all) {
        html += "<h1>All machines, each at all its lines</h1>\n";
    }
    std::vector<std::string> warnings;
    for (const Figures& f : figures) {
        if (!f.warning.empty()) {
            warnings.push_back(f.warning);
        }
    }
    if (o.all) {
        for (const std::string& w : warnings) {
            html += "<p class=\"warning\"><strong>Warning:</strong> " + w +
                    ": above 100 %, so players gain coins in the long run.</p>\n";
        }
    }
    if (stopped) {
        // Adds up the spins of the machines begun. If some were not reached, figures is shorter
        // than machines and its size is the index of the first one left out: after 2 of 6,
        // machines[2] is named.
        std::uint64_t played = 0;
        for (const Figures& f : figures) {
            played += f.stats.paidSpins;
        }
        html +=
            "<p class=\"stopped\"><strong>Stopped:</strong> the run was interrupted (Ctrl-C)"
            " after " +
            whole(played) + " paid spins of " + whole(o.spins * machines.size()) + " asked for" +
            (figures.size() < machines.size()
                 ? ", before machine " + std::to_string(machines[figures.size()].stage)
                 : std::string()) +
            "; the simulated figures are those of the spins played.</p>\n";
    }
    if (o.all) {
        html += sideBySide(figures);
    }
    for (const Figures& f : figures) {
        html += machineSection(f, o, o.all);
    }
    html += "</body></html>\n";

    bool written = engine::writeFileAtomically((dir / "index.html").string(), html);
    if (!figures.empty()) {
        // The write stands before the && so that it runs even after an earlier one failed. The
        // chart files show the first machine only.
        written = engine::writeFileAtomically((dir / "rtp.svg").string(), rtpChart(figures[0])) &&
                  written;
        std::string wins = winSection(figures[0]);
        // If there were no chart, find would return npos, and the min turns that into the length,
        // so substr gives an empty text instead of throwing.
        wins = wins.substr(std::min(wins.size(), wins.find("<svg")));
        written = engine::writeFileAtomically((dir / "wins.svg").string(), wins) && written;
    }
    if (!written) {
        std::fprintf(stderr, "quorrel-sim: cannot write the report in \"%s\"\n", o.outDir.c_str());
        return 1;
    }
    for (const Figures& f : figures) {
        const auto total = slotmath::meanInterval(f.stats.total, f.stats.paidSpins);
        std::fprintf(out, "report: machine %d: RTP %s simulated, %s exact\n", f.stage,
                     percent(total.mean, 3).c_str(), percent(f.par.rtp, 3).c_str());
    }
    std::fprintf(out, "report: %s (charts rtp.svg and wins.svg)\n",
                 (dir / "index.html").string().c_str());
    for (const std::string& w : warnings) {
        std::fprintf(out, "report: warning: %s, above 100 %%\n", w.c_str());
    }
    if (stopped) {
        std::fprintf(stderr, "quorrel-sim: stopped by Ctrl-C; the report holds the spins played\n");
        return 130;
    }
    return 0;
}
