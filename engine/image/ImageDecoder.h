#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "engine/image/DecodedImage.h"

namespace engine {

// Decodes PNG and JPEG pictures. A picture's size is read from its header first, so one that
// would be too large to hold is refused before any pixel is decoded.
class ImageDecoder {
public:
    static constexpr int MaxSide = 4096;
    static constexpr size_t MaxDecodedBytes = 16 * 1024 * 1024;  // RGBA

    // On the calling thread; safe on any.
    static DecodedImage Decode(const void* data, size_t size);

    // On the decoding thread: a large picture takes no frame's time. `onDone` runs on the main
    // thread at the start of a later frame, once per call.
    static void DecodeAsync(std::string bytes, std::function<void(DecodedImage)> onDone);
};

}  // namespace engine
