#pragma once
#include <string>
#include <vector>

namespace engine {

// An offscreen framebuffer for pictures: drawn multisampled, resolved into a texture of its own
// per picture (with mipmaps, so it shrinks smoothly on small slots). Needs a current GL context.
class PictureTarget {
public:
    PictureTarget() = default;
    ~PictureTarget();
    PictureTarget(const PictureTarget&) = delete;
    PictureTarget& operator=(const PictureTarget&) = delete;

    // Makes the multisampled buffers `width` x `height` (kept while the size stays) and binds them;
    // false with the reason when the framebuffer cannot be made.
    bool Begin(int width, int height, std::string& error);
    unsigned Framebuffer() const { return _drawFramebuffer; }
    // Resolves what was drawn into a new texture (the caller owns it) and binds the window's
    // framebuffer again; 0 when it fails.
    unsigned Finish();
    // The texture's pixels, RGBA rows from the bottom up (tests; the screenshot tools).
    static std::vector<unsigned char> ReadTexture(unsigned texture, int width, int height);
    static void DeleteTexture(unsigned texture);
    void Release();

private:
    unsigned _drawFramebuffer = 0, _colour = 0, _depth = 0, _resolveFramebuffer = 0;
    int _width = 0, _height = 0, _samples = 0;
};

}  // namespace engine
