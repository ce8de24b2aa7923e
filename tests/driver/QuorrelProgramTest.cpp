// The quorrel program as a player or a tool starts it: options, exit codes, a script on
// standard input running the real game headless.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DriverTestSupport.h"
#include "Options.h"
#include "ReplayRandom.h"

namespace {

namespace fs = std::filesystem;
using drivertest::Result;
using drivertest::scratch;
using drivertest::slurp;
using drivertest::stateLines;

// Tests how the program is launched, at three levels: the option parser and the replay generator
// are called directly, and the built program runs as a child process. runQuorrel hands arguments,
// script and folder to the shared runner, and the tests then check the status, the two outputs and
// the files left behind. The test without a display builds its own command, since it has to remove
// environment variables. The spin test reads the button's place from the game's own table, plays
// one script twice with one seed and compares the state lines.
Result runQuorrel(const std::string& args, const std::string& input, const fs::path& dir) {
    return drivertest::runProgram(QUORREL_EXE, args, input, dir);
}

TEST(QuorrelOptionsTest, ParsesEveryModeAndRefusesWhatItDoesNotKnow) {
    using quorrelapp::Options;
    std::string error;
    auto play = quorrelapp::parseOptions({"--data-dir", "/tmp/d", "--seed", "42"}, &error);
    ASSERT_TRUE(play);
    EXPECT_EQ(play->mode, Options::Mode::Play);
    EXPECT_EQ(play->dataDir, "/tmp/d");
    EXPECT_EQ(play->seed, 42u);

    auto headless = quorrelapp::parseOptions({"--script", "-", "--headless"}, &error);
    ASSERT_TRUE(headless);
    EXPECT_EQ(headless->mode, Options::Mode::Headless);
    EXPECT_EQ(headless->script, "-");
    EXPECT_FALSE(headless->seed);

    // Help wins even where the rest would be refused: --headless without a script is in the bad
    // list below.
    EXPECT_EQ(quorrelapp::parseOptions({"--headless", "--help"}, &error)->mode,
              Options::Mode::Help);

    auto machine = quorrelapp::parseOptions(
        {"--stage", "6", "--clock", "2027-03-01 23:50:05", "--script", "-", "--headless"}, &error);
    ASSERT_TRUE(machine) << error;
    EXPECT_EQ(machine->stage, 6);
    // 20878 days from 1970 to 1 March 2027, times 86400, plus 85805 seconds for 23:50:05 make
    // 1803945005. A reading in local time would differ by the zone's offset.
    EXPECT_EQ(machine->clock, std::optional<std::time_t>(1803945005)) << "read as UTC";
    EXPECT_FALSE(play->stage);
    EXPECT_FALSE(play->clock);
    EXPECT_EQ(play->renderer, engine::RendererChoice::Auto);
    EXPECT_FALSE(play->verbose);

    // A script also drives the real window, on whichever renderer is asked for.
    auto window =
        quorrelapp::parseOptions({"--script", "x", "--renderer", "opengles2", "--verbose"}, &error);
    ASSERT_TRUE(window) << error;
    // A script alone does not make the run headless; the mode changes with --headless.
    EXPECT_EQ(window->mode, Options::Mode::Play);
    EXPECT_EQ(window->script, "x");
    EXPECT_EQ(window->renderer, engine::RendererChoice::OpenGLES2);
    EXPECT_TRUE(window->verbose);
    EXPECT_EQ(quorrelapp::parseOptions({"--renderer", "software"}, &error)->renderer,
              engine::RendererChoice::Software);

    // Covers missing values, unknown names, wrong letter case, trailing characters and numbers
    // just outside a range. Stage 6 is accepted above, so 0 and 7 mark the edges; the long seed
    // does not fit in 64 bits, and the 1969 clock is one second before the epoch.
    const std::vector<std::vector<std::string>> bad = {
        {"--headless"},
        {"--renderer", "opengl"},
        {"--renderer", "OpenGLES2"},
        {"--renderer"},
        {"--startup-check", "--script", "x"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "12x"},
        {"--seed", "99999999999999999999999"},
        {"--data-dir"},
        {"--data-dir", ""},
        {"--fast"},
        {"--headless", "--script"},
        {"--stage", "0"},
        {"--stage", "7"},
        {"--stage", "1x"},
        {"--stage"},
        {"--clock", "2027-02-29 10:00:00"},  // not a day of 2027
        {"--clock", "2027-3-01 10:00:00"},
        {"--clock", "2027-03-01 24:00:00"},
        {"--clock", "2027-03-01T10:00:00"},
        {"--clock", "1969-12-31 23:59:59"},
        {"--clock"}};
    for (const auto& args : bad) {
        // Cleared for each case, so that a message left by the one before cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(quorrelapp::parseOptions(args, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(QuorrelProgramTest, HelpAndBadOptions) {
    const fs::path dir = scratch("options");
    const Result help = runQuorrel("--help", "", dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    EXPECT_NE(help.out.find("screenshot FILE.png"), std::string::npos);

    const Result bad = runQuorrel("--frobnicate", "", dir);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "quorrel: unknown option \"--frobnicate\" (see --help)\n");

    const Result missing = runQuorrel("--headless --script no_such_script.txt", "", dir);
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "quorrel: cannot read the script \"no_such_script.txt\"\n");
    EXPECT_FALSE(fs::exists(dir / "xdg")) << "checked before the game touches any player file";
}

TEST(QuorrelProgramTest, PlayModeWithoutADisplaySaysSoInOneLine) {
    const fs::path dir = scratch("nodisplay");
    std::ofstream(dir / "stdin.txt") << "";
    // env -u removes the variables that could lead to a display or another data folder. If the
    // program kept running, timeout would end it after 20 s with status 124, which fails the check
    // for 1 instead of hanging the test.
    const std::string command =
        "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
        "-u QUORREL_DATA_DIR -u XDG_DATA_HOME HOME='" + (dir / "home").string() + "' " +
        "timeout 20 '" + QUORREL_EXE + "' > stdout.txt 2> stderr.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    const std::string err = slurp(dir / "stderr.txt");
    EXPECT_NE(err.find("quorrel: no display found"), std::string::npos) << err;
    EXPECT_NE(err.find("quorrel --headless --script FILE"), std::string::npos);
}

TEST(QuorrelProgramTest, RunsTheGameFromAScriptOnStandardInput) {
    const fs::path dir = scratch("game");
    const Result r = runQuorrel("--headless --script - --data-dir data --seed 7",
                                "# start-up\nwait 0.5\nstate\nscreenshot first.png\n"
                                "tap 284 160\nwait 0.25\nkey 6\nstate\nfrobnicate\nstate\n",
                                dir);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("<stdin>:9: unknown command \"frobnicate\""), std::string::npos) << r.err;
    // Two state lines (the third comes after the bad line), each one JSON object with a screen.
    std::istringstream lines(r.out);
    std::string line;
    int states = 0;
    while (std::getline(lines, line)) {
        // The output can hold other lines too, so those that begin with a brace are counted. The
        // closing brace at the end shows that the object is complete on one line.
        if (line.rfind("{", 0) == 0) {
            ++states;
            EXPECT_NE(line.find("\"screen\""), std::string::npos) << line;
            EXPECT_EQ(line.back(), '}');
        }
    }
    EXPECT_EQ(states, 2) << r.out;
    EXPECT_TRUE(fs::exists(dir / "first.png"));
    EXPECT_TRUE(fs::is_directory(dir / "data")) << "the writable folder is the one asked for";
}

}  // namespace

