/*
 * Checks the conversions between numbers and text in both directions. Strict readers take a text
 * only as a whole, a lenient one reads the leading part and reports how far it got, and the
 * writers are compared with snprintf or read back through strtod. The last test gathers one list
 * of results in the starting locale and another under a decimal comma, then compares them entry by
 * entry.
 */
#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "NumericLocale.h"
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
    // A long text is not refused for its length: 1 and 300 zeros is within range, while the 309
    // nines above round to about 1e309, past DBL_MAX at about 1.8e308.
    EXPECT_EQ(parseDecimalReal("1" + std::string(300, '0') + ".000000"), 1e300);
}

// The values include neighbours of awkward limits: 16777217 is 2^24 + 1, the first whole number a
// float cannot hold, and 5e-324 is the smallest positive double.
TEST(NumberText, RealsTurnIntoTextThatReadsBackExactly) {
    const double values[] = {0.0,  0.1,   123.5,  -2.75,  16777217.0, 2500000000001.0, 1e62,
                             1e63, 1e300, -1e300, 5e-324, DBL_MAX,    1.0 / 3.0,       100000.0};
    for (double v : values) {
        const std::string text = engine::formatRealShortest(v);
        // strtod serves as an independent reader, so a mistake shared by the engine's own writer
        // and reader would still show. The comparison is exact, without a tolerance.
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
        EXPECT_EQ(engine::Value(v).asString(), text);
        // The same round trip through Value: real to text, text back to real.
        EXPECT_EQ(engine::Value(engine::Value(v).asString()).asDouble(), v) << text;
    }
    EXPECT_EQ(engine::formatRealShortest(123.5), "123.5");
    EXPECT_EQ(engine::formatRealShortest(1e300), "1e+300");
}

// snprintf is the reference here, so the expected texts hold only while the process runs with a
// decimal point, as in the "C" locale.
TEST(NumberText, FixedAndGeneralFormsAreTheOnesPrintfWritesInTheCLocale) {
    const double values[] = {0.0,   -0.0,    0.4,      0.5,      2.5,   3.5,       12.6,
                             -2.75, 123.5,   12345.5,  999999.5, 1e-7,  1.0 / 3.0, 1e15 + 0.3,
                             1e22,  DBL_MAX, -DBL_MAX, 5e-324,   0.125, 100000.0,  2500000000001.0};
    for (double v : values) {
        for (int decimals : {0, 1, 2, 6, 8, 17}) {
            // The longest text is -DBL_MAX with 17 decimals: a sign, 309 digits, a point and 17
            // more digits, 328 characters in all.
            char c[512];
            std::snprintf(c, sizeof c, "%.*f", decimals, v);
            EXPECT_EQ(engine::formatFixed(v, decimals), c) << decimals << " decimals of " << c;
        }
        for (int digits : {1, 6, 10, 17}) {
            char c[64];
            std::snprintf(c, sizeof c, "%.*g", digits, v);
            EXPECT_EQ(engine::formatGeneral(v, digits), c) << digits << " digits of " << c;
        }
    }
    // 2.5 is exact in binary and so a true tie: it goes down to the even 2, where 3.5 would go up
    // to 4.
    EXPECT_EQ(engine::formatFixed(2.5, 0), "2") << "halves go to even";
    EXPECT_EQ(engine::formatFixed(std::nan(""), 2), "nan");
    EXPECT_EQ(engine::formatFixed(-INFINITY, 2), "-inf");
}

