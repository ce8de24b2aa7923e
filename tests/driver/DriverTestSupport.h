#pragma once
// Running the real quorrel program (and quorrel-sim) from whole-game tests: a scratch folder
// per test, the program started with a script on standard input, and small readers for the
// one-line JSON objects the "state" command prints.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace drivertest {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// An empty folder of the test's own under the build tree.
inline fs::path scratch(const std::string& name) {
    const fs::path dir = fs::path(QUORREL_BINARY_DIR) / "driver_scratch" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

inline std::string slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs program with args (already quoted for the shell) in dir, feeding input on standard
// input. HOME and XDG_DATA_HOME point into dir, so nothing reaches a player's files.
inline Result runProgram(const std::string& program, const std::string& args,
                         const std::string& input, const fs::path& dir) {
    std::ofstream(dir / "stdin.txt") << input;
    const std::string command = "cd '" + dir.string() + "' && HOME='" + dir.string() +
                                "' XDG_DATA_HOME='" + (dir / "xdg").string() +
                                "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + program +
                                "' " + args + " < stdin.txt > stdout.txt 2> stderr.txt";
    Result r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(dir / "stdout.txt");
    r.err = slurp(dir / "stderr.txt");
    return r;
}

// The lines of out that are state objects.
inline std::vector<std::string> stateLines(const std::string& out) {
    std::vector<std::string> states;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("{\"screen\"", 0) == 0) {
            states.push_back(line);
        }
    }
    return states;
}

// The JSON text of the value under key (a number, true/false, a string with its quotes, or a
// whole array or object, as the game wrote it): the first member of that name at any depth, in
// the order of the text, inside the first member named `within` when one is given (an
// enclosing key such as "labels"). "" when the key is not there or json is not JSON.
inline std::string jsonValue(const std::string& json, const std::string& key,
                             const std::string& within = "") {
    const std::optional<engine::Json> parsed = engine::Json::parse(json);
    if (!parsed) {
        return "";
    }
    const engine::Json* scope = &*parsed;
    if (!within.empty() && (scope = parsed->find(within)) == nullptr) {
        return "";
    }
    const engine::Json* value = scope->find(key);
    return value == nullptr ? "" : value->text();
}

inline double jsonNumber(const std::string& json, const std::string& key,
                         const std::string& within = "") {
    const std::string text = jsonValue(json, key, within);
    return text.empty() ? -1e300 : std::strtod(text.c_str(), nullptr);
}

// The text stored under key in a profile ("<key>k</key><string>v</string>").
inline std::string profileValue(const fs::path& profile, const std::string& key) {
    const std::string text = slurp(profile);
    const size_t at = text.find("<key>" + key + "</key>");
    if (at == std::string::npos) {
        return "";
    }
    const size_t open = text.find("<string>", at);
    const size_t close = text.find("</string>", open);
    return (open == std::string::npos || close == std::string::npos)
               ? ""
               : text.substr(open + 8, close - open - 8);
}

// The state lines of a headless game in dir (its profile in dir/data) playing script, with
// the given further options; a test failure when the program does not end with 0.
inline std::vector<std::string> playStates(const fs::path& dir, const std::string& options,
                                           const std::string& script) {
    const Result r =
        runProgram(QUORREL_EXE, "--headless --script - --data-dir data " + options, script, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    return stateLines(r.out);
}

}  // namespace drivertest
