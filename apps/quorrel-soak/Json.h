#pragma once
// A small JSON reader for the game's state lines: objects, arrays, strings, numbers, true,
// false and null. Member order is kept. Text that is not JSON reads as nothing.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace soak {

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
    const std::vector<Json>& items() const { return m_items; }

    double number(double fallback = 0.0) const {
        return m_kind == Kind::Number ? m_number : fallback;
    }
    bool boolean(bool fallback = false) const { return m_kind == Kind::Bool ? m_bool : fallback; }
    const std::string& string() const { return m_string; }

  private:
    friend class JsonParser;
    Kind m_kind = Kind::Null;
    bool m_bool = false;
    double m_number = 0.0;
    std::string m_string;
    std::vector<Json> m_items;
    std::vector<std::pair<std::string, Json>> m_members;
};

}  // namespace soak
