/*
 * Tests the property list writer and parser, mostly as a pair: a value is serialized, parsed and
 * compared with the original. Separate tables feed the parser hand-written documents, valid ones
 * with their expected values and malformed ones that must be refused with no partial result. The
 * remaining tests cover a decimal comma locale, truncated files and very deep nesting. wrap()
 * supplies the XML declaration and plist element around a fragment, so a case need only show the
 * part that matters.
 */
#include "engine/io/Plist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "NumericLocale.h"

namespace engine {
namespace {

Value sampleDocument() {
    ValueMap inner;
    inner["replaceIdx"] = Value("2");
    inner["nothing"] = Value(ValueMap{});
    ValueMap root;
    root["balance"] = Value("123.500000");
    root["markup"] = Value("a < b && c > d \"quoted\" 'single'");
    root["spaces"] = Value("  ");
    root["empty"] = Value("");
    // XML readers turn a literal CR LF into a single LF, so the carriage return survives only if
    // the writer escapes it.
    root["lines"] = Value("one\ntwo\r\nthree\ttab");
    root["unicode"] = Value("Stufe \xc3\xbc \xe2\x82\xac");
    root["big"] = Value(std::numeric_limits<int64_t>::max());
    // The magnitude of the smallest int64_t is one more than the largest, so parsing the digits as
    // a positive number and then negating would overflow.
    root["small"] = Value(std::numeric_limits<int64_t>::min());
    root["real"] = Value(0.1);
    root["huge"] = Value(-1e300);
    root["yes"] = Value(true);
    root["no"] = Value(false);
    root["list"] = Value(ValueVector{Value("x"), Value(3), Value(ValueVector{}), Value(inner)});
    root["SymbolInfo"] = Value(ValueMap{{"item3", Value(inner)}});
    return Value(root);
}

TEST(Plist, EveryKindSurvivesAWriteAndARead) {
    Value original = sampleDocument();
    PlistDocument doc = parsePlist(serializePlist(original));
    ASSERT_EQ(doc.status, PlistStatus::Ok) << doc.error;
    EXPECT_EQ(doc.root, original);
}

TEST(Plist, WritesTheStandardHeaderAndLayout) {
    ValueMap m;
    // "level" is inserted first but "flag" is expected first, so the output does not follow
    // insertion order. Children of the top dict are indented by one tab, while the dict itself is
    // not.
    m["level"] = Value("1");
    m["flag"] = Value(true);
    EXPECT_EQ(serializePlist(Value(m)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n"
              "<dict>\n"
              "\t<key>flag</key>\n"
              "\t<true/>\n"
              "\t<key>level</key>\n"
              "\t<string>1</string>\n"
              "</dict>\n"
              "</plist>\n");
}

TEST(Plist, NonFiniteRealsAndNullsAndControlCharactersStayReadable) {
    ValueMap m;
    m["nan"] = Value(std::nan(""));
    m["inf"] = Value(-std::numeric_limits<double>::infinity());
    m["null"] = Value();
    // The literal is split because "\x1fb" would be read as one hex escape. Its four characters
    // are a, two control characters and b; XML 1.0 cannot carry those two, so they are lost and
    // "ab" comes back.
    m["ctrl"] =
        Value(std::string("a\x01\x1f"
                          "b",
                          4));
    PlistDocument doc = parsePlist(serializePlist(Value(m)));
    ASSERT_EQ(doc.status, PlistStatus::Ok) << doc.error;
    const ValueMap& back = doc.root.asMap();
    // NaN never equals itself, so it needs isnan rather than a comparison.
    EXPECT_TRUE(std::isnan(valueFor(back, "nan").asDouble()));
    EXPECT_EQ(valueFor(back, "inf").asDouble(), -std::numeric_limits<double>::infinity());
    // A null does not survive the round trip: it comes back as an empty string.
    EXPECT_EQ(valueFor(back, "null"), Value(""));
    EXPECT_EQ(valueFor(back, "ctrl"), Value("ab"));
}

std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>";
}

TEST(Plist, ReadsForeignButValidForms) {
    struct Case {
        std::string body;
        Value expected;
    };
    // Integers may have surrounding spaces or a plus sign, and a comment inside a string joins the
    // text on both sides. Dates and data stay as their raw text, so "AAEC" is not decoded. For a
    // repeated key the last value wins, giving "2". The reference &#x41; is character 65, "A".
    const Case cases[] = {
        {"<dict/>", Value(ValueMap{})},
        {"<array/>", Value(ValueVector{})},
        {"<integer> -42 </integer>", Value(int64_t{-42})},
        {"<integer>+7</integer>", Value(int64_t{7})},
        {"<real>2.5e3</real>", Value(2500.0)},
        {"<real>12</real>", Value(12.0)},
        {"<string><![CDATA[<raw>]]></string>", Value("<raw>")},
        {"<string>a&amp;b&#x41;</string>", Value("a&bA")},
        {"<string>a<!-- note -->b</string>", Value("ab")},
        {"<date>2026-12-23T08:00:00Z</date>", Value("2026-12-23T08:00:00Z")},
        {"<data>AAEC</data>", Value("AAEC")},
        {"<dict><key>k</key><string>1</string><key>k</key><string>2</string></dict>",
         Value(ValueMap{{"k", Value("2")}})},
        {"<dict>\n  <key>a</key>\n  <false/>\n</dict>", Value(ValueMap{{"a", Value(false)}})},
    };
    for (const Case& c : cases) {
        PlistDocument doc = parsePlist(wrap(c.body));
        ASSERT_EQ(doc.status, PlistStatus::Ok) << c.body << ": " << doc.error;
        EXPECT_EQ(doc.root, c.expected) << c.body;
    }
}

// Under a locale whose decimal point is ',' (as a hosting app may set) a <real> still reads
// whole, and what is written reads back as the same values.
TEST(Plist, RealsReadAndWriteTheSameUnderADecimalCommaLocale) {
    QUORREL_UNDER_COMMA_DECIMAL_LOCALE(locale);
    PlistDocument doc =
        parsePlist(wrap("<dict><key>r</key><real>12345.5</real><key>e</key><real>-2.5e-3</real>"
                        "<key>s</key><string>12345.5</string></dict>"));
    ASSERT_EQ(doc.status, PlistStatus::Ok) << doc.error;
    const ValueMap& root = doc.root.asMap();
    // A conversion that follows the locale would stop at the point and give 12345. The value kept
    // as text goes through asDouble, which must ignore the locale as well.
    EXPECT_EQ(valueFor(root, "r").asDouble(), 12345.5);
    EXPECT_EQ(valueFor(root, "e").asDouble(), -0.0025);
    EXPECT_EQ(valueFor(root, "s").asDouble(), 12345.5) << "a number kept as text";
    const std::string written = serializePlist(doc.root);
    EXPECT_NE(written.find("<real>12345.5</real>"), std::string::npos) << written;
    EXPECT_EQ(parsePlist(written).root, doc.root);
}

TEST(Plist, RefusesMalformedDocumentsWhole) {
    // The cases cover missing or extra roots, keys without values and values without keys, stray
    // text, unknown elements and bad scalars. Twenty nines exceed the int64_t maximum of about
    // 9.2e18 and are refused rather than clamped. Control character 1 is refused both as a raw
    // byte and as a reference, although the writer merely drops it.
    const std::string cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key>",
        "<?xml version=\"1.0\"?><dict><key>a</key><string>1</string></dict>",
        wrap(""),
        wrap("<dict/><dict/>"),
        wrap("<dict><key>a</key></dict>"),
        wrap("<dict><string>1</string></dict>"),
        wrap("<dict>stray<key>a</key><string>1</string></dict>"),
        wrap("<dict><key>a</key><blob>1</blob></dict>"),
        wrap("<integer>12abc</integer>"),
        wrap("<integer></integer>"),
        wrap("<integer>99999999999999999999</integer>"),
        wrap("<real>1.5x</real>"),
        wrap("<true>yes</true>"),
        wrap("<string><b>bold</b></string>"),
        wrap("<array>loose<string/></array>"),
        wrap(std::string("<string>a\x01b</string>")),
        wrap("<dict><key>a&#1;</key><string/></dict>"),
    };
    for (const std::string& text : cases) {
        PlistDocument doc = parsePlist(text);
        EXPECT_EQ(doc.status, PlistStatus::Malformed) << text;
        // A null root means that no half-read values can reach the caller.
        EXPECT_TRUE(doc.root.isNull()) << text;
        EXPECT_FALSE(doc.error.empty()) << text;
    }
}

TEST(Plist, EveryTruncationOfAFileIsMalformed) {
    std::string full = serializePlist(sampleDocument());
    // The end is just past the closing tag. The newline after it is left out, because a document
    // lacking only that newline is complete and would parse.
    size_t end = full.rfind("</plist>") + std::string("</plist>").size();
    for (size_t n = 0; n < end; ++n) {
        ASSERT_EQ(parsePlist(full.substr(0, n)).status, PlistStatus::Malformed) << "length " << n;
    }
}

TEST(Plist, NestingIsCappedWithoutExhaustingTheStack) {
    // Builds depth opening tags followed by as many closing ones, so every result is well-formed
    // and only the depth can cause a refusal.
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) {
            s += "<array>";
        }
        for (int i = 0; i < depth; ++i) {
            s += "</array>";
        }
        return wrap(s);
    };
    // The limit itself is allowed and one more is not. At 200000 levels the parser must still
    // return an error, where unbounded recursion could overflow the stack and end the whole test
    // run.
    EXPECT_EQ(parsePlist(nested(kMaxPlistDepth)).status, PlistStatus::Ok);
    EXPECT_EQ(parsePlist(nested(kMaxPlistDepth + 1)).status, PlistStatus::Malformed);
    EXPECT_EQ(parsePlist(nested(200000)).status, PlistStatus::Malformed);
}

}  // namespace
}  // namespace engine
