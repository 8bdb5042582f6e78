/*
 * Copies the default framebuffer into a top-down RGB image and saves such images as PNG files.
 * ReadFramebuffer needs a current GL context; WritePng needs only the image. A non-positive size
 * gives an empty frame, which WritePng then refuses with an error.
 */
#include "engine/render/FrameCapture.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

CapturedFrame FrameCapture::ReadFramebuffer(int width, int height) {
    CapturedFrame image;
    if (width <= 0 || height <= 0) return image;
    image.Width = width;
    image.Height = height;
    // The cast comes first so that the product is computed in size_t and cannot overflow int.
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // RGBA and UNSIGNED_BYTE is the one pair GL ES always accepts.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.Pixels.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // GL's first row is the bottom one, so rows are read in reverse: with height 3, output
        // rows 0, 1, 2 come from source rows 2, 1, 0. Alpha is dropped on the way.
        const uint8_t* src = &bottomUp[static_cast<size_t>(height - 1 - y) * width * 4];
        uint8_t* dst = &image.Pixels[static_cast<size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    return image;
}

bool FrameCapture::WritePng(const std::string& path, const CapturedFrame& image, std::string& error) {
    if (image.Width <= 0 || image.Height <= 0 ||
        image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height * 3) {
        error = "no frame to write";
        return false;
    }
    std::string temp = path + ".partial";
    if (!stbi_write_png(temp.c_str(), image.Width, image.Height, 3, image.Pixels.data(), image.Width * 3)) {
        error = "cannot write \"" + path + "\": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    std::error_code ec;
    // The target changes only here, once the PNG is complete; until then an existing file keeps
    // its content.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot write \"" + path + "\": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
