/*
 * Converts one stored value between kinds on reading. The as...() readers switch on the kind tag
 * and read the one field that belongs to it, so a value of another kind yields a zero, an empty
 * text or a shared empty container. Text and reals pass through the small helpers at the top,
 * which settle unparsable and out-of-range numbers. Arrays live inside the value, while
 * dictionaries are shared between copies until mapRef() asks to write.
 */
#include "engine/base/Value.h"

#include "engine/base/NumberText.h"

#include <strings.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

// asVector(), asMap() and valueFor() answer by reference, so their "nothing there" results need
// objects that outlive the call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const Value kNullValue;

int64_t parseInteger(const std::string& s) {
    // Integers written as reals ("12.000000") read as their whole part, like atoi.
    char* end = nullptr;
    // A number too large for long long comes back from strtoll as the nearest limit, not wrapped.
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (end == s.c_str()) {
        return 0;
    }
    return static_cast<int64_t>(v);
}

double parseReal(const std::string& s) {
    return parseLeadingReal(s).value_or(0.0);
}

int64_t realToInt(double d) {
    if (!std::isfinite(d)) {
        return 0;
    }
    // The largest int64_t is not exact as a double: it rounds up to 2^63. Comparing with >=
    // therefore also catches 2^63 itself, whose cast would be undefined.
    if (d >= static_cast<double>(std::numeric_limits<int64_t>::max())) {
        return std::numeric_limits<int64_t>::max();
    }
    if (d <= static_cast<double>(std::numeric_limits<int64_t>::min())) {
        return std::numeric_limits<int64_t>::min();
    }
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int64_t>(d);
}

int clampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (v < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

}  // namespace

Value::Value(ValueVector v) : m_type(Type::Vector), m_vector(std::move(v)) {}

Value::Value(ValueMap m) : m_type(Type::Map), m_map(std::make_shared<ValueMap>(std::move(m))) {}

std::string Value::asString() const {
    switch (m_type) {
        case Type::String:
            return m_string;
        case Type::Integer:
            return std::to_string(m_int);
        case Type::Boolean:
            return m_int ? "1" : "0";
        case Type::Real:
            return formatRealShortest(m_real);
        default:
            return "";
    }
}

int64_t Value::asInt64() const {
    switch (m_type) {
        case Type::String:
            return parseInteger(m_string);
        case Type::Integer:
        case Type::Boolean:
            return m_int;
        case Type::Real:
            return realToInt(m_real);
        default:
            return 0;
    }
}

int Value::asInt() const {
    // Going through 64 bits makes large numbers stop at the limit: "3000000000" reads as
    // 2147483647.
    return clampToInt(asInt64());
}

double Value::asDouble() const {
    switch (m_type) {
        case Type::String:
            return parseReal(m_string);
        case Type::Integer:
        case Type::Boolean:
            return static_cast<double>(m_int);
        case Type::Real:
            return m_real;
        default:
            return 0.0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

bool Value::asBool() const {
    switch (m_type) {
        case Type::String:
            if (strcasecmp(m_string.c_str(), "true") == 0 ||
                strcasecmp(m_string.c_str(), "yes") == 0) {
                return true;
            }
            // Covers "1" as well as other numbers: "0.5" is true, "0" and "no" are false.
            return parseReal(m_string) != 0.0;
        case Type::Integer:
        case Type::Boolean:
            return m_int != 0;
        case Type::Real:
            return m_real != 0.0;
        default:
            return false;
    }
}

const ValueVector& Value::asVector() const {
    return m_type == Type::Vector ? m_vector : kEmptyVector;
}

const ValueMap& Value::asMap() const {
    return (m_type == Type::Map && m_map) ? *m_map : kEmptyMap;
}

ValueVector& Value::vectorRef() {
    if (m_type != Type::Vector) {
        *this = Value(ValueVector{});
    }
    return m_vector;
}

ValueMap& Value::mapRef() {
    if (m_type != Type::Map || !m_map) {
        *this = Value(ValueMap{});
    } else if (m_map.use_count() > 1) {
        // A reference taken from mapRef() is for immediate use: copying the value afterwards
        // shares the map again until the next mapRef().
        m_map = std::make_shared<ValueMap>(*m_map);  // copy on write: values behave as values
    }
    return *m_map;
}

bool Value::operator==(const Value& other) const {
    // Kinds are not converted here: Integer 1 differs from Boolean true and from Real 1.0.
    if (m_type != other.m_type) {
        return false;
    }
    switch (m_type) {
        case Type::Null:
            return true;
        case Type::Boolean:
        case Type::Integer:
            return m_int == other.m_int;
        case Type::Real:
            return m_real == other.m_real;
        case Type::String:
            return m_string == other.m_string;
        case Type::Vector:
            return m_vector == other.m_vector;
        case Type::Map:
            return asMap() == other.asMap();
    }
    return false;
}

const Value& valueFor(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? kNullValue : it->second;
}

}  // namespace engine
