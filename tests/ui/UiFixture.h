#pragma once
// A headless 540 x 960 game with one UI scene built by the test.

#include <functional>

#include "engine/headless/HeadlessApp.h"
#include "platform/ui.h"

class UiFixture {
public:
    explicit UiFixture(std::function<void()> build, int width = 540, int height = 960) : app(1.0f / 60.0f, width, height) {
        SceneManager::RegisterScene("UiTest", std::move(build));
        app.Boot("UiTest");
        app.StepFrames(1);
    }
    HeadlessApp app;
};

// A canvas without scaling (1 canvas unit = 1 pixel) filling the screen.
inline RectTransform* PlainCanvas() {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    return static_cast<RectTransform*>(canvas->transform());
}

inline RectTransform* Child(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = UI::CreateUIObject(name, parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->AnchorAt(anchor, position, size);
    return rect;
}

inline Vector2 Centre(Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
