// A PNG file as the game loads its pictures: whatever it holds, it loads
// within the size cap or is refused with a message that names the file.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzQuiet.h"
#include "fuzz/FuzzScratch.h"
#include "platform/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = QuietLog();
    (void)quiet;
    const std::string path = WriteScratch("picture.png", data, size);
    auto loaded = Texture2D::LoadPNG(path);
    if (!loaded) {
        if (loaded.error().find(path) == std::string::npos) __builtin_trap();
        return 0;
    }
    const Texture2D& t = *loaded.value();
    if (t.width() < 1 || t.height() < 1 || t.width() > Texture2D::kMaxPngSide || t.height() > Texture2D::kMaxPngSide)
        __builtin_trap();
    (void)t.GetPixel(t.width() - 1, t.height() - 1);
    return 0;
}
