/*
 * Parses JSON text into a tree of Json values by recursive descent and looks up members in it.
 * Json::parse runs a JsonParser, whose m_at moves forward only: value() skips space, picks the
 * kind by the first character, and array() and object() call value() again for their contents. A
 * false from any step travels straight up and the partial tree is dropped. The lookups walk
 * members in the order they were read.
 */
#include "engine/base/Json.h"

#include <cstdlib>
#include <optional>

#include "engine/base/NumberText.h"

namespace engine {

class JsonParser {
  public:
    explicit JsonParser(std::string_view text) : m_text(text) {}

    // One value, with its text.
    bool value(Json& out, int depth) {
        skipSpace();
        const size_t start = m_at;
        if (!bareValue(out, depth)) {
            return false;
        }
        // Every value keeps its own copy of its source, without the space around it but with the
        // space inside: for {"a": [1, 2]} the member a keeps [1, 2]. Nested text is therefore
        // stored once per level.
        out.m_text = std::string(m_text.substr(start, m_at - start));
        return true;
    }

    bool atEnd() {
        skipSpace();
        return m_at == m_text.size();
    }

  private:
    bool bareValue(Json& out, int depth) {
        // Bounds the recursion, and with it the stack. The outermost value has depth 0, so 65
        // nested levels pass and the next one fails the whole parse.
        if (depth > 64) {
            return false;
        }
        if (m_at >= m_text.size()) {
            return false;
        }
        const char c = m_text[m_at];
        if (c == '{') {
            return object(out, depth);
        }
        if (c == '[') {
            return array(out, depth);
        }
        if (c == '"') {
            out.m_kind = Json::Kind::String;
            return string(out.m_string);
        }
        if (literal("true")) {
            out.m_kind = Json::Kind::Bool;
            out.m_bool = true;
            return true;
        }
        // This branch and the null one leave fields at their defaults, so out must be a fresh
        // Json, as each caller passes.
        if (literal("false")) {
            out.m_kind = Json::Kind::Bool;
            return true;
        }
        if (literal("null")) {
            return true;
        }
        return number(out);
    }

    void skipSpace() {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' ||
                                        m_text[m_at] == '\n' || m_text[m_at] == '\r')) {
            ++m_at;
        }
    }

    // Moves on only when the word matches; substr shortens itself near the end, so a cut-off word
    // just fails to match. What follows is left to the caller: truex matches here and then fails
    // at atEnd.
    bool literal(std::string_view word) {
        if (m_text.substr(m_at, word.size()) == word) {
            m_at += word.size();
            return true;
        }
        return false;
    }

    // The last choice, so text that starts no other kind of value is rejected here. At most 64
    // characters are offered to the number reader, and m_at moves by the part it used.
    bool number(Json& out) {
        size_t used = 0;
        const std::optional<double> v = parseLeadingReal(m_text.substr(m_at, 64), &used);
        if (!v) {
            return false;
        }
        m_at += used;
        out.m_kind = Json::Kind::Number;
        out.m_number = *v;
        return true;
    }

    // Must be entered with m_at on the opening quote. Other bytes, including UTF-8 sequences, are
    // copied as they are; running out of text before the closing quote is a failure.
    bool string(std::string& out) {
        ++m_at;  // the opening quote
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '"') {
                return true;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size()) {
                return false;
            }
            const char e = m_text[m_at++];
            switch (e) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u': {
                    if (m_at + 4 > m_text.size()) {
                        return false;
                    }
                    const unsigned long code =
                        std::strtoul(std::string(m_text.substr(m_at, 4)).c_str(), nullptr, 16);
                    m_at += 4;
                    out += code < 0x80 ? static_cast<char>(code) : '?';
                    break;
                }
                default:
                    // Covers the escaped quote, backslash and slash, which stand for themselves.
                    out += e;
            }
        }
        return false;
    }

    bool array(Json& out, int depth) {
        out.m_kind = Json::Kind::Array;
        ++m_at;
        skipSpace();
        // The empty array is handled first, because value() below insists on finding an item.
        if (m_at < m_text.size() && m_text[m_at] == ']') {
            ++m_at;
            return true;
        }
        for (;;) {
            Json item;
            if (!value(item, depth + 1)) {
                return false;
            }
            out.m_items.push_back(std::move(item));
            skipSpace();
            if (m_at < m_text.size() && m_text[m_at] == ',') {
                ++m_at;
                continue;
            }
            if (m_at < m_text.size() && m_text[m_at] == ']') {
                ++m_at;
                return true;
            }
            return false;
        }
    }

    bool object(Json& out, int depth) {
        out.m_kind = Json::Kind::Object;
        ++m_at;
        skipSpace();
        if (m_at < m_text.size() && m_text[m_at] == '}') {
            ++m_at;
            return true;
        }
        for (;;) {
            skipSpace();
            std::string key;
            // The order of the tests matters: string() steps over one character unseen, so the
            // quote has to be confirmed first.
            if (m_at >= m_text.size() || m_text[m_at] != '"' || !string(key)) {
                return false;
            }
            skipSpace();
            if (m_at >= m_text.size() || m_text[m_at] != ':') {
                return false;
            }
            ++m_at;
            Json item;
            if (!value(item, depth + 1)) {
                return false;
            }
            // Repeated keys are all kept in reading order; the lookups below return the first.
            out.m_members.emplace_back(std::move(key), std::move(item));
            skipSpace();
            if (m_at < m_text.size() && m_text[m_at] == ',') {
                ++m_at;
                continue;
            }
            if (m_at < m_text.size() && m_text[m_at] == '}') {
                ++m_at;
                return true;
            }
            return false;
        }
    }

    std::string_view m_text;
    size_t m_at = 0;
};

std::optional<Json> Json::parse(std::string_view text) {
    JsonParser parser(text);
    Json out;
    // Only space may follow the value, so "1 2" is refused as a whole, as is empty text.
    if (!parser.value(out, 0) || !parser.atEnd()) {
        return std::nullopt;
    }
    return out;
}

const Json& Json::operator[](const std::string& key) const {
    // One shared null answers for missing keys and for values that are not objects, so chained
    // lookups such as j["a"]["b"] need no checks between steps.
    static const Json kNull;
    for (const auto& [name, value] : m_members) {
        if (name == key) {
            return value;
        }
    }
    return kNull;
}

// Searches the whole tree depth first, entering each member before trying the next. For {"a":
// {"x": 1}, "x": 2}, find("x") gives 1 while ["x"] gives 2. The pointer refers into this tree and
// lasts no longer than it.
const Json* Json::find(const std::string& key) const {
    for (const auto& [name, value] : m_members) {
        if (name == key) {
            return &value;
        }
        if (const Json* inside = value.find(key)) {
            return inside;
        }
    }
    for (const Json& item : m_items) {
        if (const Json* inside = item.find(key)) {
            return inside;
        }
    }
    return nullptr;
}

// Looks at direct members only, and tells a member whose value is null from one that is absent,
// which operator[] does not.
bool Json::has(const std::string& key) const {
    for (const auto& member : m_members) {
        if (member.first == key) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
