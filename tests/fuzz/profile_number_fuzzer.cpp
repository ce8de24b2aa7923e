// Fuzzes the profile's number parsing: a text is a number only when all of it is decimal
// digits (with an optional '-' and, for reals, one '.'), the value is the one C's own
// readers give for that text, and every real written back reads as exactly itself. The
// locale-free real readers agree with strtod (run in the "C" locale) on the value and on how
// much of the text is the number, hexadecimal aside (which they do not read).

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/NumberText.h"

namespace {

// strtod would read text as hexadecimal: a "0x" or "0X" after the blanks and the sign.
bool hexadecimal(const std::string& text) {
    size_t i = text.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos) {
        return false;
    }
    if (text[i] == '+' || text[i] == '-') {
        ++i;
    }
    return text.size() > i + 1 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X');
}

bool sameReal(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

bool onlyDecimal(const std::string& text, bool allowPoint) {
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digit = digit || !point;
        } else if (text[i] == '.' && allowPoint && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto n = engine::parseDecimalInteger(text)) {
        errno = 0;
        char* end = nullptr;
        const long long c = std::strtoll(text.c_str(), &end, 10);
        if (!onlyDecimal(text, false) || errno != 0 || c != *n ||
            end != text.c_str() + text.size()) {
            std::abort();
        }
    }
    if (const auto d = engine::parseDecimalReal(text)) {
        const double c = std::strtod(text.c_str(), nullptr);
        if (!onlyDecimal(text, true) || !std::isfinite(*d) || c != *d) {
            std::abort();
        }
    }
    if (text.find('\0') == std::string::npos && !hexadecimal(text)) {
        char* end = nullptr;
        const double c = std::strtod(text.c_str(), &end);
        const size_t cUsed = static_cast<size_t>(end - text.c_str());
        size_t used = 0;
        const auto d = engine::parseLeadingReal(text, &used);
        if (d ? (used != cUsed || !sameReal(*d, c)) : cUsed != 0) {
            std::abort();
        }
        if (const auto whole = engine::parseRealText(text)) {
            if (cUsed != text.size() || !std::isfinite(*whole) || *whole != c) {
                std::abort();
            }
        }
    }
    if (size == sizeof(double)) {
        double v = 0;
        __builtin_memcpy(&v, data, sizeof v);
        const std::string written = engine::formatRealShortest(v);
        if (std::isfinite(v) && std::strtod(written.c_str(), nullptr) != v) {
            std::abort();
        }
    }
    return 0;
}
