/*
 * Draws pictures into multisampled renderbuffers and turns each one into an ordinary texture.
 * Begin makes or reuses the buffers and leaves them bound, the caller draws, and Finish resolves
 * the samples through a second framebuffer into a fresh texture. The size stored by Begin is the
 * one Finish uses, so the two go in pairs. The buffers outlive a picture, while the textures
 * belong to the caller and go back through DeleteTexture.
 */
#include "engine/render/detail/PictureTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {
namespace {
constexpr int WantedSamples = 4;
}  // namespace

PictureTarget::~PictureTarget() { Release(); }

void PictureTarget::Release() {
    if (_drawFramebuffer) glDeleteFramebuffers(1, &_drawFramebuffer);
    if (_resolveFramebuffer) glDeleteFramebuffers(1, &_resolveFramebuffer);
    if (_colour) glDeleteRenderbuffers(1, &_colour);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    _drawFramebuffer = _resolveFramebuffer = _colour = _depth = 0;
    _width = _height = 0;
}

bool PictureTarget::Begin(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "a picture needs a size";
        return false;
    }
    if (width != _width || height != _height || !_drawFramebuffer) {
        Release();
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // A driver offering 8 samples gives 4, one offering 2 gives 2. Colour and depth share the
        // count because a framebuffer with differing sample counts is incomplete.
        _samples = std::clamp(static_cast<int>(maxSamples), 0, WantedSamples);
        glGenFramebuffers(1, &_drawFramebuffer);
        glGenFramebuffers(1, &_resolveFramebuffer);
        glGenRenderbuffers(1, &_colour);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _colour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH24_STENCIL8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
        // The check looks at the bound framebuffer, so the status must be read before unbinding.
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Release();
            error = "the picture framebuffer is incomplete (status " + std::to_string(status) + ")";
            return false;
        }
        // Stored only once the framebuffer is complete: after a failure the zeroed size and names
        // make the next Begin build everything again.
        _width = width;
        _height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
    return true;
}

unsigned PictureTarget::Finish() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
    // The resolve framebuffer is reused, with each picture's new texture replacing the previous
    // attachment.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
        // Resolving samples requires equal source and target rectangles, so nothing is scaled
        // here. The mipmaps must follow the blit, since they are computed from the resolved
        // pixels, and need the texture still bound.
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!complete) {
        // The caller receives 0 and could not delete the texture, so it goes here.
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

std::vector<unsigned char> PictureTarget::ReadTexture(unsigned texture, int width, int height) {
    // Negative sizes count as 0 and give an empty vector; 64 x 32 gives 8192 bytes. For texture 0
    // the full-sized buffer comes back filled with zeros.
    std::vector<unsigned char> pixels(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
    if (!texture || pixels.empty()) return pixels;
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

void PictureTarget::DeleteTexture(unsigned texture) {
    GLuint t = texture;
    if (t) glDeleteTextures(1, &t);
}

}  // namespace engine
