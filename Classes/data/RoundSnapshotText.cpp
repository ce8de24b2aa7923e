/*
 * Turns a round snapshot into one line of text and back. Writing collects key and value pairs in a
 * list and joins them with spaces; reading asks a small cursor over the text for the same keys in
 * the same order. The reading calls follow one another with no check in between: the cursor
 * remembers the first fault, later calls then read nothing, and one closing check decides whether
 * the filled snapshot is handed out or dropped. A field added on one side has to be added at the
 * same place on the other.
 */
#include "data/RoundSnapshotText.h"

#include <limits>
#include <vector>

#include "engine/base/NumberText.h"
#include "math/RoundMachine.h"

using slotmath::Popup;
using slotmath::RoundPhase;
using slotmath::RoundSnapshot;

namespace {

std::string flagText(bool on) {
    return on ? "1" : "0";
}

// Bit n of the mask stands for item n, so a mask of 5 (bits 0 and 2) gives the names of items 0
// and 2 joined by a comma. Items come out in bit order.
std::string owedText(unsigned owed) {
    std::string text;
    for (int item = 0; item < slotmath::RoundMachine::kOwedCount; ++item) {
        if ((owed & (1u << item)) != 0) {
            text += (text.empty() ? "" : ",") + std::string(slotmath::owedName(item));
        }
    }
    return text.empty() ? "-" : text;
}

std::string windowText(const slotmath::Window& window) {
    std::string text;
    for (const std::int8_t kind : window) {
        // The int8_t is promoted to int here, so the cell is written as a number and not as a
        // character.
        text += (text.empty() ? "" : ",") + std::to_string(kind);
    }
    return text;
}

// Reads the fields in their order; the first fault stops the reading.
class FieldReader {
  public:
    explicit FieldReader(std::string_view text) : m_rest(text) {}

    // The value of the next field, which must be `key`.
    std::optional<std::string_view> next(const char* key) {
        // Once a fault is noted the text is not touched again, so the first message stays the one
        // reported.
        if (m_fault) {
            return std::nullopt;
        }
        const size_t end = m_rest.find(' ');
        const std::string_view field = m_rest.substr(0, end);
        // With no space left, end is npos and end + 1 would wrap to 0, giving the whole text
        // again; the rest is emptied explicitly instead.
        m_rest = end == std::string_view::npos ? std::string_view() : m_rest.substr(end + 1);
        m_ended = end == std::string_view::npos;
        const std::string_view want(key);
        // The size test comes first because it keeps the index of the '=' test inside the field.
        // That last test tells apart keys that begin alike: looking for "freeSpin" in
        // "freeSpinMode=0" matches eight letters, then finds 'M' and fails.
        if (field.size() <= want.size() || field.substr(0, want.size()) != want ||
            field[want.size()] != '=') {
            return fail("field \"" + std::string(key) + "\" missing or out of order");
        }
        return field.substr(want.size() + 1);
    }

    // The number is parsed as 64 bits and compared with the limits before the cast, so a value too
    // large for Int is refused, not cut. For a 32-bit int, 3000000000 parses but lies above
    // 2147483647 and becomes a fault.
    template <class Int>
    void integer(const char* key, Int& out, long long lo = std::numeric_limits<Int>::min(),
                 long long hi = std::numeric_limits<Int>::max()) {
        const std::optional<std::string_view> v = next(key);
        if (!v) {
            return;
        }
        const std::optional<int64_t> n = engine::parseDecimalInteger(*v);
        if (!n || *n < lo || *n > hi) {
            fail(std::string(key) + " is no whole number in range");
            return;
        }
        out = static_cast<Int>(*n);
    }

    void real(const char* key, double& out) {
        const std::optional<std::string_view> v = next(key);
        if (!v) {
            return;
        }
        const std::optional<double> d = engine::parseRealText(*v);
        if (!d) {
            fail(std::string(key) + " is no number");
            return;
        }
        out = *d;
    }

    void flag(const char* key, bool& out) {
        const std::optional<std::string_view> v = next(key);
        if (v && *v != "0" && *v != "1") {
            fail(std::string(key) + " is not 0 or 1");
            return;
        }
        // A field that could not be read leaves false here; the fault is already noted by next.
        out = v && *v == "1";
    }

    void phase(RoundPhase& out) {
        const std::optional<std::string_view> v = next("phase");
        // The loop ends at FreeSpinDue, so a phase numbered after it would be written but not read
        // back.
        for (int p = 0; v && p <= static_cast<int>(RoundPhase::FreeSpinDue); ++p) {
            if (*v == slotmath::phaseName(static_cast<RoundPhase>(p))) {
                out = static_cast<RoundPhase>(p);
                return;
            }
        }
        // Also reached when next has failed; fail then keeps the earlier, more exact message.
        fail("unknown phase");
    }

    void popup(Popup& out) {
        const std::optional<std::string_view> v = next("showing");
        for (int p = 0; v && p < slotmath::kPopupCount; ++p) {
            if (*v == slotmath::popupName(static_cast<Popup>(p))) {
                out = static_cast<Popup>(p);
                return;
            }
        }
        fail("unknown pop-up");
    }

