#pragma once
// Textures and sprites. Pixel rows count from the bottom: row 0 is the
// bottom row of the picture. Pixels live in memory; Apply() hands them to
// the GPU (the window backend uploads on its next draw, the headless backend
// counts the upload).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/result.h"

enum class TextureFormat {
    Alpha8,  // one 8-bit alpha channel
    RGB24,   // 8-bit red, green, blue
    RGBA32,  // 8-bit red, green, blue, alpha
};

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };
// Whether a texture has a mipmap chain; the game's one-row textures have none.
enum class MipChain { None, Full };

int BytesPerPixel(TextureFormat format);

class Texture2D {
public:
    Texture2D(int width, int height, TextureFormat format, MipChain mips = MipChain::None);

    // Loads a PNG file into an RGBA32 texture. A picture wider or taller
    // than kMaxPngSide is refused from its header, before any pixel memory
    // is taken: the game's largest is 720 pixels, and a few hundred bytes
    // of PNG can claim a million on a side.
    static Result<std::shared_ptr<Texture2D>> LoadPNG(const std::string& path);
    static constexpr int kMaxPngSide = 4096;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    MipChain mipChain() const { return mips_; }
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;
    std::string name;

    // Reads one pixel; channels a format lacks read as 1 (colour of Alpha8
    // textures) or 1 (alpha of RGB24 textures). Out-of-range coordinates clamp.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Replaces all pixel bytes; the size must be width * height * bytes per pixel.
    bool LoadRawTextureData(const std::uint8_t* data, std::size_t size);
    const std::vector<std::uint8_t>& GetRawTextureData() const { return pixels_; }
    std::uint8_t* RawPixel(int x, int y) { return &pixels_[PixelOffset(x, y)]; }

    // Marks the pixels for upload to the GPU.
    void Apply();
    // Marks only rows first..first+count-1 for upload (merged with any rows
    // marked since the last upload), for textures that change a strip at a time.
    void ApplyRows(int first, int count);
    // The rows to upload: [first, end). The whole texture after Apply().
    int dirtyRowFirst() const { return dirtyFirst_; }
    int dirtyRowEnd() const { return dirtyEnd_; }
    // Backends call this once they uploaded the dirty rows.
    void MarkUploaded() {
        gpuVersion = version_;
        dirtyFirst_ = height_;
        dirtyEnd_ = 0;
    }
    // Bumped by every Apply; the backend compares it with what it uploaded.
    std::uint64_t version() const { return version_; }
    std::uint64_t applyCount() const { return applyCount_; }

    // Backend data attached to the texture (the GL texture object).
    std::shared_ptr<void> gpu;
    std::uint64_t gpuVersion = 0;

private:
    std::size_t PixelOffset(int x, int y) const;
    int width_;
    int height_;
    TextureFormat format_;
    MipChain mips_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    std::uint64_t applyCount_ = 0;
    int dirtyFirst_ = 0;
    int dirtyEnd_ = 0;  // set to the height on construction: everything is new
};

// A picture cut from a texture, with a pivot and a pixel density.
class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});
    // The whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.0f,
                                               Vector4 border = {});

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Left, bottom, right, top borders in pixels for 9-sliced drawing.
    Vector4 border() const { return border_; }
    // Size in world units.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    std::string name;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

// Assets loaded by path relative to the asset folder, cached by path. A
// missing or unreadable file is logged once and answered with a visible
// magenta placeholder, so the game goes on.
namespace Resources {
std::shared_ptr<Texture2D> LoadTexture(const std::string& relativePath);
std::shared_ptr<Sprite> LoadSprite(const std::string& relativePath, float pixelsPerUnit = 100.0f,
                                   Vector4 border = {});
bool IsPlaceholder(const std::shared_ptr<Texture2D>& texture);
void ClearCache();
// Forgets the cached textures that nothing else holds (on low memory);
// returns how many went. They load again when asked for.
std::size_t DropUnused();
}  // namespace Resources
