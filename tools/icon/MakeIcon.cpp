// Draws the program's icon (a cardboard box with a pair of eyes peeking out of it, on a rounded
// sky-blue tile) at the sizes given and writes one PNG per size:
//   hideseek_icon OUTPUT_DIR NAME SIZE...   ->  OUTPUT_DIR/SIZExSIZE/apps/NAME.png
// Shapes are sampled 4 x 4 times per pixel, so every size is drawn sharp rather than scaled.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Colour {
    float R, G, B, A;
};

// Signed distance to a rounded rectangle centred at (cx, cy) with half sizes (hx, hy).
float RoundedBox(float x, float y, float cx, float cy, float hx, float hy, float radius) {
    float qx = std::fabs(x - cx) - hx + radius, qy = std::fabs(y - cy) - hy + radius;
    float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    return std::hypot((x - cx) / rx, (y - cy) / ry) - 1;
}

// The icon at one point of the unit square (0,0 top left).
Colour Sample(float x, float y) {
    Colour c{0, 0, 0, 0};
    if (RoundedBox(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.18f) < 0) {
        float t = y;  // sky: lighter at the top
        c = {0.36f + 0.2f * (1 - t), 0.62f + 0.2f * (1 - t), 0.93f, 1};
        if (y > 0.8f) c = {0.55f, 0.78f, 0.42f, 1};  // grass
    }
    const Colour card{0.80f, 0.58f, 0.34f, 1}, cardDark{0.62f, 0.42f, 0.22f, 1}, gap{0.16f, 0.1f, 0.06f, 1};
    // The box: front face, then its lid lifted a little, leaving a dark gap with the eyes.
    if (RoundedBox(x, y, 0.5f, 0.66f, 0.3f, 0.2f, 0.03f) < 0) c = card;
    if (RoundedBox(x, y, 0.5f, 0.66f, 0.012f, 0.2f, 0.0f) < 0) c = cardDark;  // tape
    if (RoundedBox(x, y, 0.5f, 0.43f, 0.3f, 0.05f, 0.02f) < 0) c = gap;
    if (RoundedBox(x, y, 0.5f, 0.33f, 0.34f, 0.06f, 0.03f) < 0) c = cardDark;  // lid
    for (float ex : {0.4f, 0.6f}) {
        if (Ellipse(x, y, ex, 0.44f, 0.065f, 0.04f) < 0) c = {1, 1, 1, 1};
        if (Ellipse(x, y, ex + 0.015f, 0.445f, 0.028f, 0.028f) < 0) c = {0.1f, 0.1f, 0.12f, 1};
    }
    return c;
}

std::vector<unsigned char> Draw(int size) {
    constexpr int Samples = 4;
    std::vector<unsigned char> pixels(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    Colour c = Sample((px + (sx + 0.5f) / Samples) / size, (py + (sy + 0.5f) / Samples) / size);
                    r += c.R * c.A, g += c.G * c.A, b += c.B * c.A, a += c.A;
                }
            unsigned char* p = &pixels[(static_cast<size_t>(py) * size + px) * 4];
            float n = Samples * Samples;
            p[0] = static_cast<unsigned char>(a > 0 ? std::lround(255 * r / a) : 0);
            p[1] = static_cast<unsigned char>(a > 0 ? std::lround(255 * g / a) : 0);
            p[2] = static_cast<unsigned char>(a > 0 ? std::lround(255 * b / a) : 0);
            p[3] = static_cast<unsigned char>(std::lround(255 * a / n));
        }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR NAME SIZE...\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    for (int i = 3; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "%s: size \"%s\" is not from 8 to 1024\n", argv[0], argv[i]);
            return 2;
        }
        fs::path dir = fs::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        fs::create_directories(dir, ec);
        std::string file = (dir / (std::string(argv[2]) + ".png")).string();
        std::vector<unsigned char> pixels = Draw(size);
        if (!stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], file.c_str());
            return 1;
        }
    }
    return 0;
}
