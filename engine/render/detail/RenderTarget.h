#pragma once
#include <string>

#include "engine/render/detail/GlProgram.h"

namespace engine {

// An offscreen colour, depth and stencil target the world is drawn into at less than the
// window's size, then stretched onto the window (needs a current GL context).
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Builds the stretching program; false with the reason.
    bool Init(ShaderApi api, std::string& error);
    // Makes the target `width` x `height` (kept when it is that already); false with the reason.
    bool Resize(int width, int height, std::string& error);
    void Release();  // the target and the program
    unsigned Framebuffer() const { return _framebuffer; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Stretches the colour over the whole window's framebuffer (`width` x `height`) with a
    // linear filter, and leaves the window's framebuffer bound for what is drawn on top.
    void PresentTo(int width, int height) const;

private:
    void ReleaseTarget();
    GlProgram _upscale;
    unsigned _emptyVao = 0;
    unsigned _framebuffer = 0, _colour = 0, _depthStencil = 0;
    int _width = 0, _height = 0;
};

}  // namespace engine
