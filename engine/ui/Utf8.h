#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 helpers for typed text: decoding that never reads past the end, counting and cutting
// by code points, and cleaning of what players (or a hostile clipboard) hand us.
namespace Utf8 {

// Decodes the code point at `pos`, advancing `pos`. Returns false (and skips one byte) for a
// malformed sequence: a stray continuation byte, a truncated sequence, an overlong form, a
// surrogate or a value above U+10FFFF.
bool Next(std::string_view text, size_t& pos, char32_t& codePoint);
void Append(std::string& out, char32_t codePoint);
size_t CountCodePoints(std::string_view text);
// The first `maxCodePoints` code points of valid text.
std::string Truncate(std::string_view text, size_t maxCodePoints);
// Drops the last code point (no-op on empty text).
void PopBack(std::string& text);
// C0 controls, DEL and C1 controls.
bool IsControl(char32_t codePoint);
// Valid UTF-8 without control characters; malformed bytes are dropped.
std::string Sanitize(std::string_view text);

}  // namespace Utf8

}  // namespace engine
