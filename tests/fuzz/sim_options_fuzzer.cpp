// Fuzzes quorrel-sim's option and window parsing: the input is an argument list (one argument
// per line). Whatever it holds, the parser either refuses it with a message or answers
// options inside the bounds the game can hold; a window is 15 kinds 0-11 or a message.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "SimOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    size_t start = 0;
    while (start <= input.size()) {
        const size_t nl = input.find('\n', start);
        args.push_back(
            input.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) {
            break;
        }
        start = nl + 1;
    }
    std::string error;
    const auto options = parseSimOptions(args, error);
    if (!options) {
        if (error.empty()) {
            std::abort();
        }
    } else if (!options->help) {
        const SimOptions& o = *options;
        const bool ok = o.stage >= 1 && o.stage <= 6 &&
                        (!o.lines || (*o.lines >= 1 && *o.lines <= 25)) &&
                        std::isfinite(o.lineBet) && o.lineBet >= kMinSimLineBet &&
                        o.lineBet <= kMaxSimLineBet && o.boosters >= 0 &&
                        o.boosters <= kMaxSimBoosters && o.threads >= 1 && o.threads <= 1024 &&
                        o.boosterLevels >= 0 && o.boosterLevels <= kMaxSimBoosterLevels &&
                        o.spins <= static_cast<std::uint64_t>(kMaxSimSpins) &&
                        (o.command != SimCommand::Run ||
                         (o.spins >= 1 && o.spins <= static_cast<std::uint64_t>(kMaxSimSpins))) &&
                        (o.command != SimCommand::Rounds ||
                         (o.count >= 1 && o.count <= static_cast<std::uint64_t>(kMaxSimRounds)));
        if (!ok) {
            std::abort();
        }
    }
    error.clear();
    const auto cells = parseCells(input, error);
    if (cells) {
        if (cells->size() != 15) {
            std::abort();
        }
        for (int kind : *cells) {
            if (kind < 0 || kind > 11) {
                std::abort();
            }
        }
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
