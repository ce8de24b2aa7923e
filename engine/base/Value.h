#pragma once
// Value: one property-list value (string, integer, real, boolean, array or dictionary).
//
// The game stores almost everything as text ("%f", "%i", "1"/"0"), so the as...() readers
// convert between kinds the forgiving way: a missing or unparsable value reads as 0, false
// or "". Nothing here throws or asserts on data.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

class Value {
  public:
    enum class Type { Null, Boolean, Integer, Real, String, Vector, Map };

    Value() = default;
    Value(bool b) : m_type(Type::Boolean), m_int(b ? 1 : 0) {}
    Value(int i) : m_type(Type::Integer), m_int(i) {}
    Value(int64_t i) : m_type(Type::Integer), m_int(i) {}
    Value(double d) : m_type(Type::Real), m_real(d) {}
    Value(float f) : m_type(Type::Real), m_real(f) {}
    Value(const char* s) : m_type(Type::String), m_string(s ? s : "") {}
    Value(std::string s) : m_type(Type::String), m_string(std::move(s)) {}
    Value(ValueVector v);
    Value(ValueMap m);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isString() const { return m_type == Type::String; }
    bool isMap() const { return m_type == Type::Map; }
    bool isVector() const { return m_type == Type::Vector; }

    // Conversions. Strings parse as C's strtol/strtod would (leading number, else 0);
    // a string is true when it is "1", "true" or "yes" (any case) or a non-zero number.
    // A real turns into the shortest text that reads back as exactly that real.
    std::string asString() const;
    int asInt() const;
    int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;

    // The array or dictionary held, or an empty one for any other kind.
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;
    ValueVector& vectorRef();  // turns the value into an (empty) array first if it is not one
    ValueMap& mapRef();        // turns the value into an (empty) dictionary first if it is not one

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

  private:
    Type m_type = Type::Null;
    int64_t m_int = 0;
    double m_real = 0.0;
    std::string m_string;
    std::vector<Value> m_vector;
    // std::map of an incomplete type is not allowed, so the dictionary is held by pointer.
    std::shared_ptr<ValueMap> m_map;
};

// Looks up a key; a missing key reads as a null Value (never inserts).
const Value& valueFor(const ValueMap& map, const std::string& key);

}  // namespace engine
