#pragma once
// Json: the one JSON reader of the tools and tests that read the game's output (the headless
// driver's state lines, quorrel-sim's JSON): objects, arrays, strings, numbers, true, false and
// null, nested at most 64 deep. Member order is kept, and every value keeps its text as it
// stood in the input. Text that is not one JSON value (surrounding white space aside) reads as
// nothing. A string's \u escape gives its character below 0x80 and '?' above.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Json {
  public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    static std::optional<Json> parse(std::string_view text);

    Kind kind() const { return m_kind; }
    bool isObject() const { return m_kind == Kind::Object; }
    // A member of an object (a null value when missing or when this is not an object).
    const Json& operator[](const std::string& key) const;
    bool has(const std::string& key) const;
    const std::vector<std::pair<std::string, Json>>& members() const { return m_members; }
    // The first member named key at any depth, in the order of the text (a member before the
    // members inside its value); nullptr when there is none.
    const Json* find(const std::string& key) const;
    const std::vector<Json>& items() const { return m_items; }

    double number(double fallback = 0.0) const {
        return m_kind == Kind::Number ? m_number : fallback;
    }
    bool boolean(bool fallback = false) const { return m_kind == Kind::Bool ? m_bool : fallback; }
    const std::string& string() const { return m_string; }
    // The value's text as it stood in the input: "12", "\"a\\\"b\"", "[1, 2]", "{\"x\": 1}".
    const std::string& text() const { return m_text; }

  private:
    friend class JsonParser;
    Kind m_kind = Kind::Null;
    bool m_bool = false;
    double m_number = 0.0;
    std::string m_string;
    std::string m_text;
    std::vector<Json> m_items;
    std::vector<std::pair<std::string, Json>> m_members;
};

}  // namespace engine
