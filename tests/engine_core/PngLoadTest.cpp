// A PNG loads with its top row at the texture's top (rows count from the
// bottom) and every texel as the file has it; a file that is cut short or
// is not a PNG is refused with its path, not loaded half, and so is one that
// claims more pixels than any picture of the game, before its pixels are
// given memory.

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/log.h"
#include "platform/storage.h"
#include "platform/texture.h"
#include "tests/engine_core/TempDir.h"

namespace {

// A 3 x 2 picture, top row first as a PNG stores it: each texel a colour of its own.
const std::uint8_t kTopDown[2][3][4] = {
    {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}},
    {{10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 255}},
};

std::string WritePng(const TempDataDir& dir) {
    const std::string path = dir.File("picture.png");
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, kTopDown, 0, nullptr)) << image.message;
    return path;
}

TEST(PngLoad, TheFilesTopRowIsTheTexturesTopAndEveryTexelIsKept) {
    TempDataDir dir;
    auto loaded = Texture2D::LoadPNG(WritePng(dir));
    ASSERT_TRUE(loaded) << loaded.error();
    const Texture2D& texture = *loaded.value();
    ASSERT_EQ(texture.width(), 3);
    ASSERT_EQ(texture.height(), 2);
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 3; ++x) {
            const Color c = texture.GetPixel(x, 1 - row);  // the file's row 0 is our y 1
            const std::uint8_t* want = kTopDown[row][x];
            EXPECT_NEAR(c.r * 255, want[0], 0.01) << x << "," << row;
            EXPECT_NEAR(c.g * 255, want[1], 0.01) << x << "," << row;
            EXPECT_NEAR(c.b * 255, want[2], 0.01) << x << "," << row;
            EXPECT_NEAR(c.a * 255, want[3], 0.01) << x << "," << row;
        }
}

TEST(PngLoad, AFileCutShortOrNotAPngIsRefused) {
    TempDataDir dir;
    std::vector<char> bytes;
    {
        std::ifstream in(WritePng(dir), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string cut = dir.File("cut.png"), text = dir.File("text.png");
    std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() - 20));
    std::ofstream(text) << "not a picture";
    for (const std::string& path : {cut, text, dir.File("absent.png")}) {
        auto loaded = Texture2D::LoadPNG(path);
        ASSERT_FALSE(loaded) << path;
        EXPECT_NE(loaded.error().find(path), std::string::npos) << loaded.error();
    }
}

std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

void Put32(std::vector<char>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
}

// The picture of WritePng with its header claiming another size (and a
// header checksum that matches, so only the size is wrong).
std::string WriteClaimingSize(const TempDataDir& dir, const std::string& name, std::uint32_t width,
                              std::uint32_t height) {
    std::vector<char> bytes = ReadBytes(WritePng(dir));
    // Signature (8), IHDR length (4) and type (4), then width and height.
    Put32(bytes, 16, width);
    Put32(bytes, 20, height);
    const auto* ihdr = reinterpret_cast<const Bytef*>(bytes.data() + 12);
    Put32(bytes, 29, static_cast<std::uint32_t>(crc32(0, ihdr, 4 + 13)));
    const std::string path = dir.File(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST(PngLoad, APictureClaimingMoreThanTheCapIsRefusedFromItsHeader) {
    TempDataDir dir;
    const struct {
        std::uint32_t width, height;
    } claims[] = {{1000000, 1000000}, {Texture2D::kMaxPngSide + 1, 2}, {3, Texture2D::kMaxPngSide + 1}};
    for (const auto& c : claims) {
        const std::string path = WriteClaimingSize(dir, "claims.png", c.width, c.height);
        auto loaded = Texture2D::LoadPNG(path);
        ASSERT_FALSE(loaded) << c.width << " x " << c.height;
        EXPECT_NE(loaded.error().find(path), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find(std::to_string(c.width) + " x " + std::to_string(c.height)), std::string::npos)
            << loaded.error();
        EXPECT_NE(loaded.error().find("more than 4096"), std::string::npos) << loaded.error();
    }
}

TEST(PngLoad, APictureAtTheCapLoads) {
    TempDataDir dir;
    const std::string path = dir.File("wide.png");
    std::vector<std::uint8_t> row(static_cast<std::size_t>(Texture2D::kMaxPngSide) * 4, 200);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = Texture2D::kMaxPngSide;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, row.data(), 0, nullptr)) << image.message;
    auto loaded = Texture2D::LoadPNG(path);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded.value()->width(), Texture2D::kMaxPngSide);
}

// A sprite whose picture is refused is drawn as the placeholder of a missing
// picture, and the log names it.
TEST(PngLoad, AnOversizedSpriteIsNamedAndDrawnAsThePlaceholder) {
    TempDataDir dir;
    std::filesystem::create_directories(dir.path() / "sprites");
    WriteClaimingSize(dir, "sprites/huge.png", 1000000, 1000000);
    const std::string previousRoot = Storage::AssetRoot();
    Storage::SetAssetRoot(dir.path().string());
    std::vector<std::string> errors;
    Debug::SetEchoToStderr(false);
    int token = Debug::LogMessageReceived().Subscribe([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error) errors.push_back(m);
    });
    std::shared_ptr<Texture2D> texture = Resources::LoadTexture("sprites/huge.png");
    Debug::LogMessageReceived().Unsubscribe(token);
    Debug::SetEchoToStderr(true);
    Storage::SetAssetRoot(previousRoot);
    Resources::ClearCache();
    EXPECT_TRUE(Resources::IsPlaceholder(texture));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sprites/huge.png"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("more than 4096"), std::string::npos) << errors[0];
}

}  // namespace
