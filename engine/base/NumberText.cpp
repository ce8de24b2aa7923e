#include "engine/base/NumberText.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the run of digits at the start of `text`.
size_t digitRun(std::string_view text) {
    size_t n = 0;
    while (n < text.size() && isDigit(text[n])) {
        ++n;
    }
    return n;
}

// The finite real that all of text spells in `format`, or nothing.
std::optional<double> wholeReal(std::string_view text, fast_float::chars_format format) {
    double value = 0.0;
    const char* last = text.data() + text.size();
    auto [end, ec] = fast_float::from_chars(text.data(), last, value, format);
    if (ec != std::errc() || end != last || !std::isfinite(value)) {
        return std::nullopt;  // not all of it, or beyond the range of a double
    }
    return value;
}

// to_chars of value with a precision; the result of a too-small buffer cannot occur for the
// clamped precisions (at most 309 digits before the point and 100 after).
std::string formatWith(double value, std::chars_format format, int precision) {
    char buf[512];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, format, precision);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

std::optional<int64_t> parseDecimalInteger(std::string_view text) {
    const size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
    const std::string_view digits = text.substr(sign);
    if (digits.empty() || digitRun(digits) != digits.size()) {
        return std::nullopt;
    }
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;  // out of range
    }
    return value;
}

std::optional<double> parseDecimalReal(std::string_view text) {
    const size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
    const std::string_view rest = text.substr(sign);
    const size_t whole = digitRun(rest);
    if (whole == 0) {
        return std::nullopt;
    }
    if (whole < rest.size()) {
        if (rest[whole] != '.' || digitRun(rest.substr(whole + 1)) != rest.size() - whole - 1) {
            return std::nullopt;
        }
    }
    return wholeReal(text, fast_float::chars_format::fixed);
}

std::optional<double> parseRealText(std::string_view text) {
    const size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
    // A digit or a point must follow the sign: that leaves out "inf", "nan" and blanks.
    if (text.size() <= sign || !(isDigit(text[sign]) || text[sign] == '.')) {
        return std::nullopt;
    }
    return wholeReal(text, fast_float::chars_format::general);
}

std::optional<double> parseLeadingReal(std::string_view text, size_t* used) {
    if (used) {
        *used = 0;
    }
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        return std::nullopt;  // "--1", "+-1": strtod reads no number either
    }
    double value = 0.0;
    const char* first = text.data() + at;
    auto [end, ec] = fast_float::from_chars(first, text.data() + text.size(), value);
    if (ec != std::errc()) {
        return std::nullopt;
    }
    if (used) {
        *used = static_cast<size_t>(end - text.data());
    }
    return negative ? -value : value;
}

std::string formatRealShortest(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string formatFixed(double value, int decimals) {
    return formatWith(value, std::chars_format::fixed, std::clamp(decimals, 0, 100));
}

std::string formatGeneral(double value, int significant) {
    return formatWith(value, std::chars_format::general, std::clamp(significant, 1, 100));
}

}  // namespace engine
