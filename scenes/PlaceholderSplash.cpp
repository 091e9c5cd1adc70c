/*
 * Shows a centred title, waits for the delay, then raises the loading overlay, if there is one,
 * before loading the next scene in the background.
 */
#include "scenes/PlaceholderSplash.h"

#include "framework/LoadingScreen.h"
#include "platform/ui.h"

void PlaceholderSplash::Start() { StartRoutine(MoveOn()); }

Routine PlaceholderSplash::MoveOn() {
    co_await WaitForSeconds{delay};
    // The arriving scene closes the overlay once it is up.
    if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Show(1.0f);
    SceneManager::LoadScene(nextScene, LoadMode::Background);
}

void BuildPlaceholderSplashContent(const std::string& nextScene) {
    GameObject* canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.5f);
    GameObject* title = UI::CreateUIObject("Title", canvas->transform());
    static_cast<RectTransform*>(title->transform())->AnchorAt({0.5f, 0.5f}, {0, 0}, {900, 300});
    auto* label = title->AddComponent<Text>();
    label->SetText("Spindle");
    label->fontSize = 200;
    label->alignment = TextAnchor::MiddleCenter;
    // Setting nextScene after the component is added is in time, because MoveOn reads it only once
    // the delay has passed.
    canvas->AddComponent<PlaceholderSplash>()->nextScene = nextScene;
}
