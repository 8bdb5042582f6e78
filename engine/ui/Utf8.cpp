/*
 * Decodes and encodes UTF-8 one code point at a time, and builds counting, cutting and cleaning on
 * that. Next is the one decoder: CountCodePoints, Truncate and Sanitize walk a position through
 * the text with it, and differ in what they do when it returns false. PopBack works on the bytes
 * alone, from the end.
 */
#include "engine/ui/Utf8.h"

namespace engine {

// `pos` must be below the text's size, because the lead byte is read unchecked. On false `cp` may
// hold a partial value and must not be used.
bool Utf8::Next(std::string_view s, size_t& pos, char32_t& cp) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    int extra;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        ++pos;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return false;
    }
    if (pos + extra >= s.size()) {  // truncated
        ++pos;
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // `min` is the smallest value that needs this length, so overlong forms fail: C1 81 gives
    // 0x41, below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += extra + 1;
    return true;
}

// 0xE9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
void Utf8::Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t Utf8::CountCodePoints(std::string_view s) {
    size_t n = 0;
    char32_t cp;
    for (size_t pos = 0; pos < s.size();)
        if (Next(s, pos, cp)) ++n;
    return n;
}

std::string Utf8::Truncate(std::string_view s, size_t max) {
    size_t pos = 0, n = 0;
    char32_t cp;
    while (pos < s.size() && n < max) {
        size_t before = pos;
        // A malformed byte ends the result just before it, even when fewer than `max` code points
        // were taken.
        if (!Next(s, pos, cp)) return std::string(s.substr(0, before));
        ++n;
    }
    return std::string(s.substr(0, pos));
}

void Utf8::PopBack(std::string& s) {
    if (s.empty()) return;
    size_t i = s.size() - 1;
    // Back over continuation bytes to the lead byte (at most three of them).
    while (i > 0 && s.size() - i < 4 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    // For "a" followed by E2 82 AC, `i` has moved from 3 to 1, so three bytes go.
    s.erase(i);
}

bool Utf8::IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

std::string Utf8::Sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    char32_t cp;
    for (size_t pos = 0; pos < s.size();)
        if (Next(s, pos, cp) && !IsControl(cp)) Append(out, cp);
    return out;
}

}  // namespace engine
