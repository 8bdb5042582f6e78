#pragma once
#include <string>

// The number and date words of the user's locale, taken once from the environment (LC_ALL, LC_*,
// LANG). Where the locale defines none, or its words are not UTF-8, the invariant English ones serve.
class UserLocale {
public:
    static const std::string& ThousandsSeparator();    // "," when the locale groups no digits
    static const std::string& Grouping();              // POSIX grouping sizes, "\3" when none
    static const std::string& DayName(int dayOfWeek);  // 0 = Sunday
    static const std::string& MonthName(int month);    // 1 = January
    static const std::string& InvariantDayName(int dayOfWeek);
    static const std::string& InvariantMonthName(int month);
};
