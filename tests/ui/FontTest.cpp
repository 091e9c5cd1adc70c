// Fonts from files that are not fonts, or hostile ones: FreeType reads them,
// a failure is reported once and cached, and text still lays out.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "platform/storage.h"
#include "platform/ui.h"

namespace {

// Builds broken, hostile and altered font files in memory, loads them through the font cache and
// checks the errors logged and the metrics that come back. The helpers read and write big-endian
// numbers at fixed table offsets, either to assemble a font from nothing or to patch a copy of the
// shipped one. The fixture points the asset root at a temporary folder and collects error
// messages, so a test writes its file first, then loads it by its path under that root.
void Put16(std::string& b, std::size_t at, unsigned v) {
    b[at] = static_cast<char>(v >> 8);
    b[at + 1] = static_cast<char>(v);
}
void Put32(std::string& b, std::size_t at, unsigned v) {
    Put16(b, at, v >> 16);
    Put16(b, at + 2, v & 0xFFFF);
}

// A 64 KB font whose cmap claims 32767 format-4 segments, each ending at
// U+FFFE, with the rest of the table cut off by the end of the file. A
// reader that trusts the counts expands it to two billion code points.
std::string HostileCmapFont() {
    const char* tags[] = {"cmap", "head", "hhea", "hmtx", "maxp"};
    // The cmap gets 12 bytes for its header and one encoding record, 14 for the format-4 header
    // and 65534 for the end codes alone: 32767 segments of two bytes.
    const std::size_t sizes[] = {12 + 14 + 65534, 54, 36, 4, 6};
    std::size_t offset = 12 + 16 * 5;
    std::string b(offset, '\0');
    Put32(b, 0, 0x00010000);
    Put16(b, 4, 5);
    std::size_t at[5];
    for (int t = 0; t < 5; ++t) {
        at[t] = offset;
        std::size_t rec = 12 + 16 * static_cast<std::size_t>(t);
        b.replace(rec, 4, tags[t]);
        Put32(b, rec + 8, static_cast<unsigned>(offset));
        Put32(b, rec + 12, static_cast<unsigned>(sizes[t]));
        // Tables start on four-byte boundaries: the 54 bytes of head take up 56, while the
        // directory keeps the true length.
        offset += (sizes[t] + 3) & ~std::size_t(3);
    }
    // Everything not written below stays zero, so only fields that need a value are set.
    b.resize(offset, '\0');
    std::size_t cmap = at[0], head = at[1], hhea = at[2], hmtx = at[3], maxp = at[4];
    Put16(b, cmap + 2, 1);
    Put16(b, cmap + 4, 3);
    Put16(b, cmap + 6, 1);
    // The offset counts from the start of the cmap, so the subtable begins at cmap + 12, right
    // behind the record.
    Put32(b, cmap + 8, 12);
    Put16(b, cmap + 12, 4);       // format
    Put16(b, cmap + 14, 0xFFFF);  // length
    // The field holds twice the segment count.
    Put16(b, cmap + 18, 65534);   // 32767 segments
    // End codes begin after the 12 + 14 bytes of headers; the last one ends at 65560, exactly the
    // size given to the table.
    for (std::size_t s = 0; s < 32767; ++s) Put16(b, cmap + 26 + 2 * s, 0xFFFE);
    Put32(b, head, 0x00010000);
    Put32(b, head + 12, 0x5F0F3CF5);
    Put16(b, head + 18, 1000);
    Put32(b, hhea, 0x00010000);
    Put16(b, hhea + 4, 800);
    // A negative descender of -200 in 16-bit two's complement.
    Put16(b, hhea + 6, 0x10000 - 200);
    // One advance entry, which matches the four bytes reserved for hmtx.
    Put16(b, hhea + 34, 1);
    Put16(b, hmtx, 500);
    Put32(b, maxp, 0x00005000);
    Put16(b, maxp + 4, 1);
    return b;
}

// Reads from the source assets directly, so the redirected asset root of the fixture doesn't
// matter here.
std::string ShippedDefaultFont() {
    std::ifstream in(std::string(SPINDLE_ASSET_DIR) + "/fonts/DejaVuSans.ttf", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The casts to unsigned char keep bytes of 0x80 and above from being sign-extended where char is
// signed.
unsigned Get16(const std::string& b, std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(b[at]) << 8 | static_cast<unsigned char>(b[at + 1]));
}

// Where the table `tag` starts in a font file.
std::size_t TableAt(const std::string& b, const char* tag) {
    for (unsigned t = 0; t < Get16(b, 4); ++t) {
        std::size_t rec = 12 + 16 * static_cast<std::size_t>(t);
        if (b.compare(rec, 4, tag) == 0) return static_cast<std::size_t>(Get16(b, rec + 8)) << 16 | Get16(b, rec + 10);
    }
    ADD_FAILURE() << "no " << tag << " table";
    return 0;
}

// The shipped default font with its header's units per em replaced: the
// outlines stay as drawn, so a small value makes every glyph enormous.
std::string DefaultFontWithUnitsPerEm(unsigned unitsPerEm) {
    std::string b = ShippedDefaultFont();
    Put16(b, TableAt(b, "head") + 18, unitsPerEm);
    return b;
}

// The shipped default font with every glyph's advance 65535 units (32 em),
// while its header still declares its true widest advance.
std::string DefaultFontWithHugeAdvances() {
    std::string b = ShippedDefaultFont();
    // The entry count sits at hhea + 34. Each entry is an advance and a side bearing, four bytes
    // together, so the loop steps by four and leaves the bearings alone.
    const std::size_t metrics = Get16(b, TableAt(b, "hhea") + 34), hmtx = TableAt(b, "hmtx");
    for (std::size_t g = 0; g < metrics; ++g) Put16(b, hmtx + 4 * g, 0xFFFF);
    return b;
}

class FontFiles : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetEchoToStderr(false);
        token_ = Debug::LogMessageReceived().Subscribe([this](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Error) errors.push_back(m);
        });
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() / ("spindle-fonts-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "fonts");
        // Has to be read before the root is replaced, since TearDown puts it back.
        previous_ = Storage::AssetRoot();
        Storage::SetAssetRoot(dir_.string());
    }
    void TearDown() override {
        Storage::SetAssetRoot(previous_);
        // The subscribed lambda captures this fixture, so it must be gone before the fixture is
        // destroyed.
        Debug::LogMessageReceived().Unsubscribe(token_);
        Debug::SetEchoToStderr(true);
        // With an error code, a failed removal doesn't throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The name is relative to the asset root, as in Font::Load. The temporary stream closes at the
    // end of the statement, so the bytes are on disk before a load follows.
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::vector<std::string> errors;

private:
    std::filesystem::path dir_;
    std::string previous_;
    int token_ = 0;
};

TEST_F(FontFiles, AFontThatDoesNotLoadIsReportedOnceAndCachedAsFailed) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"fonts/Garbage.ttf", "this is not a font at all"},
        {"fonts/Empty.ttf", ""},
        {"fonts/Missing.ttf", ""},  // not written
    };
    for (const auto& c : cases)
        if (std::string(c.name) != "fonts/Missing.ttf") Write(c.name, c.bytes);
    for (const auto& c : cases) {
        errors.clear();
        auto first = Font::Load(c.name);
        // Compares pointers: later loads must return the very same object, and the single error
        // expected below covers all four loads.
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Font::Load(c.name), first) << c.name;
        EXPECT_EQ(errors.size(), 1u) << c.name;
        EXPECT_TRUE(first->path().empty()) << c.name;
        // Even without the glyph the advance is positive, so text keeps a width.
        EXPECT_GT(first->Advance(U'a', 20), 0.0f) << c.name;
        EXPECT_FALSE(first->HasGlyph(U'a')) << c.name;
    }
}

