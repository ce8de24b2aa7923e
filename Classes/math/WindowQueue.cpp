/*
 * Turns comma-separated text into a window, part by part: each part is trimmed, read as a decimal
 * number and range-checked, and the first bad one ends the parse with its message. The count is
 * judged only after the last part.
 */
#include "math/WindowQueue.h"

#include <cerrno>
#include <cstdlib>

#include "math/GameTables.h"

namespace slotmath {

std::optional<Window> parseWindow(const std::string& text, std::string* error) {
    auto fail = [error](const std::string& message) -> std::optional<Window> {
        if (error != nullptr) {
            *error = message;
        }
        return std::nullopt;
    };
    Window window{};
    int count = 0;
    std::size_t at = 0;
    // The <= lets a trailing comma yield one last empty part, which is refused; with < fifteen
    // kinds followed by a comma would pass.
    while (at <= text.size()) {
        const std::size_t comma = text.find(',', at);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        std::string part = text.substr(at, end - at);
        const std::size_t first = part.find_first_not_of(" \t");
        const std::size_t last = part.find_last_not_of(" \t");
        part = first == std::string::npos ? "" : part.substr(first, last - first + 1);
        // strtol reports overflow through errno but never resets it, so an earlier error would
        // otherwise reject a good number.
        errno = 0;
        char* stop = nullptr;
        const long kind = std::strtol(part.c_str(), &stop, 10);
        if (part.empty() || errno != 0 || *stop != '\0') {
            return fail("\"" + part + "\" is not a symbol kind (0-11)");
        }
        if (kind < 0 || kind >= kSymbolKindCount) {
            return fail("symbol kind " + part + " is outside 0-11");
        }
        // Parts past the fifteenth are counted but not stored, so sixteen kinds stay within the
        // array and the message says 16.
        if (count < kCellCount) {
            window[static_cast<std::size_t>(count)] = static_cast<std::int8_t>(kind);
        }
        ++count;
        if (comma == std::string::npos) {
            break;
        }
        at = comma + 1;
    }
    if (count != kCellCount) {
        return fail("a window has 15 symbol kinds (top row first), not " + std::to_string(count));
    }
    return window;
}

}  // namespace slotmath
