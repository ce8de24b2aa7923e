/*
 * Turns property list XML into a Value tree and back. readPlistFile loads a regular file within
 * the size limit and hands its bytes to parsePlist, which lets pugixml build the XML tree and then
 * walks it: parseElement picks a reader by element name, and parseDict and parseArray call back
 * into it for nested values. A ParseError thrown at any depth ends the walk, and parsePlist turns
 * it into a Malformed result. serializePlist goes the other way, with writeValue recursing through
 * the tree and appending to one string.
 */
#include "engine/io/Plist.h"

#include "engine/base/NumberText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace engine {
namespace {

// Thrown by the parse helpers and caught only in parsePlist, so a new caller of those helpers
// needs its own handler. The reason becomes PlistDocument::error.
struct ParseError {
    std::string reason;
};

// Joins the text and CDATA pieces of a leaf element in document order, so "a" followed by a CDATA
// "b" gives "ab". Whitespace is kept because it matters in strings and keys; the number readers
// trim it themselves.
std::string elementText(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        } else if (child.type() == pugi::node_element) {
            throw ParseError{std::string("element <") + child.name() + "> inside <" + node.name() +
                             ">"};
        }
    }
    // XML 1.0 cannot carry these (raw or as character references); a file holding them is
    // damaged, and reading them would give keys the writer could not write back.
    for (char ch : text) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
        // and be taken for control characters.
        if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') {
            throw ParseError{std::string("control character inside <") + node.name() + ">"};
        }
    }
    return text;
}

// The result is a view into s, so the text behind s must outlive it. Text of whitespace alone
// gives an empty view.
std::string_view trimmed(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) {
        return {};
    }
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

Value parseIntegerText(const std::string& raw) {
    std::string_view t = trimmed(raw);
    std::string_view digits = t;
    // std::from_chars takes a leading '-' but not a '+', so the plus sign is removed first: "+7"
    // is read as 7.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    int64_t v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // All three checks are needed. "12.5" converts to 12 without an error but stops at the dot, so
    // end is short of the end of the text; "9223372036854775808" is one past the int64_t range and
    // sets ec.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        throw ParseError{"bad <integer> \"" + std::string(t.substr(0, 40)) + "\""};
    }
    return Value(v);
}

Value parseRealText(const std::string& raw) {
    std::string t(trimmed(raw));
    if (t.empty()) {
        throw ParseError{"empty <real>"};
    }
    size_t used = 0;
    const std::optional<double> v = parseLeadingReal(t, &used);
    // The number must cover the whole trimmed text; anything left over after it makes the element
    // bad.
    if (!v || used != t.size()) {
        throw ParseError{"bad <real> \"" + t.substr(0, 40) + "\""};
    }
    return Value(*v);
}

// Declared ahead because parseDict and parseArray call it for their children and it calls them.
Value parseElement(const pugi::xml_node& node, int depth);

Value parseDict(const pugi::xml_node& node, int depth) {
    ValueMap map;
    pugi::xml_node child = node.first_child();
    // Moves from n to the first element at or after it, or to a null node at the end. Whitespace
    // has to be passed over here because parse_ws_pcdata_single keeps it when it is the only
    // content, as in a <dict> holding just a space.
    auto nextElement = [](pugi::xml_node n) {
        while (n && n.type() != pugi::node_element) {
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
                if (!trimmed(n.value()).empty()) {
                    throw ParseError{"text inside <dict>"};
                }
            }
            n = n.next_sibling();
        }
        return n;
    };
    // Each round uses up a key and its value. For <key>a</key><integer>1</integer>, child starts
    // at the key, value is the integer element, and child is then set to value so that the loop
    // step goes on to the next key.
    for (child = nextElement(child); child; child = nextElement(child.next_sibling())) {
        if (std::strcmp(child.name(), "key") != 0) {
            throw ParseError{std::string("<") + child.name() + "> where <key> was expected"};
        }
        std::string key = elementText(child);
        pugi::xml_node value = nextElement(child.next_sibling());
        if (!value) {
            throw ParseError{"key \"" + key.substr(0, 40) + "\" has no value"};
        }
        // A repeated key overwrites the earlier entry, so the last one in the file wins. The child
        // sits one level deeper, which is what the limit in parseElement counts.
        map[key] = parseElement(value, depth + 1);
        child = value;
    }
    return Value(std::move(map));
}

