// The C++ side of the plistlib interop test.
//   plist_interop_tool write-profile <folder>  writes GameInfo.plist through AppSettings
//   plist_interop_tool write-kinds <file>      writes one property list holding every kind
//   plist_interop_tool read <file>             prints the file as tagged JSON:
//       ["str", s] ["int", n] ["real", x] ["bool", b] [..array..] {..dict..}
//     or the line "malformed" when the file does not read.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "data/AppSettings.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// Runs one of three commands: two write property lists through the engine's own writers, and the
// third reads one back and prints it on stdout as tagged JSON. json() walks the Value tree
// recursively and tags scalars and arrays with their kind, so that 3 and 3.0 stay distinct; a map
// becomes a plain object and Null a bare null. main() hands back the command's exit code, or 2
// with a usage line when the arguments fit no command.
std::string json(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            return "null";
        case Value::Type::Boolean:
            return std::string("[\"bool\", ") + (v.asBool() ? "true" : "false") + "]";
        case Value::Type::Integer:
            return "[\"int\", " + std::to_string(v.asInt64()) + "]";
        case Value::Type::Real: {
            double d = v.asDouble();
            // JSON has no number for infinity or NaN, so these go out as quoted text, for example
            // ["real", "-inf"]. NaN is tested first because d > 0 is false for it, which would
            // print it as "-inf".
            if (!std::isfinite(d)) {
                return std::string("[\"real\", \"") +
                       (std::isnan(d) ? "nan"
                        : d > 0       ? "inf"
                                      : "-inf") +
                       "\"]";
            }
            // Seventeen significant digits are enough to read back the same double: 0.1 prints as
            // 0.10000000000000001. A whole value such as 3.0 prints as plain 3, so only the "real"
            // tag tells it from an integer.
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.17g", d);
            return std::string("[\"real\", ") + buf + "]";
        }
        case Value::Type::String:
            return "[\"str\", " + engine::quoteJson(v.asString()) + "]";
        case Value::Type::Vector: {
            std::string out = "[\"array\", [";
            bool first = true;
            for (const Value& item : v.asVector()) {
                out += (first ? "" : ", ") + json(item);
                first = false;
            }
            return out + "]]";
        }
        case Value::Type::Map: {
            std::string out = "{";
            bool first = true;
            for (const auto& [key, item] : v.asMap()) {
                out += (first ? "" : ", ") + engine::quoteJson(key) + ": " + json(item);
                first = false;
            }
            return out + "}";
        }
    }
    return "null";
}

int writeProfile(const std::string& folder) {
    // Set before the first setter, so that the settings are written under this folder.
    engine::FileUtils::getInstance()->setWritablePath(folder);
    AppSettings::setBalance(123.5);
    AppSettings::setBooster(42);
    AppSettings::setLevel(7);
    AppSettings::setAppload(true);
    // Past 32 bits, and with a last digit that a float would lose: floats near 2.5e12 lie 262144
    // apart.
    AppSettings::setSumTotalBets(2500000000001.0);
    AppSettings::setDailyDateInfo(2026, 12, 23);
    AppSettings::setLineBet(0.1);
    AppSettings::setSoundState(false);
    AppSettings::setMusicState(true);
    AppSettings::setCurrentDate("126,11,23,8,30,5");
    AppSettings::setStageFlag(0, true);
    return 0;
}

int writeKinds(const std::string& path) {
    // Used twice below, inside the list and two maps deep, so nesting is covered through arrays as
    // well as dictionaries.
    ValueMap nested{{"replaceIdx", Value("2")}, {"empty", Value(ValueMap{})}};
    // Values picked for their edges: markup characters and quotes, text of spaces only, mixed line
    // endings, UTF-8 characters of two, three and four bytes, the largest int64 (a double could
    // not hold it exactly), the smallest positive double, and 3.0, which must stay a real.
    ValueMap root{
        {"text", Value("a < b && c > d \"q\" 's'")},
        {"spaces", Value("  ")},
        {"empty", Value("")},
        {"lines", Value("one\ntwo\r\nthree\ttab")},
        {"unicode", Value("M\xc3\xbcnze \xe2\x82\xac \xf0\x9f\x8e\xb0")},
        {"int", Value(int64_t{-42})},
        {"bigint", Value(std::numeric_limits<int64_t>::max())},
        {"real", Value(0.1)},
        {"tiny", Value(5e-324)},
        {"whole", Value(3.0)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"list", Value(ValueVector{Value("x"), Value(3), Value(ValueVector{}), Value(nested)})},
        {"SymbolInfo", Value(ValueMap{{"item3", Value(nested)}})},
    };
    return engine::FileUtils::getInstance()->writeValueMapToFile(root, path) ? 0 : 1;
}

int read(const std::string& path) {
    engine::PlistDocument doc = engine::readPlistFile(path);
    // An unreadable file is an answer, not a failure of the tool: the exit code is still 0, and
    // the caller has to look for the line "malformed".
    if (doc.status != engine::PlistStatus::Ok) {
        std::printf("malformed\n");
        return 0;
    }
    std::printf("%s\n", json(doc.root).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::setLogEchoToStderr(false);
    if (argc == 3) {
        std::string cmd = argv[1];
        if (cmd == "write-profile") {
            return writeProfile(argv[2]);
        }
        if (cmd == "write-kinds") {
            return writeKinds(argv[2]);
        }
        if (cmd == "read") {
            return read(argv[2]);
        }
    }
    std::fprintf(stderr,
                 "usage: plist_interop_tool write-profile DIR | write-kinds FILE | read FILE\n");
    return 2;
}
