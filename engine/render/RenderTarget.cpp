/*
 * Builds an offscreen framebuffer from a colour and a depth renderbuffer and copies its colour
 * back to memory. Construction ends with the window's framebuffer bound, so drawing into the
 * target needs Bind first. ReadPixels binds the target and leaves it bound, so Unbind must follow
 * before drawing to the window again.
 */
#include "engine/render/RenderTarget.h"

#include "engine/render/GL.h"
#include "engine/render/GraphicsContext.h"

#include <algorithm>
#include <string>

namespace engine {

// Sizes below 1 are raised to 1, so 0 x 720 becomes 1 x 720.
RenderTarget::RenderTarget(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    gl::GenFramebuffers(1, &fbo_);
    gl::GenRenderbuffers(1, &color_);
    gl::GenRenderbuffers(1, &depth_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, color_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw GraphicsError("offscreen framebuffer incomplete (status " + std::to_string(status) + ")");
}

RenderTarget::~RenderTarget() {
    // Deleting GL objects needs a current context; without one the names are left alone.
    if (!GraphicsContext::current()) return;
    gl::DeleteFramebuffers(1, &fbo_);
    gl::DeleteRenderbuffers(1, &color_);
    gl::DeleteRenderbuffers(1, &depth_);
}

void RenderTarget::Bind() const { gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void RenderTarget::Unbind() { gl::BindFramebuffer(GL_FRAMEBUFFER, 0); }

std::vector<uint8_t> RenderTarget::ReadPixels() const {
    std::vector<uint8_t> px(static_cast<size_t>(width_) * height_ * 4);
    Bind();
    // Rows are written without padding, matching px: 1280 x 720 fills 3,686,400 bytes.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

}  // namespace engine
