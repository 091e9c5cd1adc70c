/*
 * Sets the scaler's match from the screen's aspect; Follow reruns Apply once the size differs from
 * the recorded one.
 */
#include "framework/ScaleModifier.h"

#include "platform/input.h"
#include "platform/log.h"

float ScaleModifier::MatchFor(int screenWidth, int screenHeight) {
    if (screenHeight <= 0) return 1.0f;
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // 1080x1920 is exactly 0.5625, so it matches height; 1080x2400 is 0.45 and matches width.
    return aspect < kNarrowAspect ? 0.0f : 1.0f;
}

void ScaleModifier::Apply() {
    if (applied_) return;
    // Set before the lookup, so a missing scaler warns only once.
    applied_ = true;
    canvasScaler = GetComponent<CanvasScaler>();
    if (!canvasScaler) {
        Debug::LogWarning(gameObject()->name() + " has a ScaleModifier but no CanvasScaler; its scale stays as it is");
        return;
    }
    width_ = Screen::width();
    height_ = Screen::height();
    canvasScaler->matchWidthOrHeight = MatchFor(width_, height_);
    if (auto* rect = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void ScaleModifier::Follow() {
    if (!applied_ || !canvasScaler || (Screen::width() == width_ && Screen::height() == height_)) return;
    // Without this reset Apply would return at its guard.
    applied_ = false;
    Apply();
}
