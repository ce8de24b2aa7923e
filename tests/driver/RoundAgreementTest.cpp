// The stage and the simulator play the same round: the real program, seeded, plays hundreds
// of paid rounds on a machine (spin, close every pop-up, Stop the wheel at once) and every
// round is checked against `quorrel-sim rounds` with the same seed and stake, to the coin:
// the paid spin's window, the stake, the lines' pay of the paid spin and its free spins, the
// free spins played, the boosters won, the wheels turned and what each paid (its prize is the
// moment of Stop's, so the pay is checked as a prize x line bet x bonus factor).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DriverTestSupport.h"
#include "FrontButtons.h"
#include "GameProcess.h"
#include "engine/base/Json.h"

namespace {

using namespace drivertest;

struct StageRound {
    std::string window;
    double stake = 0.0;
    int boostersStaked = 0;
    double linePay = 0.0;  // ledger "win" coins: the paid spin's and its free spins' lines
    int boostersWon = 0;
    std::vector<double> wheelPays;  // ledger "featurePayment" coins
    int freeSpinsPlayed = 0;
};

// The ledger's lines grouped by paid round (each begins with its stake).
std::vector<StageRound> ledgerRounds(const fs::path& ledger) {
    std::vector<StageRound> rounds;
    std::istringstream lines(slurp(ledger));
    std::string line;
    auto field = [](const std::string& text, const std::string& key) {
        const size_t at = text.find(" " + key + "=");
        return at == std::string::npos
                   ? std::string()
                   : text.substr(at + key.size() + 2,
                                 text.find(' ', at + 1 + key.size()) - (at + key.size() + 2));
    };
    while (std::getline(lines, line)) {
        const std::string what = field(line, "what");
        const double coins = std::strtod(field(line, "coins").c_str(), nullptr);
        const int boosters = std::atoi(field(line, "boosters").c_str());
        if (what == "stake") {
            rounds.emplace_back();
            rounds.back().stake = -coins;
            rounds.back().boostersStaked = -boosters;
        } else if (rounds.empty()) {
            continue;
        } else if (what == "win") {
            rounds.back().linePay += coins;
            rounds.back().boostersWon += boosters;
        } else if (what == "featurePayment") {
            rounds.back().wheelPays.push_back(coins);
        }
    }
    return rounds;
}

// The button of the front pop-up that carries the round on.
std::string carryOn(const engine::Json& state, bool* wheel) {
    const std::vector<std::string> buttons = soak::frontButtons(state);
    for (const char* suffix : {".spin", ".stop", ".collect", ".close", ".next"}) {
        for (const std::string& b : buttons) {
            if (b.size() > std::string(suffix).size() &&
                b.compare(b.size() - std::string(suffix).size(), std::string::npos, suffix) == 0 &&
                b.rfind("BaseStage", 0) != 0) {
                *wheel = b == "BonusWheelLayer.spin";
                return b;
            }
        }
    }
    return "";
}

struct Machine {
    int stage;
    const char* lineBet;
    int boosterPerSpin;
    int rounds;
    std::uint64_t seed;
};

class RoundAgreementTest : public ::testing::TestWithParam<Machine> {};

TEST_P(RoundAgreementTest, EveryRoundOfTheStageIsTheSimulatorsRoundToTheCoin) {
    const Machine m = GetParam();
    const fs::path dir = scratch("round_agreement_" + std::to_string(m.stage));
    fs::create_directories(dir / "data");
    // Level 200: no level-up changes the bet; coins and boosters for every round.
    std::ofstream(dir / "data" / "GameInfo.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        << "<key>appLoad</key><string>1</string>\n"
        << "<key>balance</key><string>100000000</string>\n"
        << "<key>booster</key><string>100000</string>\n"
        << "<key>curbooster</key><string>" << m.boosterPerSpin << "</string>\n"
        << "<key>level</key><string>200</string>\n"
        << "<key>lineBet</key><string>" << m.lineBet << "</string>\n"
        << "<key>sumofTotalBet</key><string>0</string>\n</dict>\n</plist>\n";
    // The game inherits the environment: its HOME and XDG_DATA_HOME are the scratch folder.
    const std::string oldHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    const std::string oldData =
        std::getenv("XDG_DATA_HOME") != nullptr ? std::getenv("XDG_DATA_HOME") : "";
    ::setenv("HOME", dir.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    std::vector<int> freeSpinsPlayed;
    std::vector<std::string> windows;
    std::vector<int> wheelsSeen;
    {
        soak::GameProcess game(
            QUORREL_EXE,
            {"--headless", "--script", "-", "--data-dir", (dir / "data").string(), "--seed",
             std::to_string(m.seed), "--stage", std::to_string(m.stage)},
            (dir / "stderr.txt").string());
        ::setenv("HOME", oldHome.c_str(), 1);
        ::setenv("XDG_DATA_HOME", oldData.c_str(), 1);
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.send("wait 0.3\n"));
        for (int round = 0; round < m.rounds; ++round) {
            std::optional<engine::Json> s = game.state();
            ASSERT_TRUE(s) << "round " << round;
            ASSERT_TRUE((*s)["idle"].boolean(false)) << game.lastStateText();
            const int spinsBefore = static_cast<int>((*s)["spinsThisVisit"].number());
            ASSERT_TRUE(game.send("tap spin\n"));
            std::string window;
            int wheels = 0;
            bool wheelUp = false;
            bool done = false;
            for (int look = 0; look < 2000 && !done; ++look) {
                ASSERT_TRUE(game.send("wait 0.5\n"));
                s = game.state();
                ASSERT_TRUE(s) << "round " << round;
                const int spins = static_cast<int>((*s)["spinsThisVisit"].number());
                if (window.empty() && spins == spinsBefore + 1) {
                    std::ostringstream w;
                    w << "[";
                    for (size_t i = 0; i < (*s)["window"].items().size(); ++i) {
                        w << (i == 0 ? "" : ", ") << (*s)["window"].items()[i].number();
                    }
                    w << "]";
                    window = w.str();
                }
                if ((*s)["idle"].boolean(false) && (*s)["popups"].items().empty() &&
                    !(*s)["spinning"].boolean(true)) {
                    freeSpinsPlayed.push_back(spins - spinsBefore - 1);
                    done = true;
                    break;
                }
                bool wheelNow = false;
                for (const engine::Json& p : (*s)["popups"].items()) {
                    wheelNow = wheelNow || p.string() == "BonusWheelLayer";
                }
                wheels += wheelNow && !wheelUp ? 1 : 0;
                wheelUp = wheelNow;
                bool wheel = false;
                const std::string button = carryOn(*s, &wheel);
                if (!button.empty()) {
                    ASSERT_TRUE(game.send("tap " + button + "\n"));
                    if (wheel) {  // Stop at once
                        ASSERT_TRUE(game.send("wait 0.1\ntap BonusWheelLayer.stop\n"));
                    }
                }
            }
            ASSERT_TRUE(done) << "round " << round << " did not end: " << game.lastStateText();
            windows.push_back(window);
            wheelsSeen.push_back(wheels);
        }
        EXPECT_EQ(game.finish(), 0);
    }

    const std::vector<StageRound> stage = ledgerRounds(dir / "data" / "CoinLedger.txt");
    ASSERT_EQ(stage.size(), static_cast<size_t>(m.rounds));
    const Result sim = runProgram(QUORREL_SIM_EXE,
                                  "rounds --stage " + std::to_string(m.stage) + " --seed " +
                                      std::to_string(m.seed) + " --count " +
                                      std::to_string(m.rounds) + " --line-bet " + m.lineBet +
                                      " --boosters " + std::to_string(m.boosterPerSpin),
                                  "", dir);
    ASSERT_EQ(sim.status, 0) << sim.err;
    std::istringstream simLines(sim.out);
    std::string line;
    const double lineBet = std::strtod(m.lineBet, nullptr);
    const int prizes[] = {20, 50, 100, 200, 400, 600, 650, 800, 1000};
    int freeSpinRounds = 0;
    int wheelRounds = 0;
    for (int n = 0; n < m.rounds; ++n) {
        ASSERT_TRUE(std::getline(simLines, line));
        SCOPED_TRACE("round " + std::to_string(n + 1) + ": " + line);
        const StageRound& r = stage[static_cast<size_t>(n)];
        EXPECT_EQ(windows[static_cast<size_t>(n)], jsonValue(line, "window"));
        EXPECT_EQ(r.stake, jsonNumber(line, "stake"));
        EXPECT_EQ(r.boostersStaked, m.boosterPerSpin);
        EXPECT_EQ(r.linePay, jsonNumber(line, "lineWin") + jsonNumber(line, "freeSpinLineWin"));
        EXPECT_EQ(r.boostersWon, jsonNumber(line, "boostersWon"));
        EXPECT_EQ(freeSpinsPlayed[static_cast<size_t>(n)], jsonNumber(line, "freeSpinsPlayed"));
        EXPECT_EQ(freeSpinsPlayed[static_cast<size_t>(n)], jsonNumber(line, "freeSpinsAwarded"));
        const int wheels = static_cast<int>(jsonNumber(line, "wheels"));
        EXPECT_EQ(static_cast<int>(r.wheelPays.size()), wheels);
        EXPECT_EQ(wheelsSeen[static_cast<size_t>(n)], wheels);
        if (jsonValue(line, "wheelTriggered") == "true") {
            ASSERT_FALSE(r.wheelPays.empty());
            // The paid spin's wheel comes first: prize x line bet x 1, 2, 3 for 3, 4, 5 symbols.
            const double factor = jsonNumber(line, "bonusSymbols") - 2;
            const double prize = r.wheelPays.front() / (lineBet * factor);
            EXPECT_NE(std::find(std::begin(prizes), std::end(prizes), prize), std::end(prizes))
                << r.wheelPays.front();
            ++wheelRounds;
        }
        freeSpinRounds += freeSpinsPlayed[static_cast<size_t>(n)] > 0;
    }
    // The run is worth its length only if the features came up.
    EXPECT_GT(freeSpinRounds, 0);
    RecordProperty("freeSpinRounds", freeSpinRounds);
    RecordProperty("wheelRounds", wheelRounds);
}

INSTANTIATE_TEST_SUITE_P(Machines, RoundAgreementTest,
                         ::testing::Values(Machine{4, "2", 1, 320, 11},
                                           Machine{2, "5", 0, 320, 23}),
                         [](const ::testing::TestParamInfo<Machine>& p) {
                             return "Machine" + std::to_string(p.param.stage);
                         });

}  // namespace
