#pragma once
// Numbers as the game's files, reports and labels hold them: decimal text, the same in every
// locale. Nothing here reads the C library's locale (LC_NUMERIC), so an app that hosts the
// game and sets a locale where the decimal point is ',' changes no text and no reading.
//
// Strict readers: a text is a number only when the whole of it is one. Integers are an
// optional '-' and decimal digits; decimal reals are the same followed by an optional '.' and
// more digits ("%i" and "%f" produce nothing else). Leading or trailing blanks, a '+',
// exponents, hexadecimal, "inf", "nan" and anything after the digits make the text not a
// number: "1e12", "777abc" and "0x1p40" are refused, not read from their leading part.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The integer the whole text spells, or nothing (also when it does not fit in 64 bits).
std::optional<int64_t> parseDecimalInteger(std::string_view text);

// The real the whole text spells (correctly rounded), or nothing. Always finite.
std::optional<double> parseDecimalReal(std::string_view text);

// The real the whole text spells when exponents are allowed too: whatever formatRealShortest,
// formatFixed or formatGeneral write of a finite value ("12.5", "-3", "1e+300", "2.5e-07").
// Blanks, a '+', hexadecimal, "inf", "nan" and a value beyond the double range give nothing.
std::optional<double> parseRealText(std::string_view text);

// The real at the start of text as C's strtod reads it in the "C" locale: leading blanks and a
// '+' are skipped, exponents, "inf" and "nan" are read, hexadecimal is not (its leading "0"
// is). `used` (when given) gets the count of characters read, 0 when there is no number.
std::optional<double> parseLeadingReal(std::string_view text, size_t* used = nullptr);

// The shortest text that reads back (with parseRealText or strtod) as exactly `value`:
// "0.1", "123.5", "1e+300". Non-finite values give "inf", "-inf" or "nan".
std::string formatRealShortest(double value);

// printf's "%.*f" of value with `decimals` digits after the point (0 to 100), as the "C"
// locale prints it: formatFixed(2.5, 0) is "2" (halves go to even), formatFixed(123.5, 6) is
// "123.500000". Non-finite values give "inf", "-inf", "nan" or "-nan".
std::string formatFixed(double value, int decimals);

// printf's "%.*g" of value with `significant` digits (1 to 100), as the "C" locale prints it:
// formatGeneral(2.5, 10) is "2.5", formatGeneral(1e10, 6) is "1e+10".
std::string formatGeneral(double value, int significant);

}  // namespace engine
