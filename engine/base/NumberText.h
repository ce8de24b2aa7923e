#pragma once
// Numbers as the game's files hold them: decimal text, read strictly and written so that it
// reads back exactly.
//
// A text is a number only when the whole of it is one. Integers are an optional '-' and
// decimal digits; reals are the same followed by an optional '.' and more digits ("%i" and
// "%f" produce nothing else). Leading or trailing blanks, a '+', exponents, hexadecimal,
// "inf", "nan" and anything after the digits make the text not a number: "1e12", "777abc" and
// "0x1p40" are refused, not read from their leading part.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The integer the whole text spells, or nothing (also when it does not fit in 64 bits).
std::optional<int64_t> parseDecimalInteger(std::string_view text);

// The real the whole text spells (correctly rounded), or nothing. Always finite.
std::optional<double> parseDecimalReal(std::string_view text);

// The shortest text that reads back (with strtod or std::from_chars) as exactly `value`:
// "0.1", "123.5", "1e+300". Non-finite values give "inf", "-inf" or "nan".
std::string formatRealShortest(double value);

}  // namespace engine
