// A font file as the game opens it, through FreeType: whatever it holds, the
// font loads or is refused with a message, and what loads measures text with
// finite metrics no larger than a text font's.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/World.h"
#include "fuzz/FuzzQuiet.h"
#include "fuzz/FuzzScratch.h"
#include "platform/storage.h"
#include "platform/ui.h"

namespace {
bool Sane(float value, float pixelSize) {
    return std::isfinite(value) && std::fabs(value) <= Font::kMaxEmSpan * pixelSize;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = QuietLog();
    (void)quiet;
    WriteScratch("fonts/Fuzz.ttf", data, size);
    Storage::SetAssetRoot(ScratchFolder());
    World world;  // the font cache lives in the World's run state: each input is opened afresh
    auto font = Font::Load("fonts/Fuzz.ttf");
    if (!font) __builtin_trap();
    constexpr float kSize = 32;
    for (char32_t c : {U'A', U'g', U' ', U'\u00e9', U'\u3042', U'\U0001F600', U'\uFFFF'}) {
        if (!Sane(font->Advance(c, kSize), kSize)) __builtin_trap();
        (void)font->HasGlyph(c);
    }
    if (!Sane(font->Ascent(kSize), kSize) || !Sane(font->Descent(kSize), kSize) || !Sane(font->LineHeight(kSize), kSize))
        __builtin_trap();
    return 0;
}
