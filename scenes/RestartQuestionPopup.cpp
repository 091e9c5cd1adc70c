#include "scenes/RestartQuestionPopup.h"

#include "level/GameSceneManager.h"
#include "level/RestartQuestion.h"
#include "platform/ui.h"
#include "scenes/PopupCard.h"
#include "scenes/UiKit.h"

namespace {

using UiKit::RectOf;

constexpr Color kRestartOrange{0.96f, 0.55f, 0.16f, 1.0f};
constexpr Color kKeepGreen{0.27f, 0.66f, 0.33f, 1.0f};

}  // namespace

namespace RestartQuestionPopup {

RestartQuestion* Build(Transform* canvas, GameSceneManager* manager) {
    // Dims the whole scene and takes every tap aimed past the card, so a
    // second tap of the restart control lands on it and does nothing.
    GameObject* layer = PopupCard::AddScreenLayer(canvas, "RestartQuestion", PopupCard::kBackdrop);
    auto* question = layer->AddComponent<RestartQuestion>();
    question->_Manager = Ref<GameSceneManager>(manager);

    // Small enough to stay centred above a bottom banner on its side.
    GameObject* card = UI::CreateUIObject("Panel", PopupCard::ControlsOf(layer));
    RectOf(card)->AnchorAt({0.5f, 0.5f}, {0, 0}, {820, 470});
    UiKit::AddImage(card, UiKit::PanelSprite(), UiKit::kPanel, true);
    Text* title = UiKit::AddText(card->transform(), "Title", "Restart this level?", 64, UiKit::kInk, FontStyle::Bold);
    RectOf(title->gameObject())->AnchorAt({0.5f, 1.0f}, {0, -40}, {740, 90});
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 36;
    title->resizeTextMaxSize = 64;
    Text* line = UiKit::AddText(card->transform(), "Message", "The cuts you made will be lost.", 46, UiKit::kInk);
    RectOf(line->gameObject())->AnchorAt({0.5f, 1.0f}, {0, -150}, {740, 120});

    Button* restart = UiKit::AddTextButton(card->transform(), "RestartButton", "Restart", {0.5f, 0.0f}, {-185, 40},
                                           {340, 130});
    restart->GetComponent<Image>()->color = kRestartOrange;
    restart->onClick.Subscribe([question] { question->Button_Confirm(); });
    Button* keep = UiKit::AddTextButton(card->transform(), "KeepButton", "Keep carving", {0.5f, 0.0f}, {185, 40},
                                        {340, 130});
    keep->GetComponent<Image>()->color = kKeepGreen;
    keep->onClick.Subscribe([question] { question->Button_Cancel(); });
    layer->SetActive(false);
    return question;
}

}  // namespace RestartQuestionPopup
