#pragma once
// Running the quorrel program as a child process for whole-game tests: a scratch folder per
// run, the program's exit status and output, and small readers for the state lines it prints.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace programrun {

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

// Runs quorrel in dir with args (already quoted for the shell), feeding input on standard
// input. HOME and XDG_DATA_HOME point into dir, so no run touches a player's files.
inline Result runQuorrel(const std::string& args, const std::string& input, const fs::path& dir) {
    std::ofstream(dir / "stdin.txt") << input;
    const std::string command =
        "cd '" + dir.string() + "' && HOME='" + dir.string() + "' XDG_DATA_HOME='" + dir.string() +
        "/xdg' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + QUORREL_EXE + "' " + args +
        " < stdin.txt > stdout.txt 2> stderr.txt";
    Result r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(dir / "stdout.txt");
    r.err = slurp(dir / "stderr.txt");
    return r;
}

// The state lines of a run's output, in order.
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

// The raw JSON value after the first "key": at or after `from` (up to the next ',' or '}' at
// the same depth), or "" when the key is missing.
inline std::string valueOf(const std::string& json, const std::string& key, size_t from = 0) {
    const std::string marker = "\"" + key + "\": ";
    const size_t at = json.find(marker, from);
    if (at == std::string::npos) {
        return "";
    }
    size_t i = at + marker.size();
    const size_t start = i;
    int depth = 0;
    bool quoted = false;
    for (; i < json.size(); ++i) {
        const char c = json[i];
        if (quoted) {
            quoted = c != '"' || json[i - 1] == '\\';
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
    return json.substr(start, i - start);
}

// The value of `key` inside the object whose "name" is `name` (a button, a tile, a pop-up).
inline std::string valueOfNamed(const std::string& json, const std::string& name,
                                const std::string& key) {
    const size_t at = json.find("{\"name\": \"" + name + "\"");
    return at == std::string::npos ? "" : valueOf(json, key, at);
}

}  // namespace programrun
