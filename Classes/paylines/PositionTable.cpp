/*
 * Lays a position file over the shipped table, key by key, so the result is complete however
 * little of the file is usable. readPositionTable starts from a copy of the shipped table and
 * passes the known keys to a TableReader, which returns either the file's value or the shipped one
 * with a log line. Paylines beyond the shipped ones have no fallback and are added only while they
 * follow on without a gap.
 */
#include "paylines/PositionTable.h"

#include <cmath>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"

namespace {

using engine::Value;
using engine::ValueMap;

// Reads one table and logs each key it cannot use, once.
class TableReader {
  public:
    explicit TableReader(const std::string& fileName) : m_fileName(fileName) {}

    PositionPoint point(const ValueMap& parent, const char* key, const PositionPoint& shipped) {
        const Value& entry = engine::valueFor(parent, key);
        PositionPoint p = shipped;
        std::optional<float> x = number(entry, "x");
        std::optional<float> y = number(entry, "y");
        // A point is taken whole or not at all: a good x beside a bad y is dropped too, so file
        // and shipped coordinates never mix in one point.
        if (x && y && isOnScreen({*x, *y})) {
            return {*x, *y};
        }
        const std::string path = m_prefix + key;
        // Goes from the widest cause to the narrowest, so one bad entry gives one log line. When
        // both coordinates are unusable only "/x" is named.
        if (!entry.isMap()) {
            refuse(path, entry.isNull() ? "is missing" : "is not a dictionary", shipped);
        } else if (!x || !y) {
            refuse(path + (x ? "/y" : "/x"), "is not a number", shipped);
        } else {
            refuse(path, "lies off the screen", shipped);
        }
        return p;
    }

    PositionColumn column(const ValueMap& parent, const char* key, const PositionColumn& shipped) {
        // The top point and diffy fall back separately: a column with a bad x takes the shipped x
        // and y but still keeps a usable diffy from the file.
        const PositionPoint top = point(parent, key, {shipped.x, shipped.y});
        PositionColumn c{top.x, top.y, shipped.diffy};
        const Value& entry = engine::valueFor(parent, key);
        std::optional<float> diffy = number(entry, "diffy");
        // The limit is on the size, not the sign, so columns may step up or down.
        if (diffy && std::fabs(*diffy) <= PositionTable::kScreenHeight) {
            c.diffy = *diffy;
        } else if (entry.isMap()) {  // a missing entry was named by point() already
            engine::logWarning("%s: \"%s/diffy\" %s; using the shipped %g", m_fileName.c_str(), key,
                               diffy ? "is larger than the screen" : "is not a number",
                               static_cast<double>(shipped.diffy));
        }
        return c;
    }

    // Affects only the path written in point()'s log lines; the lookup itself uses the parent
    // dictionary and the bare key.
    void setPrefix(std::string prefix) { m_prefix = std::move(prefix); }

    // A usable number under `key` of a dictionary: decimal text (the whole of it) or a number
    // kept as one, finite and within the float range.
    static std::optional<float> number(const Value& entry, const char* key) {
        const Value& v = engine::valueFor(entry.asMap(), key);
        std::optional<double> d;
        if (v.type() == Value::Type::String) {
            d = engine::parseDecimalReal(v.asString());
        } else if (v.type() == Value::Type::Integer || v.type() == Value::Type::Real) {
            d = v.asDouble();
        }
        // The finite test is needed besides the limit because NaN compares false with everything
        // and would pass it. 1e30 is well below the float maximum (about 3.4e38), so the cast
        // cannot overflow.
        if (!d || !std::isfinite(*d) || std::fabs(*d) > 1e30) {
            return std::nullopt;
        }
        return static_cast<float>(*d);
    }

  private:
    void refuse(const std::string& path, const char* why, const PositionPoint& shipped) {
        engine::logWarning("%s: \"%s\" %s; using the shipped (%g, %g)", m_fileName.c_str(),
                           path.c_str(), why, static_cast<double>(shipped.x),
                           static_cast<double>(shipped.y));
    }

    // A reference, not a copy: the string passed to the constructor must outlive the reader.
    const std::string& m_fileName;
    std::string m_prefix;
};

}  // namespace

// x is judged where it will be drawn, after kShiftX is added, and y as stored. Points exactly on
// an edge count as on the screen.
bool isOnScreen(const PositionPoint& p) {
    const float x = p.x + PositionTable::kShiftX;
    return std::isfinite(x) && std::isfinite(p.y) && x >= 0.0f &&
           x <= PositionTable::kScreenWidth && p.y >= 0.0f && p.y <= PositionTable::kScreenHeight;
}

PositionTable readPositionTable(const ValueMap& file, const PositionTable& shipped,
                                const std::string& fileName) {
    TableReader reader(fileName);
    // Starting from the copy means lineCount and the corners are already valid, which is what lets
    // the early return below hand back a full table.
    PositionTable t = shipped;
    t.spin = reader.point(file, "btSpin", shipped.spin);
    t.maxLine = reader.point(file, "btMaxLine", shipped.maxLine);
    t.labelBalance = reader.point(file, "labelBalance", shipped.labelBalance);
    t.side1 = reader.column(file, "btSide1", shipped.side1);
    t.side2 = reader.column(file, "btSide2", shipped.side2);

    const Value& lineInfo = engine::valueFor(file, "lineInfo");
    if (!lineInfo.isMap()) {
        engine::logWarning("%s: \"lineInfo\" is missing; using the shipped payline corners",
                           fileName.c_str());
        return t;
    }
    reader.setPrefix("lineInfo/");
    for (int p = 1; p <= PositionTable::kMaxLines; ++p) {
        const std::string key = "line" + std::to_string(p);
        auto& slot = t.lines[static_cast<size_t>(p - 1)];
        if (p <= shipped.lineCount) {
            // slot still holds the shipped corner here, so it serves as its own fallback.
            slot = reader.point(lineInfo.asMap(), key.c_str(), slot);
            continue;
        }
        // Beyond the shipped lines only a usable entry counts; there is nothing to fall back on.
        const Value& entry = engine::valueFor(lineInfo.asMap(), key);
        std::optional<float> x = TableReader::number(entry, "x");
        std::optional<float> y = TableReader::number(entry, "y");
        if (x && y && isOnScreen({*x, *y}) && p == t.lineCount + 1) {
            slot = {*x, *y};
            t.lineCount = p;
        } else if (entry.isMap()) {
            engine::logWarning("%s: \"lineInfo/%s\" is not a usable point; ignored",
                               fileName.c_str(), key.c_str());
        }
    }
    return t;
}