Value parseArray(const pugi::xml_node& node, int depth) {
    ValueVector items;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            items.push_back(parseElement(child, depth + 1));
        } else if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) &&
                   !trimmed(child.value()).empty()) {
            throw ParseError{"text inside <array>"};
        }
    }
    return Value(std::move(items));
}

Value parseElement(const pugi::xml_node& node, int depth) {
    // The root value has depth 1, so 64 levels are accepted and the 65th is refused. This bounds
    // the recursion through parseDict and parseArray, and with it the stack a hostile or damaged
    // file can use.
    if (depth > kMaxPlistDepth) {
        throw ParseError{"nesting deeper than " + std::to_string(kMaxPlistDepth)};
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        return parseDict(node, depth);
    }
    if (std::strcmp(name, "array") == 0) {
        return parseArray(node, depth);
    }
    // Dates and data become plain strings with no mark of their origin, so writeValue puts them
    // back as <string>. Data stays in its encoded text form.
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
        std::strcmp(name, "data") == 0) {
        return Value(elementText(node));
    }
    if (std::strcmp(name, "integer") == 0) {
        return parseIntegerText(elementText(node));
    }
    if (std::strcmp(name, "real") == 0) {
        return parseRealText(elementText(node));
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        // elementText also refuses child elements here, while whitespace, as in <true> </true>, is
        // let through.
        if (!trimmed(elementText(node)).empty()) {
            throw ParseError{std::string("text inside <") + name + "/>"};
        }
        // Only "true" and "false" reach this line, so the first letter decides.
        return Value(name[0] == 't');
    }
    throw ParseError{std::string("unknown element <") + name + ">"};
}

// XML 1.0 allows tab, newline, carriage return and everything from U+0020 up. The writer drops
// the other control characters so that every reader accepts the file.
void appendEscaped(std::string& out, std::string_view text) {
    // Works byte by byte: the bytes of a multi-byte UTF-8 character are all 0x80 or above and pass
    // through unchanged. "a<b" becomes "a&lt;b".
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            // XML does not allow the sequence "]]>" in plain text, so '>' is escaped as well.
            case '>':
                out += "&gt;";
                break;
            case '\r':
                out += "&#13;";  // a raw carriage return would be read back as a newline
                break;
            default:
                if (c >= 0x20 || ch == '\t' || ch == '\n') {
                    out += ch;
                }
        }
    }
}

std::string realText(double d) {
    // NaN and the infinities return early because the decimal point step below would spoil them:
    // "inf" has neither '.' nor 'e' and would become "inf.0".
    if (std::isnan(d)) {
        return "nan";
    }
    if (std::isinf(d)) {
        return d > 0 ? "inf" : "-inf";
    }
    char buf[64];
    // Without a precision, std::to_chars gives the shortest text that reads back as the same
    // double, and it ignores the locale, so the separator is always a dot. 3.0 comes out as "3"
    // and gets ".0" below; 1e30 comes out as "1e+30" and is left alone.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    std::string s(buf, ec == std::errc() ? end : buf);
    // Keep a decimal point so the text reads as a real for every reader.
    if (s.find_first_of(".e") == std::string::npos) {
        s += ".0";
    }
    return s;
}

// Writes its own leading tabs and final newline, so callers must be at the start of a line. A
// container therefore indents only its closing tag and, in a map, its keys; a value stands at the
// same indent as its key.
void writeValue(std::string& out, const Value& v, int indent) {
    out.append(static_cast<size_t>(indent), '\t');
    switch (v.type()) {
        case Value::Type::Null:
            // An empty string stands in for null, so a null does not survive a round trip: it
            // reads back as a string.
            out += "<string></string>\n";
            break;
        case Value::Type::Boolean:
            out += v.asBool() ? "<true/>\n" : "<false/>\n";
            break;
        case Value::Type::Integer:
            out += "<integer>" + std::to_string(v.asInt64()) + "</integer>\n";
            break;
        case Value::Type::Real:
            out += "<real>" + realText(v.asDouble()) + "</real>\n";
            break;
        case Value::Type::String:
            out += "<string>";
            appendEscaped(out, v.asString());
            out += "</string>\n";
            break;
        case Value::Type::Vector:
            if (v.asVector().empty()) {
                out += "<array/>\n";
                break;
            }
            out += "<array>\n";
            for (const Value& item : v.asVector()) {
                writeValue(out, item, indent + 1);
            }
            out.append(static_cast<size_t>(indent), '\t');
            out += "</array>\n";
            break;
        case Value::Type::Map:
            if (v.asMap().empty()) {
                out += "<dict/>\n";
                break;
            }
            out += "<dict>\n";
            for (const auto& [key, item] : v.asMap()) {
                out.append(static_cast<size_t>(indent + 1), '\t');
                out += "<key>";
                appendEscaped(out, key);
                out += "</key>\n";
                writeValue(out, item, indent + 1);
            }
            out.append(static_cast<size_t>(indent), '\t');
            out += "</dict>\n";
            break;
    }
}

}  // namespace

