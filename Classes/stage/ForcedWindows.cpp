/*
 * Keeps the forced windows in one process-wide first-in, first-out queue and turns text into such
 * a window. The parser leaves the queue alone: its caller pushes the window it gets back.
 */
#include "stage/ForcedWindows.h"

#include <cerrno>
#include <cstdlib>
#include <deque>

#include "math/GameTables.h"

namespace {

// Built on the first call, so it does not depend on the order in which other files' statics are
// set up.
std::deque<slotmath::Window>& queue() {
    static std::deque<slotmath::Window> windows;
    return windows;
}

}  // namespace

void ForcedWindows::push(const slotmath::Window& window) {
    queue().push_back(window);
}

std::optional<slotmath::Window> ForcedWindows::pop() {
    if (queue().empty()) {
        return std::nullopt;
    }
    const slotmath::Window window = queue().front();
    queue().pop_front();
    return window;
}

int ForcedWindows::size() {
    return static_cast<int>(queue().size());
}

void ForcedWindows::clear() {
    queue().clear();
}

std::optional<slotmath::Window> ForcedWindows::parse(const std::string& text, std::string* error) {
    auto fail = [error](const std::string& message) -> std::optional<slotmath::Window> {
        if (error != nullptr) {
            *error = message;
        }
        return std::nullopt;
    };
    slotmath::Window window{};
    int count = 0;
    size_t at = 0;
    // With <= a trailing comma still yields a last, empty part: "1," sets at to 2, the text's
    // size, and that part is refused.
    while (at <= text.size()) {
        const size_t comma = text.find(',', at);
        const size_t end = comma == std::string::npos ? text.size() : comma;
        std::string part = text.substr(at, end - at);
        const size_t first = part.find_first_not_of(" \t");
        const size_t last = part.find_last_not_of(" \t");
        part = first == std::string::npos ? "" : part.substr(first, last - first + 1);
        errno = 0;
        char* stop = nullptr;
        const long kind = std::strtol(part.c_str(), &stop, 10);
        // strtol gives 0 for an empty part and clamps an overflowing one, so neither shows in kind
        // alone.
        if (part.empty() || errno != 0 || *stop != '\0') {
            return fail("\"" + part + "\" is not a symbol kind (0-11)");
        }
        if (kind < 0 || kind >= slotmath::kSymbolKindCount) {
            return fail("symbol kind " + part + " is outside 0-11");
        }
        // Surplus kinds are counted but not stored, so a sixteenth reaches the count check without
        // writing past the window.
        if (count < slotmath::kCellCount) {
            window[static_cast<size_t>(count)] = static_cast<std::int8_t>(kind);
        }
        ++count;
        if (comma == std::string::npos) {
            break;
        }
        at = comma + 1;
    }
    if (count != slotmath::kCellCount) {
        return fail("a window has 15 symbol kinds (top row first), not " + std::to_string(count));
    }
    return window;
}
