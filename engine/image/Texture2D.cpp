#include "engine/image/Texture2D.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {
namespace {

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

bool IsPng(const unsigned char* d, size_t n) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return n >= 8 && std::memcmp(d, signature, 8) == 0;
}

bool IsJpeg(const unsigned char* d, size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

}  // namespace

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
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (!bytes || size == 0) return Fail(error, "no image data");
    // stb reads many formats; only the two a web picture is expected to be are accepted.
    if (!IsPng(bytes, size) && !IsJpeg(bytes, size)) return Fail(error, "not a PNG or JPEG image");
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) return Fail(error, "image data too large");
    int length = static_cast<int>(size);
    int w = 0, h = 0, channels = 0;
    // Size first, so a hostile header cannot make us allocate gigabytes.
    if (!stbi_info_from_memory(bytes, length, &w, &h, &channels))
        return Fail(error, std::string("unreadable image: ") + stbi_failure_reason());
    if (w <= 0 || h <= 0 || w > MaxSide || h > MaxSide)
        return Fail(error, "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is too large");
    unsigned char* decoded = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
    if (!decoded) return Fail(error, std::string("unreadable image: ") + stbi_failure_reason());
    _width = w;
    _height = h;
    _pixels.assign(decoded, decoded + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(decoded);
    ++_revision;
    return true;
}

}  // namespace engine
