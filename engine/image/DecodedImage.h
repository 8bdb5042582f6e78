#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture decoded off the main thread, ready to become a texture: RGBA, rows from the top.
struct DecodedImage {
    bool Ok = false;
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;
    std::string Error;  // why not, when not Ok
};

}  // namespace engine
