#include "framework/DebugScreen.h"

#include "framework/StartupLog.h"
#include "platform/scene.h"

namespace {

// A line that wraps takes the height of its wrapped text: the column's
// layout gives it its width, the text at that width gives its height.
void FitHeightToWrappedText(GameObject* line, Text* text) {
    auto* element = line->GetComponent<LayoutElement>();
    auto* rect = text->rectTransform();
    if (!element || !rect || text->horizontalOverflow != HorizontalWrapMode::Wrap) return;
    // The layout must run first, or the width read below would not yet be the column's.
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // The huge height leaves the width as the only limit, so the extent is the full wrapped
    // height.
    element->preferredHeight = text->Layout({rect->size().x, 1.0e6f}).extent.y;
}

}  // namespace

void DebugScreen::Start() {
    // What was logged before this screen existed is shown first, once.
    std::vector<StartupLog::Message> early = StartupLog::Take();
    if (!enableTesting) return;
    for (const StartupLog::Message& m : early) OnLogMessage(m.condition, m.stackTrace, m.type);
    subscription_ = Debug::LogMessageReceived().Subscribe(
        [this](const std::string& condition, const std::string& stackTrace, LogType type) {
            OnLogMessage(condition, stackTrace, type);
        });
}

void DebugScreen::OnDestroy() {
    // The subscribed lambda holds this object's pointer, so it must be removed before the object
    // goes. Zero means there is no subscription.
    if (subscription_) Debug::LogMessageReceived().Unsubscribe(subscription_);
    subscription_ = 0;
    PersistentSingleton<DebugScreen>::OnDestroy();
}

void DebugScreen::OnLogMessage(const std::string& condition, const std::string& stackTrace, LogType type) {
    switch (type) {
        case LogType::Error:
        case LogType::Exception:
            // Errors show the message alone; ordinary lines below also carry their stack trace.
            if (errorLog) ShowMessage(condition, {0.0f, 0.0f, 0.0f, 1.0f});
            break;
        case LogType::Log:
        case LogType::Assert:
            if (messageLog) ShowMessage(condition + stackTrace, {1.0f, 1.0f, 1.0f, 1.0f});
            break;
        case LogType::Warning:
            break;
    }
}

void DebugScreen::ShowMessage(const std::string& msg, Color color) {
    // Building a line may itself log something, which would lead back here; such a message is
    // dropped instead of starting a second line inside the first.
    if (adding_ || !content) return;
    if (!textTemplate) {
        // A warning, which this screen never shows, so it cannot call itself.
        if (!warnedNoTemplate_) Debug::LogWarning("DebugScreen has no line template; log lines stay off the screen");
        // Limits the warning to one for this screen, however many lines arrive.
        warnedNoTemplate_ = true;
        return;
    }
    adding_ = true;
    // The newest line stays in view, unless the reader has scrolled back.
    ScrollRect* scroll = content->gameObject()->GetComponentInParent<ScrollRect>();
    // Position 0 is the bottom. It is read before the line is added, because the taller content
    // would change it.
    const bool followEnd = scroll && scroll->verticalNormalizedPosition() <= 0.01f;
    GameObject* line = Instantiate(textTemplate, content.Get());
    if (line) {
        line->transform()->SetAsLastSibling();
        if (Text* text = line->GetComponentInChildren<Text>()) {
            text->SetText(msg);
            text->color = color;
            FitHeightToWrappedText(line, text);
        }
    }
    // The content needs its new height before the scroll position is set, or the end would be that
    // of the old column.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content.Get());
    if (followEnd) {
        scroll->SetVerticalNormalizedPosition(0.0f);
        LayoutRebuilder::ForceRebuildLayoutImmediate(content.Get());
    }
    adding_ = false;
}

void DebugScreen::ClearLog_Button() {
    if (!content) return;
    // Walks a copy of the child list, so destroying a child cannot disturb the loop.
    for (Transform* child : std::vector<Transform*>(content->children())) Object::Destroy(child->gameObject());
}
