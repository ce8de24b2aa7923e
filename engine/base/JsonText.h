#pragma once
// JSON text helpers for the reports tools print (the headless driver's state, test tools).

#include <string>
#include <string_view>

namespace engine {

// text as a JSON string literal, quotes included: '"' and '\' escaped, newline and tab as \n
// and \t, other control characters as \u00XX. Bytes from 0x80 up pass through (UTF-8 stays).
std::string quoteJson(std::string_view text);

}  // namespace engine
