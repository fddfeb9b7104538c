/*
 * Checks that readNumber accepts one plain decimal number and gives nullopt for the other texts
 * tried, while a number too large or too small for a double still gives a value.
 */
#include "script/number.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using serevane::script::readNumber;

TEST(ReadNumber, ReadsOneDecimalNumberWithBlanksAround) {
    const std::pair<const char*, double> cases[] = {
        {"2.5", 2.5}, {"007", 7},   {" 15 ", 15}, {"\t15\t", 15}, {"-3", -3},
        {"+4", 4},    {"1e1", 10},  {"1E+1", 10}, {"25e-1", 2.5}, {".5", 0.5},
        {"5.", 5},    {"-0", -0.0}, {"60", 60},   {"0.5", 0.5},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(readNumber(text), value) << "'" << text << "'";
}

TEST(ReadNumber, EverythingElseCannotBeRead) {
    // Space and tab may surround a number, as the test above shows, but a line end may not. A
    // comma is taken neither as a decimal mark nor as a grouping mark.
    const char* const cases[] = {
        "",  " ",  "\t", "abc", "1 2", "0x10", "1,5",  "1.000,5", "1,000", "inf",  "nan", "-",  "+",
        ".", "-.", "1e", "1e+", "e5",  "++1",  "1..2", "15\r\n",  "15\n",  "\n15", "1_0", "١٥",
    };
    for (const char* text : cases)
        EXPECT_EQ(readNumber(text), std::nullopt) << "'" << text << "'";
}

// Out of a double's range the number still lands on the right side of a bound.
TEST(ReadNumber, HugeAndTinyNumbersKeepTheirDirection) {
    EXPECT_EQ(readNumber("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(readNumber("-1e400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(readNumber("1e-400"), 0.0);
    EXPECT_EQ(readNumber("0.0001e-400"), 0.0);
    // The exponent overflows a signed 64-bit integer. Its sign, not the small 0.01 before it,
    // decides the direction.
    EXPECT_EQ(readNumber("0.01e99999999999999999999"), std::numeric_limits<double>::infinity());
}
