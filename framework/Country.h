#pragma once
#include <string>

// A country as a geographic look-up service names it.
struct Country {
    std::string name;
};
