/*
 * Checks a JSON reader that gives back either one complete value or nothing. Parsed values keep
 * their source text and the order of their members, and looking up something absent gives a null
 * value instead of failing. A separate search walks nested objects and arrays in text order.
 */
#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using engine::Json;

TEST(Json, ReadsOneValueOrNothing) {
    struct Case {
        const char* text;
        bool read;
    };
    // White space around the value is accepted, but anything else after it rejects the whole text,
    // as in "{} {}" and "1x".
    const Case cases[] = {
        {"{}", true},
        {" [1, 2.5, -3e2] \n", true},
        {"{\"a\": {\"b\": [true, false, null]}, \"c\": \"x\"}", true},
        {"", false},
        {"{\"a\": 1,}", false},
        {"[1 2]", false},
        {"{\"a\" 1}", false},
        {"{a: 1}", false},
        {"\"open", false},
        {"{} {}", false},
        {"tru", false},
        {"1x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Json::parse(c.text).has_value(), c.read) << c.text;
    }
}

TEST(Json, NestsAtMostSixtyFourDeep) {
    const auto nested = [](int depth) {
        return std::string(static_cast<size_t>(depth), '[') +
               std::string(static_cast<size_t>(depth), ']');
    };
    // The outermost array counts as depth 0, so 65 brackets reach depth 64 and pass, while 66 go
    // one too deep.
    EXPECT_TRUE(Json::parse(nested(65)).has_value());
    EXPECT_FALSE(Json::parse(nested(66)).has_value());
    EXPECT_FALSE(Json::parse(nested(100000)).has_value()) << "no stack overflow";
}

TEST(Json, KeepsEachValuesTextOrderAndKinds) {
    const std::optional<Json> j = Json::parse(
        "{\"screen\": \"BaseStage\", \"n\": 12.50, \"on\": true, \"list\": [1, {\"x\": 2}], "
        "\"s\": \"a\\\"b\\u0041\\n\"}");
    // The optional is dereferenced from here on, so a failed parse has to end the test.
    ASSERT_TRUE(j);
    ASSERT_EQ(j->members().size(), 5u);
    EXPECT_EQ(j->members()[0].first, "screen");
    EXPECT_EQ(j->members()[4].first, "s");
    EXPECT_EQ((*j)["screen"].string(), "BaseStage");
    EXPECT_EQ((*j)["screen"].text(), "\"BaseStage\"");
    EXPECT_EQ((*j)["n"].number(), 12.5);
    EXPECT_EQ((*j)["n"].text(), "12.50") << "the text as written";
    EXPECT_TRUE((*j)["on"].boolean());
    EXPECT_EQ((*j)["list"].text(), "[1, {\"x\": 2}]");
    EXPECT_EQ((*j)["list"].items()[1]["x"].number(), 2.0);
    EXPECT_EQ((*j)["s"].string(), "a\"bA\n");
    EXPECT_EQ((*j)["missing"].kind(), Json::Kind::Null);
    EXPECT_FALSE(j->has("missing"));
    EXPECT_EQ((*j)["n"]["x"].kind(), Json::Kind::Null) << "a member of a number is null";
}

// The search goes down into a member's value before it moves on to the next member. Of the three x
// members, the one in spin is met first (1), then the one in buttons (2), then the outer one (3).
TEST(Json, FindTakesTheFirstMemberInTheOrderOfTheText) {
    const std::optional<Json> j = Json::parse(
        "{\"buttons\": {\"spin\": {\"x\": 1}, \"x\": 2}, \"x\": 3, \"pop\": [{\"y\": 4}]}");
    ASSERT_TRUE(j);
    ASSERT_NE(j->find("x"), nullptr);
    EXPECT_EQ(j->find("x")->text(), "1") << "a member inside comes before a later one";
    EXPECT_EQ(j->find("spin")->text(), "{\"x\": 1}");
    EXPECT_EQ(j->find("y")->text(), "4") << "members inside arrays are found too";
    EXPECT_EQ(j->find("none"), nullptr);
    EXPECT_EQ((*j)["x"].text(), "3") << "operator[] reads this object's own members";
}

}  // namespace
