/*
 * Owns an offscreen framebuffer and the program that stretches its colour texture over the window.
 * Init comes first, as Resize refuses to work without the program; after Resize the caller binds
 * Framebuffer, draws the world and calls PresentTo. A change of size replaces only the framebuffer
 * and its attachments, while the program and the empty vertex array live until Release or the next
 * Init.
 */
#include "engine/render/detail/RenderTarget.h"

#include <epoxy/gl.h>

namespace engine {

RenderTarget::~RenderTarget() { Release(); }

bool RenderTarget::Init(ShaderApi api, std::string& error) {
    Release();
    if (!_upscale.Build(api, ShaderSources::Upscale(), error)) return false;
    _upscale.Use();
    // Uniforms go to the program in use, hence Use before this. The program remembers the value,
    // so PresentTo only has to bind the texture to unit 0.
    glUniform1i(_upscale.Location("uColor"), 0);
    // Core profiles refuse to draw without a bound vertex array, even when no vertex buffer is
    // read; this one carries no attributes.
    glGenVertexArrays(1, &_emptyVao);
    return true;
}

void RenderTarget::ReleaseTarget() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_colour) glDeleteTextures(1, &_colour);
    if (_depthStencil) glDeleteRenderbuffers(1, &_depthStencil);
    _framebuffer = _colour = _depthStencil = 0;
    _width = _height = 0;
}

void RenderTarget::Release() {
    ReleaseTarget();
    if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
    _emptyVao = 0;
    _upscale.Release();
}

bool RenderTarget::Resize(int width, int height, std::string& error) {
    if (!_upscale.IsValid()) {
        error = "the offscreen target was not set up";
        return false;
    }
    if (width <= 0 || height <= 0) {
        error = "an offscreen target needs a size";
        return false;
    }
    if (_framebuffer && width == _width && height == _height) return true;
    // This also zeroes the stored size, so a failed rebuild cannot pass for a finished target on
    // the next call.
    ReleaseTarget();
    glGenTextures(1, &_colour);
    glBindTexture(GL_TEXTURE_2D, _colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; with the single level made here the texture
    // would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Stencil too: outlines mark objects in it.
    glGenRenderbuffers(1, &_depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencil);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The status was read while the framebuffer was still bound, and the message is built from
    // that copy before the target is dropped.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the driver cannot draw into an offscreen target (status " + std::to_string(status) + ")";
        ReleaseTarget();
        return false;
    }
    _width = width;
    _height = height;
    return true;
}

void RenderTarget::PresentTo(int width, int height) const {
    if (!_framebuffer) return;
    // A textured rectangle rather than glBlitFramebuffer: on llvmpipe both cost about the same,
    // and the rectangle leaves no read framebuffer bound behind.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // State left over from drawing the world could clip, reject or blend the rectangle. None of it
    // is restored, so whatever draws next must enable what it needs.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    _upscale.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _colour);
    glBindVertexArray(_emptyVao);
    // Four vertices as a strip make the two triangles of the rectangle.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
