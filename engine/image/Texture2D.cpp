/*
 * Keeps an RGBA picture that is replaced as a whole: LoadImage decodes on the spot and hands the
 * result to Apply, the one place that changes the picture and raises the revision, so a failed
 * decode alters neither.
 */
#include "engine/image/Texture2D.h"

#include <algorithm>
#include <utility>

#include "engine/image/ImageDecoder.h"

namespace engine {

// Sides below 1 become 1, so the buffer does not start empty: 0x5 gives 1x5 pixels, 20 bytes of
// 255.
Texture2D::Texture2D(int width, int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 255) {}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color{0, 0, 0, 0};
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
    return Color{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

bool Texture2D::LoadImage(const void* data, size_t size, std::string* error) {
    return Apply(ImageDecoder::Decode(data, size), error);
}

bool Texture2D::Apply(DecodedImage image, std::string* error) {
    if (!image.Ok) {
        if (error) *error = image.Error;
        return false;
    }
    _width = image.Width;
    _height = image.Height;
    _pixels = std::move(image.Pixels);
    ++_revision;
    return true;
}

}  // namespace engine
