#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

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

struct Result {
    int status = -1;
    std::string out;  // stdout and stderr together
};

Result sim(const std::string& args) {
    const std::string command = std::string(QUORREL_SIM_PATH) + " " + args + " 2>&1";
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return r;
    }
    char buf[4096];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
        r.out.append(buf, n);
    }
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The number under key (its first member of that name at any depth) in a JSON text.
double jsonNumber(const std::string& json, const std::string& key) {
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
    const Result normal = sim("eval --stage 4 --lines 1 --line-bet 1 --boosters 2 " + wilds);
    ASSERT_EQ(normal.status, 0) << normal.out;
    EXPECT_EQ(jsonNumber(normal.out, "amount"), 45000);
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
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

TEST(SimCli, NumericOptionsStayWithinWhatTheGameHoldsAndEveryFigureIsFinite) {
    const std::string wilds = " 9,9,9,9,9,9,9,9,9,9,9,9,9,9,9";
    struct Case {
        const char* args;
        int status;
    };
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
        EXPECT_NE(r.out.find(std::string("usage: quorrel-sim ") + command), std::string::npos)
            << r.out;
    }
    const Result general = sim("--help");
    EXPECT_EQ(general.status, 0);
    EXPECT_NE(general.out.find("commands:"), std::string::npos);
}

TEST(SimCli, RunIsRepeatableAndAgreesWithPar) {
    const std::string args = "run --stage 3 --spins 200000 --seed 11 --threads 2 --json";
    const Result a = sim(args);
    const Result b = sim(args);
    ASSERT_EQ(a.status, 0) << a.out;
    // Everything but the speed is the same for the same seed and thread count.
    EXPECT_EQ(withoutValue(a.out, "spinsPerSecond"), withoutValue(b.out, "spinsPerSecond"));
    for (const char* key :
         {"spins", "rtp", "rtpLines", "rtpFreeSpins", "rtpBonus", "hitFrequency",
          "freeSpinTriggerRate", "bonusTriggerRate", "boosterWinRate", "boostersStaked",
          "boostersWon", "sd", "volatilityIndex", "bigWinRate", "spinsPerSecond"}) {
        jsonNumber(a.out, key);
    }
    const size_t ci = a.out.find("\"ci95\": [");
    ASSERT_NE(ci, std::string::npos) << a.out;
    char* next = nullptr;
    const double low = std::strtod(a.out.c_str() + ci + 9, &next);
    ASSERT_EQ(*next, ',');
    const double high = std::strtod(next + 1, nullptr);
    const Result par = sim("par --stage 3 --json");
    ASSERT_EQ(par.status, 0) << par.out;
    const double exact = jsonNumber(par.out, "rtp");
    EXPECT_LE(low, exact);
    EXPECT_GE(high, exact);
    EXPECT_LT(high - low, 0.1);
    EXPECT_NE(par.out.find("\"scatters\": {\"3\": "), std::string::npos);
    // Every new figure names how it was reached.
    for (const char* figure :
         {"\"rtpSplit\": {\"lineWins\": ", "\"rtpBySymbol\": {\"method\": \"exact\"",
          "\"rtpByBoosterLevel\": {\"method\": \"exact\"", "\"method\": \"exact\"}, \"simulated",
          "\"hitFrequency\": {\"value\": ", "\"sd\": {\"value\": "}) {
        EXPECT_NE(par.out.find(figure), std::string::npos) << figure;
    }
    EXPECT_NE(par.out.find("\"method\": \"simulated\"}, \"variance\""), std::string::npos);
}

TEST(SimCli, RoundsPrintOneLinePerPaidRoundRepeatablyFromTheSeed) {
    const std::string args = "rounds --stage 2 --count 400 --seed 5 --line-bet 2 --boosters 1";
    const Result a = sim(args);
    const Result b = sim(args);
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, sim("rounds --stage 2 --count 400 --seed 6 --line-bet 2 --boosters 1").out);
    std::istringstream lines(a.out);
    std::string line;
    int rounds = 0;
    int freeSpinRounds = 0;
    while (std::getline(lines, line)) {
        ++rounds;
        SCOPED_TRACE(line);
        EXPECT_EQ(jsonNumber(line, "round"), rounds);
        EXPECT_EQ(jsonNumber(line, "stake"), 2.0 * jsonNumber(line, "lines"));
        EXPECT_EQ(jsonNumber(line, "boosterPerSpin"), 1);
        const double awarded = jsonNumber(line, "freeSpinsAwarded");
        EXPECT_EQ(jsonNumber(line, "freeSpinsPlayed"), awarded);  // every one played once
        EXPECT_EQ(awarded > 0, jsonNumber(line, "scatters") >= 3);
        freeSpinRounds += awarded > 0;
    }
    EXPECT_EQ(rounds, 400);
    EXPECT_GT(freeSpinRounds, 0);
}

