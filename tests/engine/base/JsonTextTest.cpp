/*
 * Feeds engine::quoteJson a table of raw texts and compares each result, surrounding quotes
 * included, with the exact JSON literal.
 */
#include "engine/base/JsonText.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonTextTest, QuotesAndEscapesWhatJsonRequires) {
    struct Case {
        // A view rather than a C string, so a row can state its own length.
        std::string_view text;
        const char* json;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"BaseStage", "\"BaseStage\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\dir", "\"C:\\\\dir\""},
        {"a\nb\tc", "\"a\\nb\\tc\""},
        {std::string_view("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},  // UTF-8 passes through
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::quoteJson(c.text), c.json) << c.json;
    }
}

}  // namespace
