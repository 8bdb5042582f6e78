/*
 * Checks byte strings for well-formed UTF-8 and converts arbitrary bytes to and from padded Base64
 * text. The functions keep no state and can be called in any order. Encoder and decoder must agree
 * on one alphabet, which the encoder reads from a table and the decoder works out from character
 * ranges. The decoder accepts only text the encoder could have written, so decoding and encoding
 * again gives the same text.
 */
#include "engine/prefs/PrefsEncoding.h"

#include <cstdint>

namespace engine::PrefsEncoding {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives -1 for '=' too, which is how padding in a wrong place gets refused.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsContinuation(unsigned char c, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return c >= lo && c <= hi;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Past the end this yields 0, which is no continuation byte, so a sequence cut short fails
        // without a length check.
        auto at = [&](size_t k) { return i + k < n ? static_cast<unsigned char>(bytes[i + k]) : 0; };
        size_t length;
        if (c < 0x80) {
            length = 1;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            if (!IsContinuation(at(1))) return false;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            // After E0 a lower second byte would be an overlong form; after ED a higher one would
            // encode a surrogate (ED A0 80 is U+D800).
            const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80;
            const unsigned char hi = c == 0xED ? 0x9F : 0xBF;
            if (!IsContinuation(at(1), lo, hi) || !IsContinuation(at(2))) return false;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            // The same for four bytes: F0 starts at U+10000, and F4 stops at U+10FFFF.
            const unsigned char lo = c == 0xF0 ? 0x90 : 0x80;
            const unsigned char hi = c == 0xF4 ? 0x8F : 0xBF;
            if (!IsContinuation(at(1), lo, hi) || !IsContinuation(at(2)) || !IsContinuation(at(3))) return false;
        } else {
            // Stray continuation bytes, C0 and C1 (overlong ASCII) and F5 upwards end here.
            return false;
        }
        i += length;
    }
    return true;
}

std::string ToBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Without the unsigned char casts, bytes from 0x80 could sign-extend and overwrite the
        // other bits.
        const uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                           static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += Alphabet[v >> 18 & 63];
        out += Alphabet[v >> 12 & 63];
        out += Alphabet[v >> 6 & 63];
        out += Alphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One byte left: "M" (0x4D) gives sextets 19 and 16, so "TQ==".
        uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += Alphabet[v >> 18 & 63];
        out += Alphabet[v >> 12 & 63];
        out += rest == 2 ? Alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

// Empty text decodes to an empty string, not nullopt.
std::optional<std::string> FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            // Padded places count as zero, so v still holds 24 bits: "TQ==" gives 0x4D0000, while
            // "TR==" gives 0x4D1000 and is refused below.
            const int s = k >= 4 - static_cast<size_t>(padding) ? 0 : SextetOf(text[i + k]);
            if (s < 0) return std::nullopt;
            v = v << 6 | static_cast<uint32_t>(s);
        }
        // Unused bits must be zero, so each byte string has exactly one encoding.
        if ((padding == 1 && (v & 0xFF) != 0) || (padding == 2 && (v & 0xFFFF) != 0)) return std::nullopt;
        out += static_cast<char>(v >> 16 & 0xFF);
        if (padding < 2) out += static_cast<char>(v >> 8 & 0xFF);
        if (padding < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

}  // namespace engine::PrefsEncoding
