#pragma once
// Running the real quorrel program (and quorrel-sim) from whole-game tests: a scratch folder
// per test, the program started with a script on standard input, and small readers for the
// one-line JSON objects the "state" command prints.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// The JSON text of the value under key, looked for after the first occurrence of `within`
// (an enclosing key such as "labels", or "" for the whole object). A number, true/false, a
// string with its quotes, or a whole array or object. "" when the key is not there.
inline std::string jsonValue(const std::string& json, const std::string& key,
                             const std::string& within = "") {
    size_t from = 0;
    if (!within.empty()) {
        from = json.find("\"" + within + "\": ");
        if (from == std::string::npos) {
            return "";
        }
        from += within.size() + 4;
    }
    const std::string marker = "\"" + key + "\": ";
    size_t at = json.find(marker, from);
    if (at == std::string::npos) {
        return "";
    }
    at += marker.size();
    size_t end = at;
    int depth = 0;
    bool quoted = false;
    for (; end < json.size(); ++end) {
        const char c = json[end];
        if (quoted) {
            quoted = c != '"' || json[end - 1] == '\\';
            continue;
        }
        if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (depth == 0) {
                break;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            break;
        }
    }
    return json.substr(at, end - at);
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
