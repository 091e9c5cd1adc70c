// A PNG loads with its top row at the texture's top (rows count from the
// bottom) and every texel as the file has it; a file that is cut short or
// is not a PNG is refused with its path, not loaded half.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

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

}  // namespace
