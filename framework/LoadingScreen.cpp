#include "framework/LoadingScreen.h"

#include <algorithm>

#include "platform/time.h"

void LoadingScreen::Show(float minActiveTime) {
    canClose = false;
    if (progressImage) progressImage->fillAmount = 0.0f;
    if (loadingText) loadingText->SetText("");
    gameObject()->SetActive(true);
    // Laid out now, so that it takes every tap from this very frame on: the
    // second tap of a double tap lands on the overlay, not on what it covers.
    LayoutRebuilder::ForceRebuildLayoutImmediate(dynamic_cast<RectTransform*>(transform()));
    OnOpen.Invoke();
    // The timer of an earlier Show gives way to this one.
    StopAllRoutines();
    StartRoutine(CloseAfterMinimumActiveTimer(minActiveTime));
}

void LoadingScreen::Close() {
    if (!gameObject()->activeInHierarchy()) OnCloseScreen();
    canClose = true;
}

void LoadingScreen::UpdateText(const std::string& msg) {
    if (loadingText) loadingText->SetText(msg);
}

void LoadingScreen::UpdateProgress(float value) {
    if (progressImage) progressImage->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void LoadingScreen::OnCloseScreen() {
    OnClose.Invoke();
    Invoke(OnCloseSingle);
    gameObject()->SetActive(false);
}

Routine LoadingScreen::CloseAfterMinimumActiveTimer(float time) {
    float remaining = time;
    while (remaining > 0.0f) {
        UpdateProgress(1.0f - remaining / time);
        remaining -= Time::DeltaTime();
        co_await NextFrame();
    }
    while (!canClose) co_await NextFrame();
    OnCloseScreen();
}
