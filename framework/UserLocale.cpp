/*
 * Loads the locale named by the environment with newlocale, copies its words out and frees it,
 * leaving the process-wide locale as it was. The first getter that goes through Current runs
 * ReadWords; later calls return references into the same static object, so changing the
 * environment afterwards has no effect. The invariant getters read the English arrays directly,
 * and the same arrays fill Words by default.
 */
#include "framework/UserLocale.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <climits>

#include "framework/StringUtils.h"

namespace {

// Sunday comes first, as in DAY_1 to DAY_7, so one index fits both sets.
const std::array<std::string, 7> EnglishDays{"Sunday", "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
const std::array<std::string, 12> EnglishMonths{"January", "February", "March", "April", "May", "June",
                                                "July", "August", "September", "October", "November", "December"};

struct Words {
    std::string Separator = ",";
    std::string Grouping = "\3";
    std::array<std::string, 7> Days = EnglishDays;
    std::array<std::string, 12> Months = EnglishMonths;
};

// Copies the text at once, because it belongs to the locale object that ReadWords frees before it
// returns.
std::string Item(locale_t loc, nl_item item) {
    const char* text = nl_langinfo_l(item, loc);
    return text ? std::string(text) : std::string();
}

// Starts from the English defaults and replaces two groups independently: separator with grouping,
// and day names with month names.
Words ReadWords() {
    Words words;
    locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return words;  // an unknown locale in the environment

    std::string separator = Item(loc, THOUSEP);
    std::string grouping = Item(loc, GROUPING);
    // In POSIX grouping, a first size of CHAR_MAX or an empty string means that digits are not
    // grouped.
    bool groups = !grouping.empty() && grouping[0] > 0 && grouping[0] != CHAR_MAX;
    if (groups && !separator.empty() && StringUtils::IsValidUtf8(separator)) {
        words.Separator = separator;
        words.Grouping = grouping;
    }

    static constexpr nl_item DayItems[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
    static constexpr nl_item MonthItems[12] = {MON_1, MON_2, MON_3, MON_4, MON_5, MON_6,
                                               MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
    std::array<std::string, 7> days;
    std::array<std::string, 12> months;
    bool usable = true;
    // One empty or badly encoded name among the days or months keeps both lists English, so a date
    // never mixes two languages.
    for (int i = 0; i < 7; ++i) {
        days[i] = Item(loc, DayItems[i]);
        usable = usable && !days[i].empty() && StringUtils::IsValidUtf8(days[i]);
    }
    for (int i = 0; i < 12; ++i) {
        months[i] = Item(loc, MonthItems[i]);
        usable = usable && !months[i].empty() && StringUtils::IsValidUtf8(months[i]);
    }
    if (usable) {
        words.Days = days;
        words.Months = months;
    }
    freelocale(loc);
    return words;
}

// The remainder of a negative number is negative in C++, hence the second step: day -1 gives -1,
// then 6, Saturday. Month 0 arrives as -1 and becomes 11, December.
size_t Wrap(int value, int count) { return static_cast<size_t>(((value % count) + count) % count); }

const Words& Current() {
    static const Words words = ReadWords();
    return words;
}

}  // namespace

const std::string& UserLocale::ThousandsSeparator() { return Current().Separator; }
const std::string& UserLocale::Grouping() { return Current().Grouping; }
const std::string& UserLocale::DayName(int dayOfWeek) { return Current().Days[Wrap(dayOfWeek, 7)]; }
const std::string& UserLocale::MonthName(int month) { return Current().Months[Wrap(month - 1, 12)]; }
const std::string& UserLocale::InvariantDayName(int dayOfWeek) { return EnglishDays[Wrap(dayOfWeek, 7)]; }
const std::string& UserLocale::InvariantMonthName(int month) { return EnglishMonths[Wrap(month - 1, 12)]; }
