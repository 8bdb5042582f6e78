#pragma once
#include <stb_image.h>

#include <cstddef>
#include <string>

#include "engine/render/FrameCapture.h"

// A screenshot read back as RGB rows, top first; empty (0 × 0) when the file cannot be read.
inline engine::CapturedFrame LoadPng(const std::string& path) {
    engine::CapturedFrame image;
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (!data) return image;
    image.Width = w;
    image.Height = h;
    image.Pixels.assign(data, data + static_cast<size_t>(w) * h * 3);
    stbi_image_free(data);
    return image;
}
