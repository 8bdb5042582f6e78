#include "ui/home/PlayerNameFilter.h"

#include "engine/ui/Utf8.h"

namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\u00A0' || c == U'\u3000'; }

}  // namespace

std::string PlayerNameFilter::Clean(std::string_view typed) {
    std::string clean = engine::Utf8::Sanitize(typed);
    // Trim by code points so a wide blank at either end goes too.
    std::u32string points;
    size_t pos = 0;
    char32_t c = 0;
    while (pos < clean.size())
        if (engine::Utf8::Next(clean, pos, c)) points.push_back(c);
    size_t begin = 0, end = points.size();
    while (begin < end && IsBlank(points[begin])) ++begin;
    while (end > begin && IsBlank(points[end - 1])) --end;
    if (end - begin > MaxLength) end = begin + MaxLength;
    // Cutting may leave a blank at the new end.
    while (end > begin && IsBlank(points[end - 1])) --end;
    std::string out;
    for (size_t i = begin; i < end; ++i) engine::Utf8::Append(out, points[i]);
    return out;
}
