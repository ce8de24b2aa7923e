/*
 * Hands out a callback that redraws one status line on standard error, and a function that blanks
 * that line afterwards. The callback sets s_drawn and the clearing function resets it, so clearing
 * writes nothing unless a bar was drawn since the last clear.
 */
#include "ProgressBar.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/base/NumberText.h"

namespace {

bool s_drawn = false;

// Shortens large counts: 1260000 becomes 1.26M, while 999 stays as it is.
std::string count(std::uint64_t n) {
    const double v = static_cast<double>(n);
    if (n >= 1000000000) {
        return engine::formatFixed(v / 1e9, 2) + "B";
    }
    if (n >= 1000000) {
        return engine::formatFixed(v / 1e6, 2) + "M";
    }
    if (n >= 1000) {
        return engine::formatFixed(v / 1e3, 1) + "K";
    }
    return std::to_string(n);
}

}  // namespace

std::function<void(std::uint64_t)> terminalProgress(std::uint64_t total, const std::string& label) {
    // A zero total would make the fraction below divide by zero.
    if (total == 0 || isatty(STDERR_FILENO) == 0) {
        return {};
    }
    return [total, label](std::uint64_t done) {
        constexpr int kWidth = 40;
        const double f = static_cast<double>(done) / static_cast<double>(total);
        // done must stay within 0..total, since kWidth - filled becomes a string length; a
        // fraction of 0.42 gives 16 marks and 24 blanks.
        const int filled = static_cast<int>(f * kWidth);
        const std::string line = "\r" + label + "[" +
                                 std::string(static_cast<size_t>(filled), '#') +
                                 std::string(static_cast<size_t>(kWidth - filled), ' ') + "] " +
                                 engine::formatFixed(100.0 * f, 1) + " %  " + count(done) + " of " +
                                 count(total) + " spins (Ctrl-C stops and reports)";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        s_drawn = true;
    };
}

void clearTerminalProgress() {
    if (s_drawn) {
        std::fprintf(stderr, "\r%100s\r", "");
        std::fflush(stderr);
        s_drawn = false;
    }
}
