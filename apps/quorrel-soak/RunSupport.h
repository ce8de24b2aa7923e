#pragma once
// Small pieces the soak's runs share: the game's arguments, the tail of its error log, the
// time since a moment and the fault counter that prints the first few in full.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace soak {

inline constexpr int kMaxReported = 5;  // faults printed in full; the rest are counted

inline std::string tail(const std::string& path, size_t bytes = 2000) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    return text.size() > bytes ? text.substr(text.size() - bytes) : text;
}

inline std::vector<std::string> gameArgs(const std::string& folder, int machine, uint64_t seed) {
    return {"--headless",
            "--script",
            "-",
            "--data-dir",
            folder,
            "--stage",
            std::to_string(machine),
            "--seed",
            std::to_string(seed)};
}

inline double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct Faults {
    std::atomic<long> count{0};
    void report(const std::string& what) {
        if (++count <= kMaxReported) {
            std::printf("quorrel-soak: FAULT: %s\n", what.c_str());
            std::fflush(stdout);
        }
    }
};

}  // namespace soak
