#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/DecodedImage.h"

namespace engine {

// A picture in memory: width × height RGBA pixels, 8 bits a channel, rows from the top.
// No mipmaps. The renderer notices changes through Revision().
class Texture2D {
public:
    // Opaque white until something is loaded into it.
    Texture2D(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    Color GetPixel(int x, int y) const;  // (0, 0) is the top-left; outside: transparent black
    uint64_t Revision() const { return _revision; }

    // Replaces size and pixels with a decoded PNG or JPEG, decoding it here and now (pictures
    // from outside go through ImageDecoder::DecodeAsync and Apply instead). On failure (other
    // formats, broken data, over ImageDecoder's limits) the texture is left as it was and false
    // is returned, the reason in `error`.
    bool LoadImage(const void* data, size_t size, std::string* error = nullptr);
    bool LoadImage(const std::string& bytes, std::string* error = nullptr) {
        return LoadImage(bytes.data(), bytes.size(), error);
    }
    // Takes a decoded picture's size and pixels; a failed one leaves the texture as it was.
    bool Apply(DecodedImage image, std::string* error = nullptr);

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    uint64_t _revision = 0;
};

}  // namespace engine
