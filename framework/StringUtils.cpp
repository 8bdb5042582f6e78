/*
 * Formats times and amounts as text, makes random ids, and checks or repairs UTF-8. Every clock
 * text takes the same path: ToMilliseconds cleans and rounds the input, Split cuts it into units,
 * and the result is printed. FormatCurrency takes separator and group sizes from the user's locale
 * and leaves the work to FormatGrouped. Both UTF-8 methods walk the text with Utf8SequenceLength,
 * which alone decides what is valid.
 */
#include "framework/StringUtils.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <random>

#include "framework/UserLocale.h"

namespace {

// About 31 700 years in milliseconds: far beyond any timer, far below int64 overflow.
constexpr double MaxMilliseconds = 1.0e15;

// Rounding comes before the split, so a carry reaches the larger units: 59.9996 s becomes 60000 ms
// and reads as "01:00:000", not as 59 seconds and 1000 milliseconds. The cap is applied before the
// cast because converting a double beyond the int64 range is undefined.
int64_t ToMilliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    double ms = std::round(seconds * 1000.0);
    return static_cast<int64_t>(ms > MaxMilliseconds ? MaxMilliseconds : ms);
}

struct Span {
    int64_t Days;
    int Hours, Minutes, Seconds, Milliseconds;
};

// Each unit below the day is the remainder within the next larger one, and only Days grows without
// wrapping. 93,784 s splits into 1 day, 2 hours, 3 minutes and 4 seconds.
Span Split(int64_t ms) {
    return Span{ms / 86'400'000, static_cast<int>(ms / 3'600'000 % 24), static_cast<int>(ms / 60'000 % 60),
                static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

// The result has to stay below 64 characters, since n is the full length of the text even if the
// buffer cuts it. The pattern must match the argument types exactly, hence the casts to long long
// at the callers.
std::string Format(const char* pattern, auto... values) {
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, pattern, values...);
    return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

// Length of the valid UTF-8 sequence at text[i], or 0 when it is invalid.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t length;
    // The allowed range of the second byte. Some lead bytes narrow it below; later bytes always
    // use the full 80 to BF.
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;   // overlong
        if (c == 0xED) high = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;   // overlong
        if (c == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        // Stray continuation bytes (80 to BF), the overlong leads C0 and C1, and F5 upward cannot
        // start a sequence.
        return 0;
    }
    // Has to precede the reads below, which would otherwise run past the end of a cut-off
    // sequence.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

std::string StringUtils::ConvertSecondTo_D_H_M_S(float seconds) {
    Span t = Split(ToMilliseconds(seconds));
    return Format("%02lld:%02d:%02d:%02d", static_cast<long long>(t.Days), t.Hours, t.Minutes, t.Seconds);
}

std::string StringUtils::ConvertSecondTo_H_M_S(int seconds) {
    Span t = Split(ToMilliseconds(seconds));
    return Format("%02d:%02d:%02d", t.Hours, t.Minutes, t.Seconds);
}

// Whole hours are dropped, so 3725 s reads "02:05". Use the longer forms when a time can reach an
// hour.
std::string StringUtils::ConvertSecondTo_M_S(int seconds) {
    Span t = Split(ToMilliseconds(seconds));
    return Format("%02d:%02d", t.Minutes, t.Seconds);
}

std::string StringUtils::ConvertSecondTo_M_S_MS(float seconds) {
    Span t = Split(ToMilliseconds(seconds));
    return Format("%02d:%02d:%03d", t.Minutes, t.Seconds, t.Milliseconds);
}

std::string StringUtils::ConvertSecondTo_M_Single(float seconds) {
    return std::to_string(Split(ToMilliseconds(seconds)).Minutes);
}

std::string StringUtils::ConvertSecondTo_S(float seconds) {
    return Format("%02d", Split(ToMilliseconds(seconds)).Seconds);
}

std::string StringUtils::GenerateUniqueId() {
    // Its own generator: ids must not disturb (or depend on) the game's seeded random source.
    static std::mt19937_64 generator{std::random_device{}()};
    std::string hex = Format("%016llx%016llx", static_cast<unsigned long long>(generator()),
                             static_cast<unsigned long long>(generator()));
    // Keeps 15 of the 32 digits, so an id carries 60 random bits.
    return hex.substr(0, 15);
}

std::string StringUtils::FormatCurrency(int64_t amount) {
    return FormatGrouped(amount, UserLocale::ThousandsSeparator(), UserLocale::Grouping());
}

// Builds the text backwards, because groups are counted from the last digit, and reverses it at
// the end. With sizes 3 then 2 and a comma, 1234567 collects 765, 43 and 21 and ends as
// "12,34,567".
std::string StringUtils::FormatGrouped(int64_t amount, std::string_view separator, std::string_view grouping) {
    // Digits of the magnitude, without overflow for the most negative value.
    uint64_t magnitude = amount < 0 ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    std::string digits = std::to_string(magnitude);

    std::string reversed;
    size_t groupIndex = 0, inGroup = 0;
    int size = grouping.empty() ? 0 : static_cast<unsigned char>(grouping[0]);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A size of 0 or CHAR_MAX means no further grouping. The test runs before a digit is
        // added, so no separator can end up in front of the first digit.
        if (size > 0 && size != CHAR_MAX && inGroup == static_cast<size_t>(size)) {
            // Appended back to front so that the final reversal restores the byte order of a
            // separator of several bytes.
            reversed.append(separator.rbegin(), separator.rend());
            inGroup = 0;
            if (groupIndex + 1 < grouping.size() && grouping[groupIndex + 1] != 0)
                size = static_cast<unsigned char>(grouping[++groupIndex]);
        }
        reversed.push_back(digits[digits.size() - 1 - i]);
        ++inGroup;
    }
    if (amount < 0) reversed.push_back('-');
    return std::string(reversed.rbegin(), reversed.rend());
}

bool StringUtils::IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string StringUtils::ToValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t length = Utf8SequenceLength(text, i);
        // Skips a single byte and tries again from the next one, so a valid character right after
        // a broken lead byte survives. A sequence cut off after two bytes therefore yields two
        // replacement characters.
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}
