/*
 * Converts a saved clock to and from text and works out what is left of a countdown. The text is
 * six comma-separated numbers, read back leniently, so damaged input yields zeros or clamped
 * values instead of an error. Elapsed time is cut to whole seconds before it is subtracted.
 */
#include "math/CollectTimer.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace slotmath {
namespace {

// Reads the part from begin up to, but not including, end. Parsing stops at the first character
// that is no digit, so "12x" gives 12, while an empty field or "x" gives 0.
int readField(const std::string& text, std::size_t begin, std::size_t end) {
    std::string field = text.substr(begin, end - begin);
    char* stop = nullptr;
    errno = 0;
    long long v = std::strtoll(field.c_str(), &stop, 10);
    if (stop == field.c_str()) {
        return 0;
    }
    // strtoll returns its own extreme value when a number overflows, so such input is caught here
    // too.
    if (v > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (v < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

int clampToInt(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (v < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

}  // namespace

std::string formatSavedClock(const SavedClock& c) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%i,%i,%i,%i,%i,%i", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return buf;
}

SavedClock parseSavedClock(const std::string& text) {
    int fields[6] = {0, 0, 0, 0, 0, 0};
    std::size_t begin = 0;
    // A trailing comma leaves begin equal to the text's size, which substr still accepts as an
    // empty field. Fields not present stay 0, and any after the sixth are ignored: "7,5" gives
    // 7,5,0,0,0,0.
    for (int i = 0; i < 6 && begin <= text.size(); ++i) {
        std::size_t comma = text.find(',', begin);
        std::size_t end = comma == std::string::npos ? text.size() : comma;
        fields[i] = readField(text, begin, end);
        if (comma == std::string::npos) {
            break;
        }
        begin = comma + 1;
    }
    return SavedClock{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
}

std::int64_t wholeSeconds(double elapsed) {
    // NaN would fail both range tests below, and converting it to an integer is undefined.
    if (std::isnan(elapsed)) {
        return 0;
    }
    double t = std::trunc(elapsed);
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<std::int64_t>(t);
}

int collectSecondsLeft(int savedSeconds, std::int64_t elapsedSeconds, int period) {
    // Widened first, since a negative elapsed time (a clock set back) adds to the rest and could
    // overflow an int.
    std::int64_t left = static_cast<std::int64_t>(savedSeconds) - elapsedSeconds;
    // One period comes off at most once. With a period of 3600 and 3000 saved, an elapsed time of
    // -1000 leaves 4000, which becomes 400; -10000 leaves 13000, then 9400, and the return caps it
    // at 3600.
    if (left > period) {
        left -= period;
    }
    if (left <= 0) {
        return 0;
    }
    // A countdown saved under a clock far ahead (or a damaged profile) never waits longer
    // than one period.
    return left > period ? period : clampToInt(left);
}

}  // namespace slotmath
