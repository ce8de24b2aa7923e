// The bonus games played through the real program on machine 4 from forced windows: bonus
// symbols open the wheel, whose prize becomes prize x line bet x 1 or 2; a win of exactly 15
// times the total bet (and not one below it) shows the big win, closable once its count has
// landed; the double-up game won, lost and taken, with the balance read back each time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverTestSupport.h"

namespace {

using namespace drivertest;

Result playMachine4(const std::string& name, const std::string& script, int seed = 5) {
    return runProgram(
        QUORREL_EXE,
        "--headless --script - --data-dir data --stage 4 --seed " + std::to_string(seed), script,
        scratch(name));
}

// The numbers of a JSON array of ints ("[1, 2, 3]").
std::vector<int> intArray(const std::string& json) {
    std::vector<int> numbers;
    std::string number;
    for (char c : json) {
        if (c >= '0' && c <= '9') {
            number += c;
        } else if (!number.empty()) {
            numbers.push_back(std::stoi(number));
            number.clear();
        }
    }
    return numbers;
}

bool hasPopup(const std::string& state, const std::string& popup) {
    return jsonValue(state, "popups").find("\"" + popup + "\"") != std::string::npos;
}

// Down to one active line, so the total bet is the line bet.
std::string oneLine() {
    std::string lines;
    for (int i = 0; i < 24; ++i) {
        lines += "tap linesMinus\n";
    }
    return lines;
}

TEST(BonusGamesPlayTest, BonusSymbolsOpenTheWheelWhosePrizeIsPaidPerLineBet) {
    const struct {
        const char* name;
        const char* window;
        int factor;  // line bets per unit of prize
    } cases[] = {
        {"three bonus symbols", "10,1,2,3,4,5,10,6,7,0,1,2,10,3,4", 1},
        {"four bonus symbols", "10,1,2,3,4,5,10,6,7,0,1,2,10,10,4", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string script = std::string("wait 0.2\ntap betPlus\nforce ") + c.window +
                                   "\ntap spin\nwait 8\nstate\n"
                                   "tap doubleUp\ntap BonusWheelLayer.spin\nwait 0.5\nstate\n"
                                   "tap BonusWheelLayer.stop\nwait 9.8\nstate\nwait 1\nstate\n";
        const Result r = playMachine4("bonus_wheel", script);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> s = stateLines(r.out);
        ASSERT_EQ(s.size(), 4u) << r.out;
        EXPECT_EQ(jsonValue(s[0], "lineBet"), "2");

        // The wheel shows over the stage, ready: Spin answers, Stop does not.
        EXPECT_TRUE(hasPopup(s[0], "BonusWheelLayer")) << s[0];
        EXPECT_EQ(jsonValue(s[0], "phase", "round"), "\"wheel\"");
        EXPECT_EQ(jsonValue(s[0], "idle"), "false");
        EXPECT_EQ(jsonValue(s[0], "spinStep", "BonusWheelLayer"), "0");
        EXPECT_EQ(jsonValue(s[0], "enabled", "BonusWheelLayer.spin"), "true");
        EXPECT_EQ(jsonValue(s[0], "enabled", "BonusWheelLayer.stop"), "false");
        // The spin's line wins offer the double-up, but not over the wheel.
        EXPECT_EQ(jsonValue(s[0], "visible", "doubleUp"), "true");
        EXPECT_EQ(jsonValue(s[1], "popups"), "[\"BonusWheelLayer\"]");
        EXPECT_EQ(jsonValue(s[1], "doubleUpOffered", "round"), "true");
        EXPECT_EQ(jsonValue(s[1], "spinStep", "BonusWheelLayer"), "1");
        EXPECT_EQ(jsonValue(s[1], "enabled", "BonusWheelLayer.stop"), "true");

        // At rest: the prize is on the label and the stage has not been told yet.
        const std::string result = jsonValue(s[2], "result", "BonusWheelLayer");
        EXPECT_EQ(jsonValue(s[2], "spinStep", "BonusWheelLayer"), "2");
        ASSERT_FALSE(result.empty());
        const int prize = std::stoi(result);
        EXPECT_GE(prize, 20);
        EXPECT_EQ(jsonValue(s[2], "BonusWheelLayer.score", "labels"), "\"" + result + "\"");
        EXPECT_EQ(jsonValue(s[2], "bonusAmount"), "0");

        // A second later the wheel is gone and the stage holds the prize and what it pays.
        EXPECT_FALSE(hasPopup(s[3], "BonusWheelLayer")) << s[3];
        EXPECT_EQ(jsonValue(s[3], "bonusAmount"), result);
        EXPECT_DOUBLE_EQ(jsonNumber(s[3], "win"), prize * 2.0 * c.factor);
    }
}

TEST(BonusGamesPlayTest, AWinOfExactlyFifteenTimesTheTotalBetShowsTheBigWin) {
    const struct {
        const char* name;
        const char* window;  // the middle row carries line 1
        double win;
        bool bigWin;
    } cases[] = {
        {"15 x total bet", "0,1,2,3,4,5,5,5,6,7,1,2,3,4,6", 15, true},
        {"10 x total bet", "0,1,2,3,4,6,6,6,5,7,1,2,3,4,5", 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script =
            "wait 0.2\n" + oneLine() + "force " + c.window + "\ntap spin\nwait 4.5\nstate\n";
        if (c.bigWin) {
            script += "tap BigWinLayer.close\nwait 0.3\nstate\n";
        }
        const Result r = playMachine4("big_win", script);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> s = stateLines(r.out);
        ASSERT_EQ(s.size(), c.bigWin ? 2u : 1u) << r.out;
        EXPECT_EQ(jsonValue(s[0], "totalBet"), "1");
        EXPECT_DOUBLE_EQ(jsonNumber(s[0], "win"), c.win);
        EXPECT_EQ(hasPopup(s[0], "BigWinLayer"), c.bigWin) << s[0];
        EXPECT_EQ(jsonValue(s[0], "showing", "round"), c.bigWin ? "\"bigWin\"" : "\"none\"");
        EXPECT_EQ(jsonValue(s[0], "idle"), c.bigWin ? "false" : "true");
        if (!c.bigWin) {
            continue;
        }
        // The count has landed on the win: the next touch closes it and the stage is idle.
        EXPECT_EQ(jsonValue(s[0], "closable", "BigWinLayer"), "true");
        EXPECT_DOUBLE_EQ(jsonNumber(s[0], "shownWin", "BigWinLayer"), c.win);
        EXPECT_EQ(jsonValue(s[0], "BigWinLayer.win", "labels"), "\"15.0\"");
        EXPECT_FALSE(hasPopup(s[1], "BigWinLayer")) << s[1];
        EXPECT_EQ(jsonValue(s[1], "showing", "round"), "\"none\"");
        EXPECT_EQ(jsonValue(s[1], "idle"), "true");
        EXPECT_DOUBLE_EQ(jsonNumber(s[1], "balance"), jsonNumber(s[0], "balance"));
    }
}

// One guess on Black, then Take. The card follows from the seed, so a few seeds give both a won
// and a lost first guess; each is checked against the balance.
TEST(BonusGamesPlayTest, DoubleUpWonAndTakenPaysTheGainLostPaysNothing) {
    const std::string script =
        "wait 0.2\nforce 0,1,2,3,4,5,5,5,6,7,1,2,3,4,6\ntap spin\nwait 4.5\nstate\n"
        "tap doubleUp\nwait 0.5\nstate\ntap DoubleUpLayer.black\nwait 1.5\nstate\n"
        "tap DoubleUpLayer.take\nwait 2\nstate\n";
    bool sawWin = false;
    bool sawLoss = false;
    for (int seed = 1; seed <= 16 && !(sawWin && sawLoss); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Result r = playMachine4("double_up", script, seed);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> s = stateLines(r.out);
        ASSERT_EQ(s.size(), 4u) << r.out;
        const double win = jsonNumber(s[0], "win");
        const double balanceAfterSpin = jsonNumber(s[0], "balance");
        ASSERT_GT(win, 0);
        EXPECT_EQ(jsonValue(s[0], "visible", "doubleUp"), "true");

        EXPECT_TRUE(hasPopup(s[1], "DoubleUpLayer")) << s[1];
        EXPECT_EQ(jsonValue(s[1], "overlay", "round"), "\"doubleUp\"");
        EXPECT_EQ(jsonValue(s[1], "mode", "DoubleUpLayer"), "0");
        EXPECT_DOUBLE_EQ(jsonNumber(s[1], "stake", "DoubleUpLayer"), win);

        // The drawn card joins the strip on the right, win or lose.
        const std::vector<int> strip = intArray(jsonValue(s[1], "cards", "DoubleUpLayer"));
        const std::vector<int> cards = intArray(jsonValue(s[2], "cards", "DoubleUpLayer"));
        ASSERT_EQ(strip.size(), 5u);
        ASSERT_EQ(cards.size(), 5u);
        EXPECT_EQ(std::vector<int>(cards.begin(), cards.end() - 1),
                  std::vector<int>(strip.begin() + 1, strip.end()));
        const int card = cards.back();
        const bool won = card == 1 || card == 2;
        EXPECT_EQ(jsonValue(s[2], "lost", "DoubleUpLayer"), won ? "false" : "true");
        EXPECT_DOUBLE_EQ(jsonNumber(s[2], "stake", "DoubleUpLayer"), won ? 2 * win : 0);
        EXPECT_DOUBLE_EQ(jsonNumber(s[2], "balance"), balanceAfterSpin);

        // Take pays the gain only; a loss closes by itself and the spin's win stays paid.
        EXPECT_FALSE(hasPopup(s[3], "DoubleUpLayer")) << s[3];
        EXPECT_EQ(jsonValue(s[3], "overlay", "round"), "\"none\"");
        EXPECT_EQ(jsonValue(s[3], "idle"), "true");
        EXPECT_DOUBLE_EQ(jsonNumber(s[3], "balance"), balanceAfterSpin + (won ? win : 0));
        if (won) {
            EXPECT_DOUBLE_EQ(std::stod(jsonValue(s[3], "win", "labels").substr(1)), 2 * win);
        }
        (won ? sawWin : sawLoss) = true;
    }
    EXPECT_TRUE(sawWin);
    EXPECT_TRUE(sawLoss);
}

}  // namespace
