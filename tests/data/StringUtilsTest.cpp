/*
 * Checks how times, money, ids and text of doubtful encoding are turned into strings for display
 * or storage. The functions are called directly, with no fixture, and the inputs sit at the limits
 * of each rule: unit rollover, rounding, the smallest integers, non-finite numbers and broken
 * UTF-8.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "framework/StringUtils.h"

namespace {

// Larger units that a format does not show are dropped, not folded in: 3725 s is 1 h 2 min 5 s and
// reads 02:05, and 90000 s is 25 h and reads 01:00:00. Days are the top unit and do not wrap.
// Rounding comes before splitting, so 59.9996 carries into the minute.
TEST(StringUtilsTest, ClockTextsShowEachComponentWithinItsUnit) {
    EXPECT_EQ(StringUtils::ConvertSecondTo_M_S(75), "01:15");
    EXPECT_EQ(StringUtils::ConvertSecondTo_M_S(3725), "02:05");
    EXPECT_EQ(StringUtils::ConvertSecondTo_M_S(0), "00:00");
    EXPECT_EQ(StringUtils::ConvertSecondTo_H_M_S(1800), "00:30:00");
    EXPECT_EQ(StringUtils::ConvertSecondTo_H_M_S(90000), "01:00:00");
    EXPECT_EQ(StringUtils::ConvertSecondTo_H_M_S(86399), "23:59:59");
    EXPECT_EQ(StringUtils::ConvertSecondTo_D_H_M_S(90061.f), "01:01:01:01");
    EXPECT_EQ(StringUtils::ConvertSecondTo_D_H_M_S(100.f * 86400), "100:00:00:00");
    EXPECT_EQ(StringUtils::ConvertSecondTo_M_S_MS(61.25f), "01:01:250");
    EXPECT_EQ(StringUtils::ConvertSecondTo_M_S_MS(59.9996f), "01:00:000");  // rounded to the millisecond
    EXPECT_EQ(StringUtils::ConvertSecondTo_M_Single(3725.f), "2");
    EXPECT_EQ(StringUtils::ConvertSecondTo_S(3725.f), "05");
}

TEST(StringUtilsTest, NegativeAndNonFiniteTimesShowZero) {
    EXPECT_EQ(StringUtils::ConvertSecondTo_M_S(-75), "00:00");
    // The smallest int has no positive counterpart in int, so it cannot be handled by just
    // changing the sign.
    EXPECT_EQ(StringUtils::ConvertSecondTo_H_M_S(std::numeric_limits<int>::min()), "00:00:00");
    EXPECT_EQ(StringUtils::ConvertSecondTo_M_S_MS(std::numeric_limits<float>::quiet_NaN()), "00:00:000");
    EXPECT_EQ(StringUtils::ConvertSecondTo_S(-std::numeric_limits<float>::infinity()), "00");
}

TEST(StringUtilsTest, CurrencyGroupsThousandsWithTheInvariantSeparatorInTheCLocale) {
    EXPECT_EQ(StringUtils::FormatCurrency(0), "0");
    EXPECT_EQ(StringUtils::FormatCurrency(999), "999");
    EXPECT_EQ(StringUtils::FormatCurrency(1000), "1,000");
    EXPECT_EQ(StringUtils::FormatCurrency(10000), "10,000");
    EXPECT_EQ(StringUtils::FormatCurrency(1234567), "1,234,567");
    EXPECT_EQ(StringUtils::FormatCurrency(-5000), "-5,000");
}

// Each byte of the last argument is a group size counted from the right, and the final one
// repeats. With sizes 3 and 2, 123456789 splits into 789, 56, 34 and 12. An empty list means no
// grouping.
TEST(StringUtilsTest, GroupingFollowsTheLocalesSizes) {
    EXPECT_EQ(StringUtils::FormatGrouped(1234567, ".", "\3"), "1.234.567");
    EXPECT_EQ(StringUtils::FormatGrouped(123456789, ",", "\3\2"), "12,34,56,789");
    // The separator is three bytes long and must go in whole. The expected text is split into
    // pieces because a hex escape would otherwise swallow the digits that follow it.
    EXPECT_EQ(StringUtils::FormatGrouped(1234567, "\xE2\x80\xAF", "\3\3"),
              "1\xE2\x80\xAF"
              "234\xE2\x80\xAF"
              "567");
    // The magnitude of this value does not fit in int64_t, so negating it before grouping would
    // overflow.
    EXPECT_EQ(StringUtils::FormatGrouped(std::numeric_limits<int64_t>::min(), ",", "\3"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(StringUtils::FormatGrouped(1234567, ",", ""), "1234567");
}

TEST(StringUtilsTest, UniqueIdsAreFifteenHexDigits) {
    std::set<std::string> ids;
    for (int i = 0; i < 100; ++i) {
        std::string id = StringUtils::GenerateUniqueId();
        ASSERT_EQ(id.size(), 15u);
        // The cast matters because isxdigit is undefined for negative char values.
        for (char c : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(c)) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 100u);
}

// Each undecodable byte in these cases becomes its own U+FFFD, written EF BF BD: the two bytes of
// a cut character give two marks, the three of a surrogate give three.
TEST(StringUtilsTest, InvalidUtf8IsReplacedValidTextKept) {
    struct Case {
        std::string In, Out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"中文 🎈", "中文 🎈"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"cut \xE4\xB8", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtils::ToValidUtf8(c.In), c.Out);
        // Text counts as valid exactly when conversion leaves it unchanged, so the two functions
        // must agree.
        EXPECT_EQ(StringUtils::IsValidUtf8(c.In), c.In == c.Out);
        EXPECT_TRUE(StringUtils::IsValidUtf8(c.Out));
    }
}

}  // namespace
