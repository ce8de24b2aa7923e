#include "engine/base/NumberText.h"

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
    double value = 0.0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;  // beyond the range of a double
    }
    return value;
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

}  // namespace engine
