#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <string>

#include "engine/base/Value.h"

namespace {

using engine::parseDecimalInteger;
using engine::parseDecimalReal;

TEST(NumberText, AWholeTextIsANumberOrNothing) {
    struct Case {
        const char* text;
        std::optional<int64_t> integer;
        std::optional<double> real;
    };
    const Case cases[] = {
        {"0", 0, 0.0},
        {"777", 777, 777.0},
        {"-42", -42, -42.0},
        {"123.500000", std::nullopt, 123.5},  // "%f"
        {"-0.250000", std::nullopt, -0.25},
        {"5.", std::nullopt, 5.0},
        {"9223372036854775807", INT64_MAX, 9223372036854775807.0},
        {"9223372036854775808", std::nullopt, 9223372036854775808.0},  // beyond 64 bits
        // Read from their leading part these were 1, 777, 1.1e12: here they are not numbers.
        {"1e12", std::nullopt, std::nullopt},
        {"777abc", std::nullopt, std::nullopt},
        {"0x1p40", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt},
        {"+5", std::nullopt, std::nullopt},
        {".5", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseDecimalInteger(c.text), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(parseDecimalReal(c.text), c.real) << '"' << c.text << '"';
    }
    // A "%f" text of a huge real is still one real; one beyond the double range is not.
    EXPECT_EQ(parseDecimalReal(std::string(309, '9')), std::nullopt);
    EXPECT_EQ(parseDecimalReal("1" + std::string(300, '0') + ".000000"), 1e300);
}

TEST(NumberText, RealsTurnIntoTextThatReadsBackExactly) {
    const double values[] = {0.0,  0.1,   123.5,  -2.75,  16777217.0, 2500000000001.0, 1e62,
                             1e63, 1e300, -1e300, 5e-324, DBL_MAX,    1.0 / 3.0,       100000.0};
    for (double v : values) {
        const std::string text = engine::formatRealShortest(v);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
        EXPECT_EQ(engine::Value(v).asString(), text);
        EXPECT_EQ(engine::Value(engine::Value(v).asString()).asDouble(), v) << text;
    }
    EXPECT_EQ(engine::formatRealShortest(123.5), "123.5");
    EXPECT_EQ(engine::formatRealShortest(1e300), "1e+300");
}

}  // namespace