namespace {

TEST(ReplayRandomTest, TheSeedAloneDecidesEveryNumber) {
    quorrelapp::ReplayRandom a(7);
    quorrelapp::ReplayRandom b(7);
    // Different reseeds on equal constructor seeds must make no difference. Further down the
    // reseeds are equal and the constructor seeds differ, which must.
    a.srand48(12);  // the game reseeds from the clock; two launches see different clocks
    b.srand48(200);
    for (int i = 0; i < 5; ++i) {
        // Both objects draw in the same order, with the two kinds of call mixed, so the sequences
        // are compared step by step.
        EXPECT_EQ(a.lrand48(), b.lrand48());
        EXPECT_EQ(a.arc4random(), b.arc4random());
    }
    quorrelapp::ReplayRandom c(8);
    c.srand48(12);
    a.srand48(12);
    EXPECT_NE(a.lrand48(), c.lrand48()) << "another seed, another run";
}

}  // namespace

namespace {

// The spin button's centre on the machine the game opens on (the last one, "stage6"), read
// from its shipped position table: the table's x plus the 44-point shift.
std::pair<int, int> spinButtonOfTheFirstMachine() {
    const std::string table =
        slurp(fs::path(QUORREL_SOURCE_DIR) / "res" / "stageinfo" / "stage6_pts.plist");
    // The first <string> after a key inside the btSpin dictionary.
    const size_t entry = table.find("<key>btSpin</key>");
    // Searches from the btSpin entry onwards, so the x or y of an earlier button is not taken. The
    // tag "<string>" has 8 characters, so open + 8 is the first digit and stod stops at the
    // closing tag. A missing piece gives -1, which the caller treats as not found.
    const auto numberAfter = [&](const std::string& key) {
        const size_t at = table.find("<key>" + key + "</key>", entry);
        const size_t open = table.find("<string>", at);
        return (entry == std::string::npos || at == std::string::npos || open == std::string::npos)
                   ? -1.0
                   : std::stod(table.substr(open + 8));
    };
    const double x = numberAfter("x");
    const double y = numberAfter("y");
    if (x < 0 || y < 0) {
        // The ASSERT macros need a void function, so the failure is recorded here and the test
        // goes on with a dummy point.
        ADD_FAILURE() << "no btSpin entry in stage6_pts.plist";
        return {0, 0};
    }
    // The cast drops any fraction before the shift is added: an x of 240.5 gives 284. The y is not
    // shifted.
    return {static_cast<int>(x) + 44, static_cast<int>(y)};
}

TEST(QuorrelProgramTest, ATapOnTheSpinButtonSpinsTheRealReelsAndASeedReplaysTheRound) {
    const auto [x, y] = spinButtonOfTheFirstMachine();
    // States are taken before the tap, 0.2 s after the second wait begins the spin's check, and 8
    // s later, so the spinning flag must read false, true, false.
    const std::string script = "wait 0.2\nstate\ntap " + std::to_string(x) + " " +
                               std::to_string(y) + "\nwait 0.2\nstate\nwait 8\nstate\nlog\n";
    // The stage must be the one whose table gave the button's place. Each run has a scratch folder
    // of its own, so the second does not start from the balance the first one saved.
    const Result first = runQuorrel("--headless --script - --data-dir data --seed 11 --stage 6",
                                    script, scratch("spin1"));
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<std::string> states = stateLines(first.out);
    ASSERT_EQ(states.size(), 3u) << first.out;
    EXPECT_NE(states[0].find("\"screen\": \"BaseStage\""), std::string::npos) << states[0];
    EXPECT_NE(states[0].find("\"spinning\": false"), std::string::npos) << states[0];
    EXPECT_NE(states[1].find("\"spinning\": true"), std::string::npos) << states[1];
    EXPECT_NE(states[2].find("\"spinning\": false"), std::string::npos) << states[2];
    EXPECT_NE(first.out.find("processStopSpin: "), std::string::npos) << first.out;

    // The same seed and script give the same round, cell for cell.
    const Result again = runQuorrel("--headless --script - --data-dir data --seed 11 --stage 6",
                                    script, scratch("spin2"));
    ASSERT_EQ(again.status, 0) << again.err;
    // Whole state lines are compared as text, so a difference in any printed value fails the
    // replay, not just one in the reels.
    EXPECT_EQ(stateLines(again.out), states);
}

}  // namespace
