// Texture2D: an RGBA8 image in memory with a lazily made GPU copy. Pixels are stored bottom row first, the
// way the renderer samples them (uv (0,0) is the bottom-left corner, as in the scene model).
//
// Loading decodes PNG/JPEG (stb_image); EncodeToPNG writes the same layout back (top row first in the file).
// The GPU copy is made on first draw and refreshed after Apply(); it is freed with the texture while the
// graphics context lives.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture2D {
  public:
    Texture2D() = default;
    Texture2D(int width, int height);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;

    int width() const { return width_; }
    int height() const { return height_; }

    // Decodes PNG or JPEG bytes, replacing size and pixels. False (texture unchanged) on bad data.
    bool LoadImage(const std::vector<uint8_t>& bytes);
    bool LoadImage(const uint8_t* data, size_t size);
    // Reads an image file; nullptr (with a logged error naming the file) when it is missing or unreadable.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::string& path);

    // PNG bytes of the current pixels (empty for an empty texture).
    std::vector<uint8_t> EncodeToPNG() const;

    Color GetPixel(int x, int y) const;    // clamped to the edges; clear for an empty texture
    void SetPixel(int x, int y, Color c);  // ignored outside the texture
    // Raw RGBA8, bottom row first, width*height*4 bytes.
    const std::vector<uint8_t>& rawData() const { return pixels_; }
    void SetRawData(int width, int height, std::vector<uint8_t> rgba);
    // Marks the pixels changed so the next draw uploads them.
    void Apply() { ++version_; }

    // Renderer side: the GL texture name, uploading first when needed. Needs a current context.
    unsigned GetNativeTexture() const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    mutable uint64_t uploaded_ = 0;
    mutable unsigned glName_ = 0;
    mutable uint64_t glGeneration_ = 0;  // the context generation glName_ belongs to
};

// Writes RGBA8 pixels (bottom row first) as a PNG file. False, with a logged error, when it cannot be
// written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp);

}  // namespace engine