TEST_F(FontFiles, AFontOfAbsurdGlyphSizeIsNamedAndAnsweredByTheDefault) {
    // The redirected root starts out empty, so the default has to be put there before it is asked
    // for.
    Write("fonts/DejaVuSans.ttf", DefaultFontWithUnitsPerEm(2048));  // the default, as shipped
    const std::shared_ptr<Font> fallback = Font::Default();
    ASSERT_FALSE(fallback->path().empty());
    const struct {
        unsigned unitsPerEm;
        bool replaced;
    } cases[] = {{16, true}, {64, true}, {1024, false}, {2048, false}};
    for (const auto& c : cases) {
        const std::string name = "fonts/Em" + std::to_string(c.unitsPerEm) + ".ttf";
        Write(name, DefaultFontWithUnitsPerEm(c.unitsPerEm));
        errors.clear();
        auto font = Font::Load(name);
        EXPECT_EQ(Font::Load(name), font) << name;
        EXPECT_FALSE(font->path().empty()) << name;
        if (!c.replaced) {
            EXPECT_TRUE(errors.empty()) << name << ": " << (errors.empty() ? "" : errors[0]);
            // Advances grow as the em shrinks: 1024 units instead of 2048 doubles them.
            EXPECT_NEAR(font->Advance(U'a', 20), fallback->Advance(U'a', 20) * 2048.0f / c.unitsPerEm, 0.01f) << name;
            continue;
        }
        // Fatal, because the next checks read errors[0].
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(std::to_string(c.unitsPerEm) + " units per em"), std::string::npos) << errors[0];
        EXPECT_EQ(font->path(), fallback->path()) << name;
        EXPECT_EQ(font->Advance(U'a', 20), fallback->Advance(U'a', 20)) << name;
        EXPECT_EQ(font->LineHeight(20), fallback->LineHeight(20)) << name;
    }
}

TEST_F(FontFiles, AGlyphsAdvanceIsHeldWithinTheSpanOfATextFont) {
    Write("fonts/Wide.ttf", DefaultFontWithHugeAdvances());
    auto font = Font::Load("fonts/Wide.ttf");
    ASSERT_FALSE(font->path().empty());
    // Unbounded, 65535 units of a 2048-unit em at size 20 would be about 640.
    for (char32_t c : {U'a', U'W', U'\u00e9'}) EXPECT_EQ(font->Advance(c, 20), Font::kMaxEmSpan * 20) << static_cast<unsigned>(c);
}

TEST_F(FontFiles, AHostileCmapIsFreeTypesProblemNotTheFrames) {
    Write("fonts/Hostile.ttf", HostileCmapFont());
    std::shared_ptr<Font> font;
    ASSERT_NO_THROW(font = Font::Load("fonts/Hostile.ttf"));
    // Accepts both outcomes, a font that loads and one that is refused with a single error.
    EXPECT_LE(errors.size(), 1u);
    EXPECT_EQ(Font::Load("fonts/Hostile.ttf"), font);
    // U+FFFE is the end code that every segment claims.
    for (char32_t c : {U'A', U'\u00fc', U'\ufffe'}) {
        float advance = font->Advance(c, 24);
        EXPECT_TRUE(std::isfinite(advance) && advance >= 0) << static_cast<unsigned>(c);
    }
    EXPECT_TRUE(std::isfinite(font->LineHeight(24)));
}

}  // namespace
