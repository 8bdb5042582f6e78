#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// What a typed player name may become before it is stored and shown: valid UTF-8 without control
// characters, without surrounding blanks, and short enough for the name labels.
class PlayerNameFilter {
public:
    static constexpr size_t MaxLength = 16;  // code points

    static std::string Clean(std::string_view typed);
};