namespace {

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

uint32_t bigEndian(const std::string& bytes, size_t at) {
    return (uint32_t{static_cast<unsigned char>(bytes[at])} << 24) |
           (uint32_t{static_cast<unsigned char>(bytes[at + 1])} << 16) |
           (uint32_t{static_cast<unsigned char>(bytes[at + 2])} << 8) |
           uint32_t{static_cast<unsigned char>(bytes[at + 3])};
}

// Decodes the 8-bit RGB PNG files the report writes (one IDAT chunk, filter type 0 rows).
Picture decodeChart(const std::filesystem::path& path) {
    const std::string file = slurp(path);
    Picture picture;
    if (file.size() < 33 || file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        ADD_FAILURE() << path << " is not a PNG file";
        return picture;
    }
    picture.width = static_cast<int>(bigEndian(file, 16));
    picture.height = static_cast<int>(bigEndian(file, 20));
    const size_t idat = file.find("IDAT");
    if (idat == std::string::npos || file[24] != 8 || file[25] != 2) {
        ADD_FAILURE() << path << " is not 8-bit RGB with image data";
        return picture;
    }
    const uint32_t length = bigEndian(file, idat - 4);
    std::vector<unsigned char> raw(static_cast<size_t>(picture.width * 3 + 1) *
                                   static_cast<size_t>(picture.height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(file.data() + idat + 4),
                   length) != Z_OK ||
        rawSize != raw.size()) {
        ADD_FAILURE() << path << ": the image data does not inflate to its size";
        return picture;
    }
    for (int y = 0; y < picture.height; ++y) {
        const auto row = raw.begin() + y * (picture.width * 3 + 1);
        EXPECT_EQ(*row, 0) << "row " << y << " filter";
        picture.rgb.insert(picture.rgb.end(), row + 1, row + 1 + picture.width * 3);
    }
    return picture;
}

long pixelsOf(const Picture& p, unsigned char r, unsigned char g, unsigned char b) {
    long n = 0;
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
        n += p.rgb[i] == r && p.rgb[i + 1] == g && p.rgb[i + 2] == b;
    }
    return n;
}

}  // namespace

TEST(SimCli, ReportWritesAPageWithTheExactAndSimulatedFiguresAndTwoCharts) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() /
                         ("quorrel_sim_report_" + std::to_string(::getpid())) / "stage 1";
    fs::remove_all(dir.parent_path());
    const std::string args =
        "report --stage 1 --lines 5 --spins 50000 --seed 3 --threads 2 --out '" + dir.string() +
        "'";
    const Result r = sim(args);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find((dir / "index.html").string()), std::string::npos) << r.out;

    const std::string page = slurp(dir / "index.html");
    for (const char* section : {"<h1>Stage 1: 5 of 9 lines</h1>", "Exact figures by active lines",
                                "Simulated figures", "Feature frequencies", "Win distribution",
                                "<img src=\"rtp.png\"", "<img src=\"wins.png\""}) {
        EXPECT_NE(page.find(section), std::string::npos) << section;
    }
    // The exact RTP is par's, for the lines asked for and for every count 1 ... 9.
    for (int lines : {5, 1, 9}) {
        const Result par = sim("par --stage 1 --lines " + std::to_string(lines) + " --json");
        char expected[64];
        std::snprintf(expected, sizeof expected, "<tr><td>%d</td><td>%.4f %%</td>", lines,
                      100.0 * jsonNumber(par.out, "rtp"));
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
    }
    EXPECT_EQ(page.find("<tr><td>10</td>"), std::string::npos) << "stage 1 has nine lines";

    const Picture rtp = decodeChart(dir / "rtp.png");
    const Picture wins = decodeChart(dir / "wins.png");
    EXPECT_EQ(rtp.width, 960);
    EXPECT_EQ(rtp.height, 540);
    EXPECT_GT(pixelsOf(rtp, 28, 94, 200), 300) << "the simulated path is drawn";
    EXPECT_GT(pixelsOf(rtp, 200, 40, 40), 300) << "the exact RTP line is drawn";
    EXPECT_GT(pixelsOf(wins, 60, 140, 90), 5000) << "the bars are drawn";

    // A second report over the first replaces its files whole.
    ASSERT_EQ(sim(args).status, 0);
    EXPECT_EQ(slurp(dir / "index.html").size(), page.size());
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().extension(), entry.path().extension() == ".html" ? ".html" : ".png")
            << entry.path();
    }
    fs::remove_all(dir.parent_path());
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
        const fs::path dir = root / std::to_string(&c - cases);
        const Result r = sim(std::string("report ") + c.args + " --spins 20000 --seed 2 --out '" +
                             dir.string() + "'");
        ASSERT_EQ(r.status, 0) << r.out;
        const std::string page = slurp(dir / "index.html");
        const std::size_t warning = page.find("<p class=\"warning\">");
        EXPECT_EQ(warning != std::string::npos, c.warned);
        EXPECT_EQ(r.out.find("report: warning:") != std::string::npos, c.warned) << r.out;
        if (c.warned) {
            EXPECT_LT(warning, page.find("<h2>")) << "the warning opens the page";
            EXPECT_NE(page.find(c.setting, warning), std::string::npos);
        }
    }
    fs::remove_all(root);
}
