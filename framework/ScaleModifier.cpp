/*
 * Derives the canvas match from the screen's aspect ratio, then lays the canvas out with it.
 */
#include "framework/ScaleModifier.h"

#include "platform/input.h"
#include "platform/log.h"

float ScaleModifier::MatchFor(int screenWidth, int screenHeight) {
    if (screenHeight <= 0) return 1.0f;
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // 1080x2400 gives 0.45 and matches the width; 1080x1920 gives exactly 0.5625, which is not
    // below the limit, and matches the height.
    return aspect < kNarrowAspect ? 0.0f : 1.0f;
}

void ScaleModifier::Apply() {
    if (applied_) return;
    // Set before the lookup, so a missing scaler is logged once and not retried.
    applied_ = true;
    canvasScaler = GetComponent<CanvasScaler>();
    if (!canvasScaler) {
        Debug::LogWarning(gameObject()->name() + " has a ScaleModifier but no CanvasScaler; its scale stays as it is");
        return;
    }
    canvasScaler->matchWidthOrHeight = MatchFor(Screen::width(), Screen::height());
    if (auto* rect = dynamic_cast<RectTransform*>(transform())) LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}
