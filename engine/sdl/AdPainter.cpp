/*
 * Draws the simulated ads as batched quads in pixel coordinates with y pointing up: banners first,
 * then the full-screen overlay above them. Paint stores the shaders, white texture and projection
 * that Fill and Line read, so those helpers rely on it having set them. Nothing is drawn when
 * there is neither a banner nor an overlay.
 */
#include "engine/sdl/AdPainter.h"

#include <cmath>

#include "engine/adsim/AdSim.h"
#include "engine/sdl/GlResources.h"
#include "engine/sdl/GlyphAtlas.h"
#include "engine/sdl/QuadBatch.h"
#include "platform/ui.h"

namespace {

constexpr Color kBackdrop{0.07f, 0.08f, 0.12f, 0.94f};
constexpr Color kBannerFill{0.96f, 0.93f, 0.55f, 1.0f};
constexpr Color kBannerEdge{0.55f, 0.45f, 0.1f, 1.0f};
constexpr Color kBannerText{0.2f, 0.16f, 0.04f, 1.0f};
constexpr Color kAccent{1.0f, 0.78f, 0.2f, 1.0f};
constexpr Color kText{0.95f, 0.95f, 0.97f, 1.0f};
constexpr Color kDim{0.7f, 0.72f, 0.78f, 1.0f};
constexpr Color kCloseFill{0.92f, 0.92f, 0.95f, 1.0f};
constexpr Color kCloseMark{0.1f, 0.1f, 0.14f, 1.0f};

}  // namespace

void AdPainter::Fill(Rect r, Color c) {
    // A fill of full opacity (the banner) hides what lies under it: no blending.
    if (shaders_.plain)
        batch_.Use(shaders_.plain, ortho_, 0, false, c.a < 1.0f);
    else
        batch_.Use(shaders_.textured, ortho_, white_, false);
    Vector3 corners[4] = {{r.x, r.y, 0}, {r.xMax(), r.y, 0}, {r.xMax(), r.yMax(), 0}, {r.x, r.yMax(), 0}};
    batch_.Add(corners, {0, 0, 1, 1}, c);
}

// The four strips lie inside the rectangle and overlap at its corners, so a translucent colour
// would be blended twice there.
void AdPainter::Frame(Rect r, float t, Color c) {
    Fill({r.x, r.y, r.width, t}, c);
    Fill({r.x, r.yMax() - t, r.width, t}, c);
    Fill({r.x, r.y, t, r.height}, c);
    Fill({r.xMax() - t, r.y, t, r.height}, c);
}

// Each byte is taken as one code point. Measuring and glyph lookup use the same whole pixel size,
// so the centring matches what is drawn.
void AdPainter::Line(const std::string& text, Vector2 centre, float pixelSize, Color c) {
    auto font = Font::Default();
    const int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    float width = 0;
    for (char ch : text) width += font->Advance(static_cast<unsigned char>(ch), static_cast<float>(size));
    // The baseline sits so the line's ascent and descent are centred.
    float pen = std::round(centre.x - width / 2);
    // With centre 100, ascent 20 and descent 6 the baseline is 93, and the line spans 87 to 113.
    const float baseline =
        std::round(centre.y - (font->Ascent(static_cast<float>(size)) - font->Descent(static_cast<float>(size))) / 2);
    for (char ch : text) {
        const char32_t cp = static_cast<unsigned char>(ch);
        const GlyphAtlas::Glyph* g = atlas_.Find(font->path(), size, cp);
        // A missing or empty glyph draws nothing, but the pen still advances, so spaces keep their
        // width.
        if (g && !g->empty) {
            batch_.Use(shaders_.coverage, ortho_, GlResources::Texture(atlas_.texture()), true);
            float x = pen + g->left, top = baseline + g->top, y = top - g->height;
            Vector3 corners[4] = {{x, y, 0}, {x + g->width, y, 0}, {x + g->width, top, 0}, {x, top, 0}};
            batch_.Add(corners, g->uv, c);
        }
        pen += font->Advance(cp, static_cast<float>(size));
    }
}

void AdPainter::Paint(const QuadShaders& shaders, GLuint white, int width, int height) {
    auto banners = AdSim::Banners();
    auto overlay = AdSim::Overlay();
    if (banners.empty() && !overlay) return;
    shaders_ = shaders;
    white_ = white;
    ortho_ = Matrix4x4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    for (const AdSim::BannerState& b : banners) {
        Fill(b.rect, kBannerFill);
        // The edge is 4% of the height but at least one pixel: a banner 50 high gets 2, one 20
        // high gets 1 instead of 0.8.
        Frame(b.rect, std::max(1.0f, b.rect.height * 0.04f), kBannerEdge);
        Line(b.label, {b.rect.x + b.rect.width / 2, b.rect.y + b.rect.height / 2}, b.rect.height * 0.36f, kBannerText);
    }
    if (overlay) {
        const AdSim::OverlayLayout& l = overlay->layout;
        Fill(l.screen, kBackdrop);
        Line(overlay->title, l.title, l.titleSize, kAccent);
        Line(overlay->subtitle, l.subtitle, l.textSize, kText);
        Line(overlay->countdown, l.countdown, l.textSize, kDim);
        // The countdown as a bar that empties along the bottom of the text block.
        const auto config = AdSim::CurrentConfig();
        // A zero duration gives an empty bar instead of a division by zero. With 12 of 30 seconds
        // left the share is 0.4.
        const float share = config.duration > 0 ? static_cast<float>(overlay->secondsLeft / config.duration) : 0.0f;
        const float barWidth = l.screen.width * 0.6f, barHeight = l.textSize * 0.35f;
        // For a countdown at y 100 and text size 20 the bar spans y 72 to 79, just below the text.
        Rect bar{l.countdown.x - barWidth / 2, l.countdown.y - l.textSize * 1.4f, barWidth, barHeight};
        Fill(bar, {1, 1, 1, 0.15f});
        // The left edge stays put, so the bar shrinks leftwards; the clamp keeps it within its
        // track.
        Fill({bar.x, bar.y, bar.width * std::clamp(share, 0.0f, 1.0f), bar.height}, kAccent);
        Fill(l.closeButton, kCloseFill);
        Line("X", {l.closeButton.x + l.closeButton.width / 2, l.closeButton.y + l.closeButton.height / 2},
             l.closeButton.height * 0.6f, kCloseMark);
    }
    batch_.Flush();
}
