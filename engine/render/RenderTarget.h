// RenderTarget: an offscreen framebuffer (RGBA8 colour, 24-bit depth) for screenshots and render tests, so
// their size does not depend on the window's. Needs the graphics context current for its whole life.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class RenderTarget {
  public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Makes this the framebuffer draws go to; Unbind returns to the window's.
    void Bind() const;
    static void Unbind();
    // RGBA8 pixels, bottom row first (binds the target).
    std::vector<uint8_t> ReadPixels() const;

  private:
    int width_, height_;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace engine
