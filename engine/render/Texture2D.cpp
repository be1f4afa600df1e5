/*
 * Holds RGBA8 pixels on the CPU and mirrors them to OpenGL on demand. Image files keep the top row
 * first while pixels_ keeps the bottom row first, so decoding and encoding both pass through
 * FlipRows. Changes are tracked by number: SetRawData() and Apply() raise version_, and
 * GetNativeTexture() uploads when uploaded_ differs from it. The context generation stored with
 * the GL name tells whether that name still means anything.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Debug.h"
#include "engine/core/FileText.h"
#include "engine/render/GL.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderLog.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Copies whole rows in reverse order, so with h = 3 output row 0 comes from source row 2. The
// source must hold w * h * 4 bytes. Widening to size_t before multiplying keeps large images from
// overflowing int.
std::vector<uint8_t> FlipRows(const uint8_t* src, int w, int h) {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&out[static_cast<size_t>(y) * row], src + (h - 1 - y) * row, row);
    return out;
}

// stb may deliver one PNG in several chunks, so each call appends to the vector passed as ctx.
void AppendBytes(void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    auto* p = static_cast<const uint8_t*>(data);
    v->insert(v->end(), p, p + size);
}

}  // namespace

// Negative sizes become 0, and new pixels are opaque white. pixels_ is sized from the clamped
// members, which relies on width_ and height_ being declared before it.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 255) {}

// A GL name is deleted only under the context generation that made it; in a later context the same
// number could belong to another texture.
Texture2D::~Texture2D() {
    if (glName_ && GraphicsContext::current() && glGeneration_ == GraphicsContext::generation())
        gl::DeleteTextures(1, &glName_);
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) { return LoadImage(bytes.data(), bytes.size()); }

bool Texture2D::LoadImage(const uint8_t* data, size_t size) {
    // stb takes the length as an int, so larger buffers are refused before the cast.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) return false;
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb expand every image to RGBA; n only receives the file's own channel
    // count.
    stbi_uc* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    if (!px) return false;
    SetRawData(w, h, FlipRows(px, w, h));
    stbi_image_free(px);
    return true;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::string& path) {
    // Images come from the content folder: only regular files of a sane size are read.
    std::string text, why;
    if (FileTextStatus status = ReadFileText(path, text, why); status != FileTextStatus::Ok) {
        Debug::LogError("{}: image '{}' {}", kRenderLog, path,
                        status == FileTextStatus::Missing ? std::string("not found") : "cannot be read: " + why);
        return nullptr;
    }
    std::vector<uint8_t> bytes(text.begin(), text.end());
    auto t = std::make_shared<Texture2D>();
    if (!t->LoadImage(bytes)) {
        Debug::LogError("{}: image '{}' is not a readable PNG or JPEG: {}", kRenderLog, path,
                        stbi_failure_reason());
        return nullptr;
    }
    t->name = path;
    return t;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (width_ <= 0 || height_ <= 0) return out;
    std::vector<uint8_t> top = FlipRows(pixels_.data(), width_, height_);
    stbi_write_png_to_func(AppendBytes, &out, width_, height_, 4, top.data(), width_ * 4);
    return out;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (width_ <= 0 || height_ <= 0) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Writes the CPU copy only, so a batch of calls needs one Apply() afterwards to reach the GPU.
void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Clamping first keeps the cast within a byte, and rounding maps 0.5 to 127.5 and then 128.
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255)); };
    p[0] = b(c.r);
    p[1] = b(c.g);
    p[2] = b(c.b);
    p[3] = b(c.a);
}

void Texture2D::SetRawData(int width, int height, std::vector<uint8_t> rgba) {
    // The pixel accessors and the upload index by width and height without checking the buffer, so
    // a mismatched size is rejected here and the old image stays. A 2x2 image needs exactly 16
    // bytes.
    if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Debug::LogError("{}: Texture2D '{}': {} bytes do not make a {}x{} RGBA image", kRenderLog, name,
                        rgba.size(), width, height);
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
}

unsigned Texture2D::GetNativeTexture() const {
    // The old name is dropped without a delete call, and the zero forces a new texture and a full
    // upload below.
    if (glGeneration_ != GraphicsContext::generation()) glName_ = 0;  // made under a context that is gone
    // filterMode is applied only during an upload, so changing it on an uploaded texture shows
    // after the next Apply(). This early return also leaves the GL binding untouched, whereas an
    // upload leaves the texture bound.
    if (uploaded_ == version_ && glName_) return glName_;
    if (!glName_) {
        gl::GenTextures(1, &glName_);
        glGeneration_ = GraphicsContext::generation();
    }
    gl::BindTexture(GL_TEXTURE_2D, glName_);
    const GLint filter = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so a filter
    // without them has to be set.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (width_ > 0 && height_ > 0)
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       pixels_.data());
    else {
        // An empty texture still gets a usable GL name, backed by one white pixel.
        const uint8_t white[4] = {255, 255, 255, 255};
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    uploaded_ = version_;
    return glName_;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp) {
    if (width <= 0 || height <= 0 || rgbaBottomUp.size() != static_cast<size_t>(width) * height * 4) {
        Debug::LogError("{}: cannot write '{}': {}x{} image with {} bytes", kRenderLog, path, width, height,
                        rgbaBottomUp.size());
        return false;
    }
    std::vector<uint8_t> top = FlipRows(rgbaBottomUp.data(), width, height);
    if (!stbi_write_png(path.c_str(), width, height, 4, top.data(), width * 4)) {
        Debug::LogError("{}: cannot write PNG '{}'", kRenderLog, path);
        return false;
    }
    return true;
}

}  // namespace engine