    // Sets one bit for each name and clears none, so the caller passes a mask that starts at 0.
    // The names may stand in any order.
    void owed(unsigned& out) {
        std::optional<std::string_view> v = next("owed");
        if (!v || *v == "-") {
            return;
        }
        if (v->empty()) {
            fail("an empty queue is written \"-\"");
            return;
        }
        while (!v->empty()) {
            const size_t comma = v->find(',');
            const std::string_view name = v->substr(0, comma);
            int item = 0;
            while (item < slotmath::RoundMachine::kOwedCount && name != slotmath::owedName(item)) {
                ++item;
            }
            // Three cases are refused: a name not in the table, a name whose bit is already set,
            // and a comma at the very end. Without the last test "levelUp," would leave an empty
            // remainder and pass as "levelUp".
            if (item == slotmath::RoundMachine::kOwedCount || (out & (1u << item)) != 0 ||
                (comma != std::string_view::npos && comma + 1 == v->size())) {
                fail("unknown or repeated item in the queue");
                return;
            }
            out |= 1u << item;
            *v = comma == std::string_view::npos ? std::string_view() : v->substr(comma + 1);
        }
    }

    void window(slotmath::Window& out) {
        std::optional<std::string_view> v = next("window");
        for (size_t cell = 0; v && cell < out.size(); ++cell) {
            const size_t comma = v->find(',');
            const bool last = cell + 1 == out.size();
            const std::optional<int64_t> kind = engine::parseDecimalInteger(v->substr(0, comma));
            // A comma must follow each cell but the last. Too few cells show as a missing comma
            // before the end, too many as a comma after the last cell.
            if (!kind || *kind < 0 || *kind > slotmath::kBoosterKind ||
                last != (comma == std::string_view::npos)) {
                fail("the window is not fifteen symbols");
                return;
            }
            out[cell] = static_cast<std::int8_t>(*kind);
            *v = last ? std::string_view() : v->substr(comma + 1);
        }
    }

    // Whether every field was read and nothing follows.
    bool done(std::string* why) {
        // m_ended is set when the latest field had no space after it, so even a single trailing
        // space counts as more text. On success *why is left as it was.
        if (!m_fault && !m_ended) {
            fail("more fields than a snapshot has");
        }
        if (m_fault && why != nullptr) {
            *why = m_why;
        }
        return !m_fault;
    }

  private:
    // Returns nullopt so that next can note a fault and answer with nothing in one statement.
    std::nullopt_t fail(const std::string& why) {
        if (!m_fault) {
            m_fault = true;
            m_why = why;
        }
        return std::nullopt;
    }

    // A view into the caller's text, which has to outlive the reader.
    std::string_view m_rest;
    bool m_ended = false;
    bool m_fault = false;
    std::string m_why;
};

}  // namespace

std::string formatRoundSnapshot(const RoundSnapshot& s) {
    using engine::formatRealShortest;
    const std::vector<std::pair<const char*, std::string>> fields = {
        {"phase", slotmath::phaseName(s.phase)},
        {"showing", slotmath::popupName(s.showing)},
        {"owed", owedText(s.owed)},
        {"lineBet", formatRealShortest(s.stake.lineBet)},
        {"lines", std::to_string(s.lines)},
        {"boosterPerSpin", std::to_string(s.stake.boosterPerSpin)},
        {"freeSpin", flagText(s.stake.freeSpins)},
        {"spinScatters", std::to_string(s.stake.freeSpinScatters)},
        {"window", windowText(s.window)},
        {"win", formatRealShortest(s.spinWin)},
        {"levelReached", flagText(s.levelReached)},
        {"prize", std::to_string(s.prize)},
        {"freeSpinMode", flagText(s.freeSpinMode)},
        {"freeSpinsLeft", std::to_string(s.freeSpinsRemaining)},
        {"freeSpinScatters", std::to_string(s.freeSpinScatters)},
        {"boostersOwed", std::to_string(s.boostersOwed)},
        {"bonusOwed", formatRealShortest(s.bonusOwed)},
        {"levelGift", formatRealShortest(s.levelGift)},
    };
    std::string text;
    for (const auto& [key, value] : fields) {
        text += (text.empty() ? "" : " ") + std::string(key) + "=" + value;
    }
    return text;
}

std::optional<RoundSnapshot> parseRoundSnapshot(std::string_view text, std::string* why) {
    RoundSnapshot s;
    FieldReader r(text);
    r.phase(s.phase);
    r.popup(s.showing);
    r.owed(s.owed);
    r.real("lineBet", s.stake.lineBet);
    r.integer("lines", s.lines);
    r.integer("boosterPerSpin", s.stake.boosterPerSpin);
    r.flag("freeSpin", s.stake.freeSpins);
    r.integer("spinScatters", s.stake.freeSpinScatters);
    r.window(s.window);
    r.real("win", s.spinWin);
    r.flag("levelReached", s.levelReached);
    r.integer("prize", s.prize);
    r.flag("freeSpinMode", s.freeSpinMode);
    r.integer("freeSpinsLeft", s.freeSpinsRemaining);
    r.integer("freeSpinScatters", s.freeSpinScatters);
    r.integer("boostersOwed", s.boostersOwed);
    r.real("bonusOwed", s.bonusOwed);
    r.real("levelGift", s.levelGift);
    // Fields read before a fault are already in s, so the half-filled snapshot is dropped here.
    if (!r.done(why)) {
        return std::nullopt;
    }
    return s;
}
