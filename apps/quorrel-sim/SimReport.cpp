#include "SimReport.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProgressBar.h"
#include "SimCharts.h"
#include "engine/base/NumberText.h"
#include "math/Par.h"
#include "math/Simulator.h"

namespace {

constexpr int kPathPoints = 120;

std::string percent(double fraction, int decimals = 4) {
    return engine::formatFixed(100.0 * fraction, decimals) + " %";
}

std::string whole(std::uint64_t n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<size_t>(i), "&#8201;");  // thin space between thousands
    }
    return digits;
}

// "1 in N" for a chance, the way designers read rare events.
std::string oneIn(double chance) {
    return chance > 0 ? "1 in " + engine::formatFixed(1.0 / chance, 0) : "never";
}

// The 95 % Wilson interval of a rate seen `hits` times in n trials.
std::pair<double, double> wilson(std::uint64_t hits, std::uint64_t n) {
    if (n == 0) {
        return {0, 0};
    }
    const double z = 1.96;
    const double nn = static_cast<double>(n);
    const double p = static_cast<double>(hits) / nn;
    const double denominator = 1 + z * z / nn;
    const double centre = (p + z * z / (2 * nn)) / denominator;
    const double half = z * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn)) / denominator;
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

double threeOrMore(const std::array<double, slotmath::kReelCount + 1>& chances) {
    return chances[3] + chances[4] + chances[5];
}

struct Row {
    std::vector<std::string> cells;
};

std::string table(const std::vector<std::string>& head, const std::vector<Row>& rows) {
    std::string html = "<table>\n<tr>";
    for (const std::string& h : head) {
        html += "<th>" + h + "</th>";
    }
    html += "</tr>\n";
    for (const Row& r : rows) {
        html += "<tr>";
        for (const std::string& c : r.cells) {
            html += "<td>" + c + "</td>";
        }
        html += "</tr>\n";
    }
    return html + "</table>\n";
}

bool writeWhole(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path temp = path.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

const char* kStyle =
    "body{font-family:sans-serif;margin:2em auto;max-width:62em;color:#223}"
    "h1{font-size:1.6em}h2{font-size:1.2em;margin-top:1.6em;border-bottom:1px solid #ccd}"
    "table{border-collapse:collapse;margin:.6em 0}"
    "th,td{border:1px solid #ccd;padding:.25em .7em;text-align:right}"
    "th{background:#eef}td:first-child,th:first-child{text-align:left}"
    "img{max-width:100%;border:1px solid #ccd;margin:.6em 0}p.note{color:#556}"
    "p.warning{background:#fde8e8;border:1px solid #c33;padding:.5em .8em;color:#611}";

}  // namespace