// Two readers share the table. parseRealText gives a value only if the whole text is a number,
// while parseLeadingReal stops at the first character that does not fit and reports the length it
// consumed.
TEST(NumberText, TextWithAnExponentIsOneRealOnlyWhenAllOfItIs) {
    struct Case {
        const char* text;
        std::optional<double> whole;    // parseRealText
        std::optional<double> leading;  // parseLeadingReal
        // Counts from the start of the text, skipped blanks included: " 4" uses 2. An exponent
        // mark without digits is not consumed, so "1e" uses 1.
        size_t used;
    };
    const Case cases[] = {
        {"12.5", 12.5, 12.5, 4},
        {"-3", -3.0, -3.0, 2},
        {"1e+300", 1e300, 1e300, 6},
        {"2.5e-07", 2.5e-7, 2.5e-7, 7},
        {".5", 0.5, 0.5, 2},
        {"5.", 5.0, 5.0, 2},
        {"1e400", std::nullopt, INFINITY, 5},  // beyond the doubles: strtod's HUGE_VAL
        {"12,5", std::nullopt, 12.0, 2},       // a decimal comma is not ours
        {"777abc", std::nullopt, 777.0, 3},
        {"1e", std::nullopt, 1.0, 1},
        {" 4", std::nullopt, 4.0, 2},
        {"+4", std::nullopt, 4.0, 2},
        {"-inf", std::nullopt, -INFINITY, 4},
        {"0x10", std::nullopt, 0.0, 1},  // hexadecimal is not read
        {"--1", std::nullopt, std::nullopt, 0},
        {"abc", std::nullopt, std::nullopt, 0},
        {"", std::nullopt, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::parseRealText(c.text), c.whole) << '"' << c.text << '"';
        // Starts at a value no row expects, so a reader that fails without setting the count to 0
        // is noticed.
        size_t used = 99;
        EXPECT_EQ(engine::parseLeadingReal(c.text, &used), c.leading) << '"' << c.text << '"';
        EXPECT_EQ(used, c.used) << '"' << c.text << '"';
    }
    // NaN differs from itself, so the table's equality check could not hold for it.
    const auto nan = engine::parseLeadingReal("nan");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

// What an app hosting the game may do: set a locale whose decimal point is ','. Under it the C
// library writes 12345.5 as "12345,5" and reads "12345.5" as 12345; every text and every
// reading here stays what it is in the "C" locale.
TEST(NumberText, ALocaleWithADecimalCommaChangesNoTextAndNoReading) {
    // Puts out 5 texts for each of 5 values and 4 readings for each of 5 texts, 45 entries in a
    // fixed order, so equal indexes in two runs stand for the same conversion.
    const auto everything = [] {
        std::vector<std::string> out;
        for (double v : {12345.5, 0.5, -2.75, 1e-7, 2500000000001.0}) {
            out.push_back(engine::formatFixed(v, 6));
            out.push_back(engine::formatFixed(v, 1));
            out.push_back(engine::formatGeneral(v, 10));
            out.push_back(engine::formatRealShortest(v));
            out.push_back(engine::Value(v).asString());
        }
        for (const char* text : {"12345.5", "12345.500000", "1e+300", "0.1", "-7.25"}) {
            // A failed reading becomes -1, which none of the texts stands for, so it shows up as a
            // differing entry instead of an access to an empty optional.
            for (double read :
                 {engine::parseDecimalReal(text).value_or(-1),
                  engine::parseRealText(text).value_or(-1),
                  engine::parseLeadingReal(text).value_or(-1), engine::Value(text).asDouble()}) {
                out.push_back(engine::formatRealShortest(read));
            }
        }
        return out;
    };
    // Has to run before the locale changes, as it is the baseline for the comparison below.
    const std::vector<std::string> inC = everything();
    EXPECT_EQ(engine::formatFixed(12345.5, 6), "12345.500000");
    QUORREL_UNDER_COMMA_DECIMAL_LOCALE(locale);
    char printed[32];
    std::snprintf(printed, sizeof printed, "%f", 12345.5);
    // Fatal on purpose: if the C library still wrote a point here, the checks below would pass
    // without proving anything.
    ASSERT_EQ(std::string(printed), "12345,500000") << "the C library follows the locale";
    ASSERT_EQ(std::strtod("12345.5", nullptr), 12345.0) << "and so does its reader";
    EXPECT_EQ(engine::formatFixed(12345.5, 6), "12345.500000");
    EXPECT_EQ(engine::parseDecimalReal("12345.5"), 12345.5);
    EXPECT_EQ(engine::Value("12345.5").asDouble(), 12345.5);
    const std::vector<std::string> inComma = everything();
    // The loop indexes both lists by one counter, so their sizes must match first.
    ASSERT_EQ(inComma.size(), inC.size());
    for (size_t i = 0; i < inC.size(); ++i) {
        EXPECT_EQ(inComma[i], inC[i]) << "entry " << i;
    }
}

}  // namespace
