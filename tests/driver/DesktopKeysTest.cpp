// The desktop player's keys through the real program: the machine's keys press the machine's
// own buttons, M switches music and sound off and on in the saved profile, and Escape closes
// the pop-up in front.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DriverTestSupport.h"

namespace {

using drivertest::profileValue;
using drivertest::Result;
using drivertest::scratch;
using drivertest::stateLines;

// Drives the built game headless with scripted key codes and checks what it reports back. A script
// goes in on standard input, each "state" command prints one JSON line, and valueOf reads members
// out of those lines as raw text, so strings keep their quotes and numbers need std::stoi. Each
// test starts from an emptied scratch folder that holds the profile; where a test launches twice,
// the second launch picks up what the first one saved.
std::string valueOf(const std::string& json, const std::string& key) {
    return drivertest::jsonValue(json, key);
}

Result runQuorrel(const std::string& args, const std::string& input,
                  const std::filesystem::path& dir) {
    return drivertest::runProgram(QUORREL_EXE, args, input, dir);
}

TEST(DesktopKeysTest, TheMachinesKeysPressItsButtons) {
    // Up twice, Down once, Left once, Right twice, then Space; keys 13, 14, 11, 12 and 10.
    const std::string script =
        "wait 0.5\nstate\nkey 13\nkey 13\nstate\nkey 14\nstate\nkey 11\nstate\nkey 12\nkey 12\n"
        "state\nkey 10\nwait 0.1\nstate\n";
    const Result r =
        runQuorrel("--headless --script - --stage 4 --data-dir data", script, scratch("keys"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> states = stateLines(r.out);
    // Six state commands give six lines; the fatal check keeps the indexing below in range.
    ASSERT_EQ(states.size(), 6u) << r.out;
    const int maxBet = std::stoi(valueOf(states[0], "maxBetIdx"));
    const int lines = std::stoi(valueOf(states[0], "lines"));
    const int maxLines = std::stoi(valueOf(states[0], "maxLines"));
    ASSERT_EQ(valueOf(states[0], "betIdx"), "0");
    // Two presses stop at the machine's top bet: with maxBetIdx 5 they reach 2, with 1 they stay
    // at 1, and Down then gives 1 or 0.
    EXPECT_EQ(std::stoi(valueOf(states[1], "betIdx")), std::min(2, maxBet)) << "Up, Up";
    EXPECT_EQ(std::stoi(valueOf(states[2], "betIdx")), std::min(2, maxBet) - 1) << "Down";
    EXPECT_EQ(std::stoi(valueOf(states[3], "lines")), lines - 1) << "Left";
    // Left has already taken one line away, so two Rights end one above the start unless capped: 9
    // of 9 goes 8, 9, 9.
    EXPECT_EQ(std::stoi(valueOf(states[4], "lines")), std::min(lines + 1, maxLines)) << "Right";
    // Read before Space is pressed, so the true that follows comes from key 10.
    EXPECT_EQ(valueOf(states[4], "spinning"), "false");
    EXPECT_EQ(valueOf(states[5], "spinning"), "true") << "Space spins";
}

TEST(DesktopKeysTest, MSwitchesMusicAndSoundTogetherInTheSavedProfile) {
    // Both launches share this folder. scratch empties it, so calling it again for the second run
    // would lose the switches being tested.
    const auto dir = scratch("keys_mute");
    const Result off =
        runQuorrel("--headless --script - --stage 1 --data-dir data", "wait 0.2\nkey 77\n", dir);
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(profileValue(dir / "data" / "GameInfo.plist", "musicState"), "0");
    EXPECT_EQ(profileValue(dir / "data" / "GameInfo.plist", "soundState"), "0");

    const Result on =
        runQuorrel("--headless --script - --stage 1 --data-dir data", "wait 0.2\nkey 77\n", dir);
    ASSERT_EQ(on.status, 0) << on.err;
    EXPECT_EQ(profileValue(dir / "data" / "GameInfo.plist", "musicState"), "1")
        << "both off: M turns both on";
    EXPECT_EQ(profileValue(dir / "data" / "GameInfo.plist", "soundState"), "1");
}

TEST(DesktopKeysTest, EscapeClosesThePopupInFrontAndNothingElse) {
    // The lobby opens with the daily gift up; the settings button is at (442, 26.5).
    const std::string script =
        "wait 1\nstate\nkey 6\nwait 0.5\nstate\ntap 442 26.5\nwait 0.5\nstate\nkey 6\nwait 0.5\n"
        "state\nkey 6\nwait 0.5\nstate\nkey 10\nkey 13\nwait 0.2\nstate\n";
    const Result r =
        runQuorrel("--headless --script - --data-dir data", script, scratch("keys_escape"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> states = stateLines(r.out);
    ASSERT_EQ(states.size(), 6u) << r.out;
    EXPECT_EQ(valueOf(states[0], "popups"), "[\"DailyBonusLayer\"]");
    EXPECT_EQ(valueOf(states[1], "popups"), "[]");
    EXPECT_EQ(valueOf(states[1], "balance"), valueOf(states[0], "balance"))
        << "closed without collecting";
    EXPECT_EQ(valueOf(states[2], "popups"), "[\"SettingLayer\"]");
    EXPECT_EQ(valueOf(states[3], "popups"), "[]");
    // States 3 to 5 follow the Escape that closes the settings, another with no pop-up left, and
    // Space with Up; none of them may leave the lobby.
    for (size_t i = 3; i < states.size(); ++i) {
        EXPECT_EQ(valueOf(states[i], "screen"), "\"StageSelectLayer\"") << "the lobby stays";
    }
}

TEST(DesktopKeysTest, EscapeTakesAMachineBackToTheLobby) {
    // With no pop-up in front, Escape leads home; the one second wait gives the lobby time to
    // replace the machine before the second state.
    const Result r = runQuorrel("--headless --script - --stage 2 --data-dir data",
                                "wait 0.5\nstate\nkey 6\nwait 1\nstate\n", scratch("keys_home"));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> states = stateLines(r.out);
    ASSERT_EQ(states.size(), 2u) << r.out;
    EXPECT_EQ(valueOf(states[0], "screen"), "\"BaseStage\"");
    EXPECT_EQ(valueOf(states[1], "screen"), "\"StageSelectLayer\"");
}

}  // namespace
