#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Clock texts of timers and the number format of currency amounts.
class StringUtils {
public:
    // Number format of gold and diamond amounts: whole numbers with the locale's thousands separator.
    static constexpr const char* Currency = "#,##0";

    // Each takes seconds, rounds to the millisecond and writes the components within their unit.
    // Negative or non-finite times read as zero: a clock never shows a negative remainder.
    static std::string ConvertSecondTo_D_H_M_S(float seconds);
    static std::string ConvertSecondTo_H_M_S(int seconds);
    static std::string ConvertSecondTo_M_S(int seconds);
    static std::string ConvertSecondTo_M_S_MS(float seconds);
    static std::string ConvertSecondTo_M_Single(float seconds);
    static std::string ConvertSecondTo_S(float seconds);

    // 15 lower-case hexadecimal digits of a fresh random 128-bit identifier.
    static std::string GenerateUniqueId();

    // `amount` in the Currency format with the user's locale.
    static std::string FormatCurrency(int64_t amount);
    // `amount` grouped by POSIX `grouping` sizes (last size repeats) with `separator` between groups.
    static std::string FormatGrouped(int64_t amount, std::string_view separator, std::string_view grouping);

    static bool IsValidUtf8(std::string_view text);
    // `text` with every invalid UTF-8 sequence replaced by U+FFFD.
    static std::string ToValidUtf8(std::string_view text);
};
