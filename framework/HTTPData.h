#pragma once
#include <map>
#include <string>

// Query strings for HTTPClientMain.
class HTTPData {
public:
    // "?" then key=value pairs in key order joined by "&", keys and values percent-encoded:
    // {(a, 1), (b, x y)} gives "?a=1&b=x%20y".
    static std::string GenerateURL(const std::map<std::string, std::string>& data);
};
