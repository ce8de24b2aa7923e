/*
 * Runs the simulator program through the shell and judges it from outside: by exit code, by its
 * printed text and JSON, and by the report files it leaves. Every run goes through sim(); small
 * helpers then pick numbers out of the output, the pages and the charts. Figures from random play
 * are held against the exact ones of the par command or against a second run on the same seed. The
 * report tests write to temporary folders named after the process id, so that test processes side
 * by side do not share files.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace {

// Status stays -1 when no pipe could be opened or the command did not exit normally; a real exit
// code is not negative, so the two cannot be confused.
struct Result {
    int status = -1;
    std::string out;  // stdout and stderr together
};

// args is pasted into a shell command as it stands: a path with spaces must bring its own quotes,
// and shell operators take effect, which the Ctrl-C test relies on. The trailing 2>&1 merges error
// messages into out, where the tests look for them.
Result sim(const std::string& args) {
    const std::string command = std::string(QUORREL_SIM_PATH) + " " + args + " 2>&1";
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return r;
    }
    char buf[4096];
    size_t n = 0;
    // Drains the pipe to its end before pclose, which waits for the child: a child with much
    // output would block on a full pipe and never finish.
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
        r.out.append(buf, n);
    }
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code. WEXITSTATUS has a meaning only after
    // WIFEXITED, so death by a signal becomes -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The number under key (its first member of that name at any depth) in a JSON text.
double jsonNumber(const std::string& json, const std::string& key) {
    // value points into parsed, so the number is read while parsed is alive. Bad JSON, a missing
    // key and a value of another kind all end in the same non-fatal failure and a 0, and the
    // calling test goes on.
    const std::optional<engine::Json> parsed = engine::Json::parse(json);
    const engine::Json* value = parsed ? parsed->find(key) : nullptr;
    if (value == nullptr || value->kind() != engine::Json::Kind::Number) {
        ADD_FAILURE() << "no number " << key << " in " << json;
        return 0;
    }
    return value->number();
}

// The text without the value of one key (up to the next ',' or '}').
std::string withoutValue(std::string json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\": ");
    if (at != std::string::npos) {
        // The key goes with its value but the comma stays: {"a": 5, "b": 1} without a becomes {,
        // "b": 1}. The result is fit for comparing texts, no longer for parsing.
        const size_t end = json.find_first_of(",}", at);
        json.erase(at, end - at);
    }
    return json;
}

}  // namespace

TEST(SimCli, EvalPrintsTheKeptWinsAmountAndFeatures) {
    // Stage 1, middle row W W A A B, three scatters on the bottom row.
    const Result r = sim("eval --stage 1 --line-bet 2 --boosters 1 6,6,6,6,6,9,9,0,0,1,7,7,8,8,8");
    ASSERT_EQ(r.status, 0) << r.out;
    // Cells are numbered from 0, five to a row, so 5-9 are the middle row and 12-14 the last three
    // of the bottom one. The wilds stand in for kind 0, which makes W W A A a match of four. The
    // expected text stops before the list's closing bracket, so further wins may follow these
    // three.
    EXPECT_NE(
        r.out.find(
            "\"wins\": [{\"kind\": 8, \"matchNum\": 3, \"lineIdx\": 1, \"cells\": [12, 13, 14]}, "
            "{\"kind\": 0, \"matchNum\": 4, \"lineIdx\": 1, \"cells\": [5, 6, 7, 8]}, "
            "{\"kind\": 6, \"matchNum\": 5, \"lineIdx\": 2, \"cells\": [0, 1, 2, 3, 4]}"),
        std::string::npos)
        << r.out;
    // Lines 1 (200), 2 (70) and 8 (W 6 6 6: 30) pay 300 line bets, x 2 coins x 2 for the booster.
    EXPECT_EQ(jsonNumber(r.out, "amount"), 1200);
    EXPECT_EQ(jsonNumber(r.out, "scatters"), 3);
    EXPECT_EQ(jsonNumber(r.out, "freeSpinsAwarded"), 5);
    EXPECT_EQ(jsonNumber(r.out, "boostersAwarded"), 0);
    EXPECT_NE(r.out.find("\"bonusWon\": false"), std::string::npos);
}

TEST(SimCli, EvalPricesFreeSpinsAndLinesOption) {
    // Only the middle line: W W W W W pays 15000 line bets; in a 4-scatter free spin x 1.5.
    const std::string wilds = "0,1,2,3,4,9,9,9,9,9,4,3,2,1,0";
    // Boosters multiply by one more than their count: 15000 x 1 x (1 + 2) = 45000.
    const Result normal = sim("eval --stage 4 --lines 1 --line-bet 1 --boosters 2 " + wilds);
    ASSERT_EQ(normal.status, 0) << normal.out;
    EXPECT_EQ(jsonNumber(normal.out, "amount"), 45000);
    // The same grid as a free spin gives 15000 x 1.5 = 22500: the two boosters do not multiply it,
    // and the line bet is left to its default.
    const Result free =
        sim("eval --stage 4 --lines 1 --boosters 2 --free-spin-scatters 4 " + wilds);
    ASSERT_EQ(free.status, 0) << free.out;
    EXPECT_EQ(jsonNumber(free.out, "amount"), 22500);
}

TEST(SimCli, BadArgumentsGiveClearErrors) {
    struct Case {
        const char* args;
        const char* message;
    };
    // Messages count cells from 1, so the 12 in the last place is cell 15. A list that starts with
    // -1 has to be read as cells and not as an option.
    const Case cases[] = {
        {"eval --stage 7 1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", "unknown stage '7' (stages are 1-6)"},
        {"eval --stage 1 1,1,1,1,1,1,1,1,1,1,1,1,1,1,12", "cell 15 has kind 12, outside 0-11"},
        {"eval --stage 1 1,1,1", "expected 15 cells, got 3"},
        {"eval --stage 1 -1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", "cell 1 has kind -1, outside 0-11"},
        {"eval --stage 1 1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", "expected 15 cells, got 16"},
        {"eval --stage 1", "missing CELLS"},
        {"eval --stage 1 1,1,x,1,1,1,1,1,1,1,1,1,1,1,1", "cell 3 'x' is not a symbol kind (0-11)"},
        {"eval --stage 1 --lines 10 1,1,1,1,1,1,1,1,1,1,1,1,1,1,1",
         "stage 1 has 9 lines; --lines 10 is too many"},
        {"run --stage 2", "missing --spins S"},
        {"run --stage 2 --spins 0", "bad spin count '0'"},
        {"par", "missing --stage N (1-6)"},
        {"par --stage 2 --bogus", "unknown option '--bogus' for par"},
        {"par --stage 2 --booster-levels 1001", "bad booster level count '1001'"},
        {"par --stage 2 --booster-levels -1", "bad booster level count '-1'"},
        {"par --stage 2 --spins 0", "bad spin count '0'"},
        {"par --stage 2 --threads 0", "bad thread count '0'"},
        {"run --stage 2 --spins 9 --booster-levels 3", "unknown option '--booster-levels' for run"},
        {"report --stage 1 --spins 10", "missing --out DIR"},
        {"report --stage 1 --out x", "missing --spins S"},
        {"report --stage 1 --spins 10 --out x --json", "unknown option '--json' for report"},
        {"report --stage 1 --spins 10 --out /proc/no/such", "cannot make the report folder"},
        {"rounds --stage 4", "missing --count K"},
        {"rounds --stage 4 --count 0", "bad round count '0'"},
        {"rounds --stage 4 --count 5x", "bad round count '5x'"},
        {"rounds --stage 4 --count 3 --seed -1", "bad seed '-1'"},
        {"rounds --stage 4 --count 3 --line-bet 0", "bad line bet '0'"},
        {"rounds --stage 4 --count 3 --lines 0", "bad line count '0'"},
        {"rounds --stage 4 --count 3 --boosters -2", "bad booster count '-2'"},
        {"rounds --stage 4 --count 3 --spins 9", "unknown option '--spins' for rounds"},
        {"fly", "unknown command 'fly'"},
        {"", "missing command"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = sim(c.args);
        // Any non-zero code will do here; the message shows that the intended check fired and not
        // another one.
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

TEST(SimCli, NumericOptionsStayWithinWhatTheGameHoldsAndEveryFigureIsFinite) {
    // With fifteen wilds each line holds five of them, so the accepted rows have a win to price.
    // The leading space separates the cells from the options.
    const std::string wilds = " 9,9,9,9,9,9,9,9,9,9,9,9,9,9,9";
    struct Case {
        const char* args;
        int status;
    };
    // The rows sit on both sides of each limit: line bets 0.1 and 100000 pass while 0.05 and
    // 100000.5 fail, and 1000000 boosters pass while 1000001 fail. nan needs its own row because
    // it compares false with every bound, so a test for too small or too large would let it
    // through.
    const Case cases[] = {
        {"eval --stage 4 --line-bet 1e36", 2},   // gave an RTP of inf
        {"eval --stage 4 --line-bet 1e300", 2},  // printed inf and -nan, exit 0
        {"eval --stage 4 --line-bet 100000.5", 2},
        {"eval --stage 4 --line-bet 0.05", 2},
        {"eval --stage 4 --line-bet nan", 2},
        {"eval --stage 4 --boosters 1000001", 2},
        {"eval --stage 4 --line-bet 100000 --boosters 1000000", 0},  // the largest there is
        {"eval --stage 4 --line-bet 0.1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = sim(std::string(c.args) + wilds);
        EXPECT_EQ(r.status, c.status) << r.out;
        if (c.status == 0) {
            EXPECT_EQ(r.out.find("inf"), std::string::npos) << r.out;
            EXPECT_EQ(r.out.find("nan"), std::string::npos) << r.out;
            EXPECT_GT(jsonNumber(r.out, "amount"), 0.0);
        } else {
            EXPECT_NE(r.out.find("quorrel-sim: bad "), std::string::npos) << r.out;
        }
    }
    const Result run =
        sim("run --stage 4 --spins 2000 --line-bet 100000 --boosters 1000000 --json");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out.find("inf"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("nan"), std::string::npos) << run.out;
}

TEST(SimCli, HelpForEachCommand) {
    for (const char* command : {"eval", "run", "par", "report", "rounds"}) {
        const Result r = sim(std::string(command) + " --help");
        EXPECT_EQ(r.status, 0);
        // Help has to win over the check for required options: none of these calls gives a stage,
        // yet each exits with 0.
        EXPECT_NE(r.out.find(std::string("usage: quorrel-sim ") + command), std::string::npos)
            << r.out;
    }
    const Result general = sim("--help");
    EXPECT_EQ(general.status, 0);
    EXPECT_NE(general.out.find("commands:"), std::string::npos);
}

TEST(SimCli, RunIsRepeatableAndAgreesWithPar) {
    // Seed 12: a 95 % interval misses the exact figure for one seed in twenty (seed 11 does).
    const std::string args = "run --stage 3 --spins 200000 --seed 12 --json --threads ";
    const Result a = sim(args + "2");
    const Result b = sim(args + "5");
    ASSERT_EQ(a.status, 0) << a.out;
    // Everything but the speed is the same for the same seed, whatever the thread count.
    EXPECT_EQ(withoutValue(a.out, "spinsPerSecond"), withoutValue(b.out, "spinsPerSecond"));
    // The returned numbers are not needed: jsonNumber itself fails the test when a key is missing
    // or does not hold a number.
    for (const char* key :
         {"spins", "rtp", "rtpLines", "rtpFreeSpins", "rtpBonus", "hitFrequency",
          "freeSpinTriggerRate", "bonusTriggerRate", "boosterWinRate", "boostersStaked",
          "boostersWon", "sd", "volatilityIndex", "bigWinRate", "spinsPerSecond"}) {
        jsonNumber(a.out, key);
    }
    const size_t ci = a.out.find("\"ci95\": [");
    ASSERT_NE(ci, std::string::npos) << a.out;
    char* next = nullptr;
    // The searched text is nine characters long, so ci + 9 lands on the first number. strtod
    // leaves next on the comma, and the second number starts one past it.
    const double low = std::strtod(a.out.c_str() + ci + 9, &next);
    ASSERT_EQ(*next, ',');
    const double high = std::strtod(next + 1, nullptr);
    const Result par = sim("par --stage 3 --json");
    ASSERT_EQ(par.status, 0) << par.out;
    const double exact = jsonNumber(par.out, "rtp");
    EXPECT_LE(low, exact);
    EXPECT_GE(high, exact);
    // Without a bound on the width, a very wide interval would hold the exact figure whatever the
    // simulation did.
    EXPECT_LT(high - low, 0.1);
    EXPECT_NE(par.out.find("\"scatters\": {\"3\": "), std::string::npos);
    // Every new figure names how it was reached.
    for (const char* figure :
         {"\"rtpSplit\": {\"lineWins\": ", "\"rtpBySymbol\": {\"method\": \"exact\"",
          "\"rtpByBoosterLevel\": {\"method\": \"exact\"",
          "\"hitFrequency\": {\"value\": ", "\"sd\": {\"value\": "}) {
        EXPECT_NE(par.out.find(figure), std::string::npos) << figure;
    }
    // Every line of the machine is one cell per reel: the spread is enumerated, not sampled.
    EXPECT_NE(par.out.find("\"method\": \"exact\"}, \"variance\""), std::string::npos);
    EXPECT_EQ(par.out.find("simulated"), std::string::npos) << par.out;
    const std::optional<engine::Json> parFigures = engine::Json::parse(par.out);
    ASSERT_TRUE(parFigures.has_value()) << par.out;
    // par prints hitFrequency as an object with a value inside, while run prints a plain number,
    // so the two are read differently.
    const engine::Json* exactHits = parFigures->find("hitFrequency");
    ASSERT_NE(exactHits, nullptr) << par.out;
    // For 200000 independent spins the standard error of a rate is at most 0.5 / sqrt(200000),
    // about 0.0011, so a gap of 0.01 is far outside chance.
    EXPECT_NEAR(jsonNumber(a.out, "hitFrequency"), (*exactHits)["value"].number(), 0.01);
}

TEST(SimCli, RoundsPrintOneLinePerPaidRoundRepeatablyFromTheSeed) {
    const std::string args = "rounds --stage 2 --count 400 --seed 5 --line-bet 2 --boosters 1";
    const Result a = sim(args);
    const Result b = sim(args);
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    // Another seed must change the text; otherwise the equality above would also pass with the
    // seed ignored.
    EXPECT_NE(a.out, sim("rounds --stage 2 --count 400 --seed 6 --line-bet 2 --boosters 1").out);
    std::istringstream lines(a.out);
    std::string line;
    int rounds = 0;
    int freeSpinRounds = 0;
    while (std::getline(lines, line)) {
        ++rounds;
        SCOPED_TRACE(line);
        EXPECT_EQ(jsonNumber(line, "round"), rounds);
        // The stake is the line bet of 2 times the lines; the booster is reported apart and does
        // not raise it.
        EXPECT_EQ(jsonNumber(line, "stake"), 2.0 * jsonNumber(line, "lines"));
        EXPECT_EQ(jsonNumber(line, "boosterPerSpin"), 1);
        const double awarded = jsonNumber(line, "freeSpinsAwarded");
        EXPECT_EQ(jsonNumber(line, "freeSpinsPlayed"), awarded);  // every one played once
        // Comparing two truth values checks both directions: no award below 3 scatters, and none
        // missing from 3 up.
        EXPECT_EQ(awarded > 0, jsonNumber(line, "scatters") >= 3);
        freeSpinRounds += awarded > 0;
    }
    EXPECT_EQ(rounds, 400);
    // Keeps the free-spin checks in the loop from passing on rounds that never award any.
    EXPECT_GT(freeSpinRounds, 0);
}

namespace {

// A file that cannot be opened gives an empty string, so the failure shows up in the caller's
// searches. Binary mode keeps the bytes as written.
std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every number pair "x,y" of the points="..." attributes of `element` elements in an SVG.
std::vector<std::pair<double, double>> pointsOf(const std::string& svg,
                                                const std::string& element) {
    std::vector<std::pair<double, double>> points;
    for (size_t at = svg.find("<" + element); at != std::string::npos;
         at = svg.find("<" + element, at + 1)) {
        // The searched text is 8 characters long, so open + 8 is the first character of the list
        // and close is the quote that ends it. Pairs are split at white space: 90,50 740,330 gives
        // (90, 50) and (740, 330).
        const size_t open = svg.find("points=\"", at);
        const size_t close = svg.find('"', open + 8);
        std::istringstream list(svg.substr(open + 8, close - open - 8));
        std::string pair;
        while (list >> pair) {
            const size_t comma = pair.find(',');
            points.emplace_back(std::stod(pair.substr(0, comma)),
                                std::stod(pair.substr(comma + 1)));
        }
    }
    return points;
}

// The value of attribute `name` in each `element` element.
std::vector<double> attributeOf(const std::string& svg, const std::string& element,
                                const std::string& name) {
    // element is matched as plain text after the <, so it may include a class to narrow the
    // choice, provided the SVG writes that attribute first.
    std::vector<double> values;
    for (size_t at = svg.find("<" + element); at != std::string::npos;
         at = svg.find("<" + element, at + 1)) {
        // The leading space keeps a search for y from matching a longer name that ends in y, and
        // the = keeps it from matching y1. The 3 counts the space, the = and the opening quote;
        // stod stops at the closing one.
        const size_t a = svg.find(" " + name + "=\"", at);
        values.push_back(std::stod(svg.substr(a + name.size() + 3)));
    }
    return values;
}

// The plotting area every chart keeps its values in (SvgCharts.h).
constexpr double kLeft = 90, kRight = 740, kTop = 50, kBottom = 330;

}  // namespace

TEST(SimCli, ReportWritesAPageWithEveryFigureAndChartsThatHoldTheirValues) {
    namespace fs = std::filesystem;
    // The last folder has a space in its name and its parent is removed first, so the run must
    // also take a quoted path and create nested folders.
    const fs::path dir = fs::temp_directory_path() /
                         ("quorrel_sim_report_" + std::to_string(::getpid())) / "stage 1";
    fs::remove_all(dir.parent_path());
    // Machine 1 at 1 line returns several times its stake: the path starts far above 100 %.
    const std::string args =
        "report --stage 1 --lines 1 --spins 50000 --seed 3 --threads 2 --out '" + dir.string() +
        "'";
    const Result r = sim(args);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find((dir / "index.html").string()), std::string::npos) << r.out;

    const std::string page = slurp(dir / "index.html");
    for (const char* section :
         {"<h1>Machine 1: 1 of 9 lines</h1>", "Return to player", "Exact RTP by active lines",
          "Exact RTP by boosters per spin", "share of the RTP", "Free-spin rounds",
          "how often each sector pays", "Booster economy", "Largest win", "Win distribution",
          "RTP converging", "A player's figures", "Coins by source", "level-up gifts"}) {
        EXPECT_NE(page.find(section), std::string::npos) << section;
    }
    EXPECT_EQ(page.find("<td></td>"), std::string::npos) << "every cell holds a figure";
    EXPECT_EQ(page.find("<img"), std::string::npos) << "the charts are inline SVG";
    EXPECT_GE(std::count(page.begin(), page.end(), '\n'), 100);
    // The exact RTP is par's, for every count 1 ... 9.
    for (int lines : {1, 5, 9}) {
        const Result par = sim("par --stage 1 --lines " + std::to_string(lines) + " --json");
        char expected[64];
        // par gives a fraction and the page a percentage with four decimals: 0.9 would read
        // 90.0000 %. The line count is part of the searched text, so a right figure in the wrong
        // row fails.
        std::snprintf(expected, sizeof expected, "<tr><td>%d</td><td>%.4f %%</td>", lines,
                      100.0 * jsonNumber(par.out, "rtp"));
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
    }
    const size_t byLines = page.find("Exact RTP by active lines");
    // Cuts out the text between the two headings, because a row starting with 10 may rightly stand
    // in a later table.
    const std::string linesTable =
        page.substr(byLines, page.find("Exact RTP by boosters per spin") - byLines);
    EXPECT_NE(linesTable.find("<tr><td>9</td><td>"), std::string::npos);
    EXPECT_EQ(linesTable.find("<tr><td>10</td><td>"), std::string::npos)
        << "stage 1 has nine lines";
    // The exact hit frequency and sd are par's too.
    const Result par = sim("par --stage 1 --lines 1 --json");
    char hit[64];
    // jsonNumber takes the first member called value, so this depends on the order in which par
    // prints its figures.
    std::snprintf(hit, sizeof hit, "<td>%.3f %%</td>", 100.0 * jsonNumber(par.out, "value"));
    EXPECT_NE(page.find(hit), std::string::npos) << hit;

    // Charts: real text, and every value drawn inside the plotting area.
    const std::string rtp = slurp(dir / "rtp.svg");
    const std::string wins = slurp(dir / "wins.svg");
    ASSERT_EQ(rtp.rfind("<svg", 0), 0u);
    ASSERT_EQ(wins.rfind("<svg", 0), 0u);
    EXPECT_NE(rtp.find("<text"), std::string::npos);
    EXPECT_NE(rtp.find("%</text>"), std::string::npos) << "labelled in percent";
    const auto path = pointsOf(rtp, "polyline");
    ASSERT_GT(path.size(), 10u);
    for (const auto& [x, y] : path) {
        EXPECT_GE(x, kLeft - 0.05);
        EXPECT_LE(x, kRight + 0.05);
        // SVG y grows downwards, so kTop is the smaller number and a y below it lies above the
        // axis. The slack of 0.05 leaves room for coordinates rounded to one decimal.
        EXPECT_GE(y, kTop - 0.05) << "a value above the axis";
        EXPECT_LE(y, kBottom + 0.05) << "a value below the axis";
    }
    const std::vector<double> exactY = attributeOf(rtp, "line class=\"exact\"", "y1");
    ASSERT_EQ(exactY.size(), 1u);
    // Strict bounds: the axis must be scaled to take in the exact figure as well as the simulated
    // path.
    EXPECT_GT(exactY[0], kTop);
    EXPECT_LT(exactY[0], kBottom);
    const std::vector<double> barTops = attributeOf(wins, "rect class=\"bar\"", "y");
    ASSERT_GE(barTops.size(), 3u);
    for (double y : barTops) {
        EXPECT_GE(y, kTop - 0.05);
        // y is a bar's top edge, so kBottom itself is allowed: that is a bar of no height.
        EXPECT_LE(y, kBottom);
    }
    EXPECT_NE(page.find(rtp.substr(0, 200)), std::string::npos) << "the page holds the chart";

    // A second report over the first replaces its files whole and leaves nothing else.
    ASSERT_EQ(sim(args).status, 0);
    EXPECT_EQ(slurp(dir / "index.html").size(), page.size());
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        EXPECT_TRUE(ext == ".html" || ext == ".svg") << entry.path();
    }
    fs::remove_all(dir.parent_path());
}

TEST(SimCli, ReportStoppedByCtrlCWritesWhatWasPlayedAndSaysSo) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("quorrel_sim_stop_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // More spins than the test would ever wait for; SIGINT once they are under way.
    const std::string command =
        "( " + std::string(QUORREL_SIM_PATH) + " report --stage 4 --spins 100000000000 --out '" +
        dir.string() + "' & pid=$!; sleep 3; kill -INT $pid; wait $pid; echo \"exit $?\" )";
    // sim() puts the program path in front of what it gets, so a silent --help run uses that up
    // and the semicolon starts the real command. The parentheses let the 2>&1 that sim() appends
    // cover the whole group.
    const Result r = sim("--help >/dev/null; " + command);
    // 130 is 128 plus 2, the number of SIGINT: the shell convention for a program stopped by it.
    EXPECT_NE(r.out.find("exit 130"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("stopped by Ctrl-C"), std::string::npos) << r.out;
    const std::string page = slurp(dir / "index.html");
    EXPECT_NE(page.find("<strong>Stopped:</strong>"), std::string::npos);
    EXPECT_NE(page.find("</html>"), std::string::npos) << "the page is whole";
    EXPECT_NE(page.find("Not computed: the run was stopped"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        EXPECT_TRUE(ext == ".html" || ext == ".svg") << "no temporary left: " << entry.path();
    }
    fs::remove_all(dir);
}

TEST(SimCli, ReportAllPutsTheSixMachinesSideBySide) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("quorrel_sim_all_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const Result r =
        sim("report --all --spins 3000 --seed 5 --threads 4 --out '" + dir.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string page = slurp(dir / "index.html");
    const size_t side = page.find("The six machines side by side");
    ASSERT_NE(side, std::string::npos);
    size_t last = side;
    // Each heading must lie beyond the one before, starting from the comparison, so one pass
    // proves order as well as presence.
    for (int stage = 1; stage <= 6; ++stage) {
        const size_t at = page.find("<h2 id=\"machine" + std::to_string(stage) + "\">Machine " +
                                    std::to_string(stage) + ":");
        ASSERT_NE(at, std::string::npos) << stage;
        EXPECT_GT(at, last) << "machines in order, after the comparison";
        last = at;
    }
    // Machine 1 at all its 9 lines returns more than it takes: warned at the top.
    const size_t warning = page.find("<p class=\"warning\"><strong>Warning:</strong> machine 1 ");
    ASSERT_NE(warning, std::string::npos);
    EXPECT_LT(warning, side);
    EXPECT_EQ(page.find("<td></td>"), std::string::npos);
    // --all already covers every machine, so a single stage or line count beside it is refused.
    // The first 7 characters of either row are the bare option name, which the message must
    // contain.
    for (const char* bad : {"--stage 2", "--lines 5"}) {
        const Result e = sim(std::string("report --all ") + bad + " --spins 10 --out x");
        EXPECT_EQ(e.status, 2) << bad;
        EXPECT_NE(e.out.find(std::string(bad).substr(0, 7)), std::string::npos) << e.out;
    }
    fs::remove_all(dir);
}

TEST(SimCli, ReportWarnsAtTheTopWhenTheSettingReturnsMoreThanItTakes) {
    namespace fs = std::filesystem;
    struct Case {
        const char* args;
        bool warned;
        const char* setting;
    };
    // Machine 1 at its 9 lines returns about 117 %; machine 4 at 25 lines about 89 %.
    const Case cases[] = {
        {"--stage 1 --lines 9", true, "at 9 lines, line bet 1 and 0 boosters per spin"},
        {"--stage 4 --lines 25", false, ""},
    };
    const fs::path root =
        fs::temp_directory_path() / ("quorrel_sim_warning_" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // &c - cases is the row number, 0 or 1, and gives each case its own folder. It needs c to
        // be a reference into the array, not a copy.
        const fs::path dir = root / std::to_string(&c - cases);
        const Result r = sim(std::string("report ") + c.args + " --spins 20000 --seed 2 --out '" +
                             dir.string() + "'");
        ASSERT_EQ(r.status, 0) << r.out;
        const std::string page = slurp(dir / "index.html");
        const std::size_t warning = page.find("<p class=\"warning\">");
        EXPECT_EQ(warning != std::string::npos, c.warned);
        EXPECT_EQ(r.out.find("report: warning:") != std::string::npos, c.warned) << r.out;
        if (c.warned) {
            EXPECT_LT(warning, page.find("<h3>")) << "the warning opens the page";
            // The search starts at the warning, so the same setting named earlier in the page does
            // not count.
            EXPECT_NE(page.find(c.setting, warning), std::string::npos);
        }
    }
    fs::remove_all(root);
}
