// The quorrel program and the files around it: one game per data folder, and a script's
// screenshot that may only replace a regular file.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DriverTestSupport.h"

namespace {

namespace fs = std::filesystem;
using drivertest::slurp;

// Starts the real program through a shell and judges it from outside, by its exit status, its
// redirected output and the files it leaves. A test takes a fresh folder, puts its input files
// there, builds the command with gameCommand and turns the raw status of system or pclose into an
// exit code with exitStatus. The command changes into the folder first, so relative names in
// scripts and redirections mean files there. The folder is all that links the runs of one test,
// which is how a later launch meets what an earlier one left.
fs::path freshFolder(const std::string& name) {
    return drivertest::scratch(name);
}

// The command line of a headless game in dir with its home there too (the output
// redirections are the caller's, as some runs read from a pipe).
std::string gameCommand(const fs::path& dir, const std::string& args) {
    return "cd '" + dir.string() + "' && HOME='" + dir.string() + "' XDG_DATA_HOME='" +
           dir.string() + "/xdg' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + QUORREL_EXE +
           "' " + args;
}

// Decodes the wait status that system and pclose return. A child that did not exit normally gives
// -1, which matches none of the expected codes.
int exitStatus(int raw) {
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(PlayerFilesTest, OneGamePerDataFolder) {
    const fs::path dir = freshFolder("one_game");
    // The first game reads its script from a pipe this test holds open, so it keeps running.
    FILE* first = ::popen(
        gameCommand(dir, "--headless --script - --data-dir data > first.txt 2>&1").c_str(), "w");
    ASSERT_NE(first, nullptr);
    // The pipe stream is buffered, so without the flush the command would stay in this process and
    // the wait below would run out.
    std::fputs("state\n", first);
    std::fflush(first);
    // Polls for up to 400 x 50 ms = 20 s. A printed state line proves the first game is past its
    // start-up, so the second launch really meets a running game.
    for (int i = 0; i < 400 && slurp(dir / "first.txt").find("{\"screen\"") == std::string::npos;
         ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(slurp(dir / "first.txt").find("{\"screen\""), std::string::npos)
        << "the first game started";
    // A save of the first game in flight: the second launch must not clean it away.
    std::ofstream(dir / "data" / ".GameInfo.plist.tmp-Ab12Cd") << "in flight";

    std::ofstream(dir / "stdin.txt") << "state\n";
    const int second =
        std::system(gameCommand(dir,
                                "--headless --script - --data-dir data < stdin.txt > second.txt "
                                "2> second_err.txt")
                        .c_str());
    // Standard output and error go to separate files, so the message can be compared whole and the
    // output shown to be empty.
    EXPECT_EQ(exitStatus(second), 2);
    EXPECT_EQ(slurp(dir / "second_err.txt"),
              "quorrel: another game is already using the data folder \"data\"\n");
    EXPECT_EQ(slurp(dir / "second.txt"), "") << "the second game never started";
    EXPECT_TRUE(fs::exists(dir / "data" / ".GameInfo.plist.tmp-Ab12Cd"));

    // pclose closes the pipe, which ends the script, and then waits for the exit. The first game
    // is therefore gone before the third starts on the same folder.
    EXPECT_EQ(exitStatus(::pclose(first)), 0) << slurp(dir / "first.txt");
    // Once the first has gone, the folder is free again.
    const int third = std::system(
        gameCommand(dir, "--headless --script - --data-dir data < stdin.txt > third.txt 2>&1")
            .c_str());
    EXPECT_EQ(exitStatus(third), 0) << slurp(dir / "third.txt");
}

TEST(PlayerFilesTest, AScreenshotReplacesOnlyARegularFile) {
    const fs::path dir = freshFolder("screenshot_target");
    std::ofstream(dir / "precious.txt") << "keep me";
    fs::create_symlink(dir / "precious.txt", dir / "link.png");
    ::mkfifo((dir / "pipe.png").c_str(), 0644);
    std::ofstream(dir / "old.png") << "an old picture";
    std::ofstream(dir / "script.txt") << "wait 0.1\nscreenshot old.png\nscreenshot new.png\n"
                                         "screenshot pipe.png\nscreenshot link.png\n";
    const int raw = std::system(
        gameCommand(dir, "--headless --script script.txt --data-dir data > out.txt 2> err.txt")
            .c_str());
    EXPECT_EQ(exitStatus(raw), 2);
    EXPECT_NE(slurp(dir / "err.txt").find("script.txt:4: screenshot: cannot write \"pipe.png\""),
              std::string::npos)
        << slurp(dir / "err.txt");
    // A PNG file begins with the byte 0x89 and then the letters, so they sit at index 1. The old
    // text would give "n o" here.
    EXPECT_EQ(slurp(dir / "old.png").substr(1, 3), "PNG") << "a regular file is replaced";
    EXPECT_EQ(slurp(dir / "new.png").substr(1, 3), "PNG");
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "pipe.png")));
    // symlink_status looks at the link itself; status would follow it and report the regular file
    // behind it.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link.png")));
    EXPECT_EQ(slurp(dir / "precious.txt"), "keep me");

