#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGB pixels, rows from the top.
struct CapturedFrame {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;  // Width * Height * 3
    const uint8_t* At(int x, int y) const { return &Pixels[(static_cast<size_t>(y) * Width + x) * 3]; }
};

// Reads back what has been drawn (call before swapping buffers) and writes PNG files.
class FrameCapture {
public:
    static CapturedFrame ReadFramebuffer(int width, int height);
    // Writes through a temporary file, so a failed write leaves no half file; false with the reason.
    static bool WritePng(const std::string& path, const CapturedFrame& image, std::string& error);
};

}  // namespace engine
