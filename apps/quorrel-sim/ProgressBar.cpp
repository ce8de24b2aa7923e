#include "ProgressBar.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

bool s_drawn = false;

std::string count(std::uint64_t n) {
    char buf[32];
    if (n >= 1000000000) {
        std::snprintf(buf, sizeof buf, "%.2fB", static_cast<double>(n) / 1e9);
    } else if (n >= 1000000) {
        std::snprintf(buf, sizeof buf, "%.2fM", static_cast<double>(n) / 1e6);
    } else if (n >= 1000) {
        std::snprintf(buf, sizeof buf, "%.1fK", static_cast<double>(n) / 1e3);
    } else {
        std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(n));
    }
    return buf;
}

}  // namespace

std::function<void(std::uint64_t)> terminalProgress(std::uint64_t total) {
    if (total == 0 || isatty(STDERR_FILENO) == 0) {
        return {};
    }
    return [total](std::uint64_t done) {
        constexpr int kWidth = 40;
        const double f = static_cast<double>(done) / static_cast<double>(total);
        const int filled = static_cast<int>(f * kWidth);
        std::fprintf(stderr, "\r[%s%s] %5.1f %%  %s of %s spins",
                     std::string(static_cast<size_t>(filled), '#').c_str(),
                     std::string(static_cast<size_t>(kWidth - filled), ' ').c_str(), 100.0 * f,
                     count(done).c_str(), count(total).c_str());
        std::fflush(stderr);
        s_drawn = true;
    };
}

void clearTerminalProgress() {
    if (s_drawn) {
        std::fprintf(stderr, "\r%72s\r", "");
        std::fflush(stderr);
        s_drawn = false;
    }
}
