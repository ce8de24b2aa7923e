#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

// The number after "key": in a JSON text.
double jsonNumber(const std::string& json, const std::string& key) {
    const std::string label = "\"" + key + "\": ";
    const size_t at = json.find(label);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << key << " in " << json;
        return 0;
    }
    return std::strtod(json.c_str() + at + label.size(), nullptr);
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
    for (const char* command : {"eval", "run", "par"}) {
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
}
