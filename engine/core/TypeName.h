#pragma once
#include <string>
#include <string_view>

namespace engine {

// The unqualified name of a type, as written in code ("PopupWin").
template <typename T>
std::string TypeName() {
    std::string_view f = __PRETTY_FUNCTION__;
    size_t start = f.find("T = ") + 4;
    size_t end = f.find_first_of(";]", start);
    std::string_view full = f.substr(start, end - start);
    size_t colon = full.rfind("::");
    if (colon != std::string_view::npos && full.find('<') == std::string_view::npos) full = full.substr(colon + 2);
    return std::string(full);
}

}  // namespace engine
