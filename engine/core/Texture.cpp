/*
 * Holds a texture's pixels as one packed byte array and converts between those bytes and float
 * colours. SetPixel and LoadRawTextureData change only the bytes; a call to Apply or ApplyRows
 * must follow to record the changed rows and raise the version. LoadPNG takes the same path,
 * decoding straight into the array and then applying. A Sprite shares ownership of its texture and
 * describes a rectangle of it.
 */
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/render.h"
#include "platform/texture.h"

int BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8: return 1;
        case TextureFormat::RGB24: return 3;
        case TextureFormat::RGBA32: return 4;
    }
    // Reached only by a format that no case names.
    return 4;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, MipChain mips)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format), mips_(mips), dirtyEnd_(height_) {
    // Sized from the members, already raised to at least 1, so the array is never empty and
    // PixelOffset has a valid range to clamp to.
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * BytesPerPixel(format_), 0);
}

// Stray coordinates move to the nearest edge: in a 4 x 4 RGB24 texture (6, 1) becomes (3, 1), at
// byte (1 * 4 + 3) * 3 = 21.
std::size_t Texture2D::PixelOffset(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return (static_cast<std::size_t>(y) * width_ + x) * BytesPerPixel(format_);
}

namespace {
float ToFloat(std::uint8_t v) { return v / 255.0f; }
// Clamping first keeps the result within a byte. Rounding to nearest, 0.5 gives 128, lets a byte
// survive the trip through ToFloat unchanged.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Color Texture2D::GetPixel(int x, int y) const {
    const std::uint8_t* p = &pixels_[PixelOffset(x, y)];
    switch (format_) {
        case TextureFormat::Alpha8: return {1.0f, 1.0f, 1.0f, ToFloat(p[0])};
        case TextureFormat::RGB24: return {ToFloat(p[0]), ToFloat(p[1]), ToFloat(p[2]), 1.0f};
        case TextureFormat::RGBA32: return {ToFloat(p[0]), ToFloat(p[1]), ToFloat(p[2]), ToFloat(p[3])};
    }
    return {};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    // Must precede PixelOffset, which would clamp a stray write onto an edge pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[PixelOffset(x, y)];
    switch (format_) {
        case TextureFormat::Alpha8: p[0] = ToByte(c.a); break;
        case TextureFormat::RGB24:
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            break;
        case TextureFormat::RGBA32:
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(c.a);
            break;
    }
}

// The bytes must already be in this texture's format and row order; on a size mismatch nothing
// changes.
bool Texture2D::LoadRawTextureData(const std::uint8_t* data, std::size_t size) {
    if (size != pixels_.size()) return false;
    std::memcpy(pixels_.data(), data, size);
    return true;
}

void Texture2D::Apply() { ApplyRows(0, height_); }

void Texture2D::ApplyRows(int first, int count) {
    // Taken from the unclamped first, so rows below 0 are cut off, not shifted: first -2 with
    // count 5 marks rows 0 to 2.
    const int end = std::clamp(first + std::max(count, 0), 0, height_);
    first = std::clamp(first, 0, height_);
    if (end <= first) return;
    // One range covers all marks: rows 1-2 and then 6-7 leave 1-7 dirty.
    dirtyFirst_ = std::min(dirtyFirst_, first);
    dirtyEnd_ = std::max(dirtyEnd_, end);
    ++version_;
    ++applyCount_;
}

Result<std::shared_ptr<Texture2D>> Texture2D::LoadPNG(const std::string& path) {
    using R = Result<std::shared_ptr<Texture2D>>;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return R::Fail("cannot read PNG " + path + ": " + image.message);
    // Only the header has been read, so an oversized picture is refused before its pixels are
    // allocated.
    if (image.width > static_cast<png_uint_32>(kMaxPngSide) || image.height > static_cast<png_uint_32>(kMaxPngSide)) {
        png_image_free(&image);
        return R::Fail("cannot load PNG " + path + ": it claims " + std::to_string(image.width) + " x " +
                       std::to_string(image.height) + " pixels, more than " + std::to_string(kMaxPngSide) +
                       " on a side");
    }
    // Makes libpng convert any PNG to four bytes a pixel, matching RGBA32. The stride and size
    // macros below read this field, so it is set first.
    image.format = PNG_FORMAT_RGBA;
    auto texture = std::make_shared<Texture2D>(static_cast<int>(image.width), static_cast<int>(image.height),
                                               TextureFormat::RGBA32);
    // PNG rows run top to bottom; ours count from the bottom. A negative
    // stride has libpng write them bottom row first, straight into the
    // texture, with no second copy of the picture to flip.
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (texture->pixels_.size() != PNG_IMAGE_SIZE(image) ||
        !png_image_finish_read(&image, nullptr, texture->pixels_.data(), -stride, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        return R::Fail("cannot decode PNG " + path + ": " + why);
    }
    texture->name = path;
    texture->Apply();
    return R::Ok(std::move(texture));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    // Zero, negative and NaN all fail the comparison and become 100.
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    sprite->border_ = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit, Vector4 border) {
    Rect rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // Copied before the move below leaves the local pointer empty.
    std::string name = texture->name;
    auto sprite = Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit, border);
    sprite->name = name;
    return sprite;
}