    std::ofstream(dir / "script.txt") << "wait 0.1\nscreenshot link.png\n";
    const int again = std::system(
        gameCommand(dir, "--headless --script script.txt --data-dir data > out.txt 2> err.txt")
            .c_str());
    EXPECT_EQ(exitStatus(again), 2);
    EXPECT_EQ(slurp(dir / "precious.txt"), "keep me") << "a link's target is never written";
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link.png")));
}

TEST(PlayerFilesTest, TheCoinLedgerAccountsForEverySpin) {
    const fs::path dir = freshFolder("ledger");
    // The three state lines fall before, between and after the two spins, and each wait of 10
    // gives a spin time to finish and be paid.
    std::ofstream(dir / "stdin.txt") << "wait 0.5\nstate\ntap spin\nwait 10\nstate\ntap spin\n"
                                        "wait 10\nstate\n";
    const int raw = std::system(gameCommand(dir,
                                            "--headless --script - --data-dir data --stage 2 "
                                            "--seed 9 < stdin.txt > out.txt 2> err.txt")
                                    .c_str());
    ASSERT_EQ(exitStatus(raw), 0) << slurp(dir / "err.txt");
    const std::vector<std::string> states = drivertest::stateLines(slurp(dir / "out.txt"));
    ASSERT_EQ(states.size(), 3u);
    const double start = std::stod(drivertest::jsonValue(states[0], "balance"));
    const double end = std::stod(drivertest::jsonValue(states[2], "balance"));

    std::istringstream ledger(slurp(dir / "data" / "CoinLedger.txt"));
    std::string line;
    double coins = 0.0;
    int stakes = 0;
    long long seq = 0;
    while (std::getline(ledger, line)) {
        // rfind from position 0 matches at the start of the line alone. The numbers must run 1, 2,
        // 3 with no gap or repeat, so seq ends as the count of lines.
        ASSERT_EQ(line.rfind("seq=" + std::to_string(seq + 1) + " what=", 0), 0u) << line;
        ++seq;
        // The marker is 7 characters long, so at + 7 is the first character of the number, and
        // stod stops at the space after it.
        const size_t at = line.find(" coins=");
        coins += std::stod(line.substr(at + 7));
        stakes += line.find(" what=stake ") != std::string::npos ? 1 : 0;
    }
    EXPECT_GE(stakes, 2) << "each spin's stake is a line";
    // Stakes are negative in the ledger: from 1000, two stakes of -50 and a win of 80 sum to -20,
    // so the balance must end at 980.
    EXPECT_NEAR(start + coins, end, 1e-6) << "the balance is the start plus the ledger";
    EXPECT_EQ(drivertest::jsonValue(states[2], "ledgerSequence"), std::to_string(seq));
}

}  // namespace
