#pragma once
#include <string>

// The answer of a geographic look-up service.
struct GeoIP {
    std::string country;
    std::string countryCode;
};