int runReport(const SimOptions& o, const slotmath::LineLayout& layout, std::FILE* out) {
    namespace fs = std::filesystem;
    const fs::path dir(o.outDir);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        std::fprintf(stderr, "quorrel-sim: cannot make the report folder \"%s\"\n",
                     o.outDir.c_str());
        return 1;
    }
    const int lines = o.lines ? *o.lines : layout.maxLines;

    // Exact figures: the lines asked for, then every line count.
    const slotmath::ParReport par = slotmath::computePar(layout.paylines, lines, o.boosters);
    std::vector<Row> byLines;
    for (int k = 1; k <= layout.maxLines; ++k) {
        const slotmath::ParReport p = slotmath::computePar(layout.paylines, k, o.boosters);
        byLines.push_back({{std::to_string(k), percent(p.rtp), percent(p.rtpLines),
                            percent(p.rtpFreeSpins), percent(p.rtpBonus)}});
    }

    // The simulated figures.
    slotmath::RunConfig config;
    config.lines = layout.paylines;
    config.activeLines = lines;
    config.lineBet = o.lineBet;
    config.boosterPerSpin = o.boosters;
    config.spins = o.spins;
    config.seed = o.seed;
    config.threads = o.threads;
    config.trajectoryPoints = kPathPoints;
    const auto start = std::chrono::steady_clock::now();
    const slotmath::RunTotals totals = slotmath::simulate(config, terminalProgress(o.spins));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    clearTerminalProgress();
    const slotmath::RunReport run = slotmath::summarize(totals, seconds);

    // The charts: the path's points, then the whole run.
    std::vector<std::uint64_t> pathSpins = totals.trajectorySpins;
    std::vector<double> pathRtp;
    for (size_t i = 0; i < pathSpins.size(); ++i) {
        pathRtp.push_back(totals.trajectoryReturn[i] / static_cast<double>(pathSpins[i]));
    }
    if (pathSpins.empty() || pathSpins.back() < run.spins) {
        pathSpins.push_back(run.spins);
        pathRtp.push_back(run.rtp);
    }
    const std::string machine =
        "STAGE " + std::to_string(o.stage) + ", " + std::to_string(lines) + " LINES";
    const bool rtpChart = writeRtpChart((dir / "rtp.png").string(), pathSpins, pathRtp, par.rtp,
                                        run.sd, "RTP CONVERGING: " + machine);
    const bool winChart = writeWinChart((dir / "wins.png").string(), totals.winBuckets,
                                        totals.paidSpins, "WIN DISTRIBUTION: " + machine);

    // The page.
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<title>quorrel-sim report: stage " +
        std::to_string(o.stage) + "</title><style>" + kStyle + "</style></head><body>\n";
    html += "<h1>Stage " + std::to_string(o.stage) + ": " + std::to_string(lines) + " of " +
            std::to_string(layout.maxLines) + " lines</h1>\n";
    // A machine that returns more than it takes is named at the top, with the setting.
    const std::string setting = std::to_string(lines) + (lines == 1 ? " line" : " lines") +
                                ", line bet " + engine::formatGeneral(o.lineBet, 6) + " and " +
                                std::to_string(o.boosters) + " boosters per spin";
    std::string warning;
    if (par.rtp > 1.0) {
        warning = "at " + setting + " this machine returns " + percent(par.rtp) + " (exact)";
    } else if (run.spins > 0 && run.rtp > 1.0) {
        warning = "at " + setting + " the simulated RTP is " + percent(run.rtp) + " (exact " +
                  percent(par.rtp) + ")";
    }
    if (!warning.empty()) {
        html += "<p class=\"warning\"><strong>Warning:</strong> " + warning +
                ": above 100 %, so players gain coins in the long run.</p>\n";
    }
    html += "<p>Line bet " + engine::formatGeneral(o.lineBet, 6) + ", " +
            std::to_string(o.boosters) + " boosters per spin; " + whole(run.spins) +
            " paid spins simulated (seed " + std::to_string(o.seed) + ", " +
            std::to_string(o.threads) + (o.threads == 1 ? " thread, " : " threads, ") +
            engine::formatFixed(seconds, 1) +
            " s). Every figure is in coins won per coin staked unless "
            "it says otherwise; the double-up is never taken.</p>\n";

    html += "<h2>Exact figures</h2>\n";
    html += table({"", "exact"}, {{{"RTP", percent(par.rtp)}},
                                  {{"&nbsp;&nbsp;line wins", percent(par.rtpLines)}},
                                  {{"&nbsp;&nbsp;free spins", percent(par.rtpFreeSpins)}},
                                  {{"&nbsp;&nbsp;bonus wheel", percent(par.rtpBonus)}}});
    std::vector<Row> counts;
    const std::pair<const char*, const std::array<double, slotmath::kReelCount + 1>*> kinds[] = {
        {"scatters", &par.scatters},
        {"bonus symbols", &par.bonusSymbols},
        {"boosters", &par.boosters}};
    for (const auto& [name, chances] : kinds) {
        counts.push_back(
            {{name, engine::formatGeneral((*chances)[3], 6),
              engine::formatGeneral((*chances)[4], 6), engine::formatGeneral((*chances)[5], 6)}});
    }
    html += table({"chance of exactly", "3", "4", "5"}, counts);

    html += "<h2>Exact figures by active lines</h2>\n";
    html += table({"lines", "RTP", "line wins", "free spins", "bonus wheel"}, byLines);

    html += "<h2>Simulated figures</h2>\n";
    const auto interval = [](double lo, double hi) {
        return percent(lo) + " &hellip; " + percent(hi);
    };
    const auto hits = wilson(totals.hits, totals.paidSpins);
    html += table(
        {"", "simulated", "95 % interval", "exact"},
        {{{"RTP", percent(run.rtp), interval(run.ci95Low, run.ci95High), percent(par.rtp)}},
         {{"&nbsp;&nbsp;line wins", percent(run.rtpLines), "", percent(par.rtpLines)}},
         {{"&nbsp;&nbsp;free spins", percent(run.rtpFreeSpins), "", percent(par.rtpFreeSpins)}},
         {{"&nbsp;&nbsp;bonus wheel", percent(run.rtpBonus), "", percent(par.rtpBonus)}},
         {{"hit frequency (paid spins with a win)", percent(run.hitFrequency, 2),
           interval(hits.first, hits.second), ""}},
         {{"standard deviation per paid spin (total bets)", engine::formatFixed(run.sd, 4), "",
           ""}},
         {{"volatility index (1.96 &times; sd)", engine::formatFixed(run.volatilityIndex, 4), "",
           ""}},
         {{"boosters staked / won", whole(run.boostersStaked) + " / " + whole(run.boostersWon), "",
           ""}},
         {{"free spins played", whole(totals.freeSpins), "", ""}}});

    html += "<h2>Feature frequencies</h2>\n";
    std::vector<Row> features;
    const struct {
        const char* name;
        std::uint64_t seen;
        double exact;
    } featureRows[] = {
        {"free spins started (3+ scatters)", totals.freeSpinTriggers, threeOrMore(par.scatters)},
        {"bonus wheel started (3+ bonus symbols)", totals.bonusTriggers,
         threeOrMore(par.bonusSymbols)},
        {"boosters won (3+ boosters)", totals.boosterWins, threeOrMore(par.boosters)},
        {"big wins (15 &times; total bet or more)", totals.bigWins, -1.0},
    };
    for (const auto& f : featureRows) {
        const double rate = totals.paidSpins ? static_cast<double>(f.seen) / totals.paidSpins : 0;
        const auto ci = wilson(f.seen, totals.paidSpins);
        features.push_back(
            {{f.name, whole(f.seen), percent(rate, 3) + " (" + oneIn(rate) + ")",
              interval(ci.first, ci.second),
              f.exact >= 0 ? percent(f.exact, 3) + " (" + oneIn(f.exact) + ")" : ""}});
    }
    html += table({"per paid spin", "seen", "simulated", "95 % interval", "exact"}, features);
    html +=
        "<p class=\"note\">Big wins count every spin of a round, free spins included, that "
        "won 15 times the total bet or more.</p>\n";

    html += "<h2>Win distribution</h2>\n";
    std::vector<Row> wins;
    const double returnedTotal = run.rtp * static_cast<double>(run.spins);
    for (int b = 0; b < slotmath::kWinBucketCount; ++b) {
        const std::uint64_t n = totals.winBuckets[static_cast<size_t>(b)];
        const double share = totals.paidSpins ? static_cast<double>(n) / totals.paidSpins : 0;
        const double ofRtp =
            returnedTotal > 0 ? totals.winBucketReturn[static_cast<size_t>(b)] / returnedTotal : 0;
        wins.push_back({{winBucketLabel(b), whole(n), percent(share, 4), percent(ofRtp, 2)}});
    }
    html +=
        table({"win of the round (total bets)", "paid rounds", "share", "share of the RTP"}, wins);
    if (winChart) {
        html += "<img src=\"wins.png\" alt=\"Win distribution on a logarithmic scale\">\n";
    }
    html += "<h2>RTP converging</h2>\n";
    if (rtpChart) {
        html += "<img src=\"rtp.png\" alt=\"Simulated RTP inside its 95 % band\">\n";
        html +=
            "<p class=\"note\">The band is the exact RTP &plusmn; 1.96 &times; sd / "
            "&radic;n: a sound simulation stays inside it about 95 % of the time.</p>\n";
    }
    html += "</body></html>\n";

    if (!writeWhole(dir / "index.html", html)) {
        std::fprintf(stderr, "quorrel-sim: cannot write \"%s\"\n",
                     (dir / "index.html").string().c_str());
        return 1;
    }
    if (!rtpChart || !winChart) {
        std::fprintf(stderr, "quorrel-sim: cannot write the charts in \"%s\"\n", o.outDir.c_str());
        return 1;
    }
    std::fprintf(out, "report: %s (RTP %s simulated, %s exact; charts rtp.png and wins.png)\n",
                 (dir / "index.html").string().c_str(), percent(run.rtp, 3).c_str(),
                 percent(par.rtp, 3).c_str());
    if (!warning.empty()) {
        std::fprintf(out, "report: warning: %s, above 100 %%\n", warning.c_str());
    }
    return 0;
}