PlistDocument parsePlist(std::string_view xml) {
    PlistDocument doc;
    pugi::xml_document tree;
    // Whitespace-only strings (" ") are values too, so single whitespace text is kept.
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // load_buffer works on its own copy, so xml need not end in a zero byte and is not changed.
    // Broken XML is reported here; well-formed XML that breaks the plist rules is reported further
    // down.
    pugi::xml_parse_result parsed = tree.load_buffer(xml.data(), xml.size(), options);
    if (!parsed) {
        doc.status = PlistStatus::Malformed;
        doc.error =
            std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return doc;
    }
    pugi::xml_node top = tree.document_element();
    pugi::xml_node body;
    if (top && std::strcmp(top.name(), "plist") == 0) {
        int elements = 0;
        for (pugi::xml_node child = top.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) {
                body = child;
                ++elements;
            }
        }
        // body holds the last element found, which is the right one only when the count is 1. An
        // empty <plist> is refused too.
        if (elements != 1) {
            doc.status = PlistStatus::Malformed;
            doc.error = "<plist> must hold exactly one value";
            return doc;
        }
    } else {
        doc.status = PlistStatus::Malformed;
        doc.error = top ? std::string("root element <") + top.name() + "> is not <plist>"
                        : std::string("no root element");
        return doc;
    }
    try {
        doc.root = parseElement(body, 1);
        doc.status = PlistStatus::Ok;
    } catch (const ParseError& e) {
        doc.status = PlistStatus::Malformed;
        doc.error = e.reason;
        // Keeps the rule that root is null unless the status is Ok.
        doc.root = Value();
    }
    return doc;
}

PlistDocument readPlistFile(const std::string& path) {
    PlistDocument doc;
    // Fills doc and returns a copy of it, so each failure below is a single return statement.
    auto refuse = [&doc](PlistStatus status, std::string reason) {
        doc.status = status;
        doc.error = std::move(reason);
        return doc;
    };
    if (path.empty()) {
        return refuse(PlistStatus::NotFound, "no file name");
    }
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe, and
    // O_NOCTTY keeps a terminal from becoming the controlling one. Both kinds are then turned away
    // by the S_ISREG check.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // Only ENOENT says there is no file; every other failure (a folder that cannot be
        // searched, no descriptors left, a link loop) leaves the question open.
        const int err = errno;
        return refuse(err == ENOENT ? PlistStatus::NotFound : PlistStatus::Unreadable,
                      err == ENOENT ? "no such file" : std::strerror(err));
    }
    // Closes the descriptor on every return below. The error text is built before this destructor
    // runs, so close cannot disturb the errno it comes from.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return refuse(PlistStatus::Unreadable, std::strerror(errno));
    }
    if (!S_ISREG(st.st_mode)) {
        return refuse(PlistStatus::Unreadable, "not a regular file");
    }
    // Checked before the reserve below, so an oversized file costs no memory. Exactly 16777216
    // bytes still pass.
    if (static_cast<unsigned long long>(st.st_size) > kMaxPlistFileBytes) {
        // Not a file this game writes: its bytes are the problem, not the moment.
        return refuse(PlistStatus::Malformed,
                      "larger than " + std::to_string(kMaxPlistFileBytes) + " bytes");
    }
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return refuse(PlistStatus::Unreadable, std::strerror(errno));
        }
        if (n == 0) {
            break;
        }
        bytes.append(buf, static_cast<size_t>(n));
        // The size from fstat is only a snapshot. A file that grows while it is read is stopped
        // here, at most one buffer past the limit.
        if (bytes.size() > kMaxPlistFileBytes) {
            return refuse(PlistStatus::Malformed,
                          "larger than " + std::to_string(kMaxPlistFileBytes) + " bytes");
        }
    }
    return parsePlist(bytes);
}

std::string serializePlist(const Value& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    // The root value starts at indent 0, level with the <plist> tag.
    writeValue(out, root, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace engine
