#include "scenes/LatheControls.h"

#include <algorithm>
#include <string>

#include "ads/AdManager.h"
#include "carving/WoodCuttingController.h"
#include "level/GameSceneManager.h"
#include "level/MatchPercentage.h"
#include "localization/Localization.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/time.h"
#include "scenes/MenuLayout.h"
#include "scenes/ScreenFit.h"
#include "scenes/UiKit.h"

namespace {

constexpr Color kIdle{0.93f, 0.89f, 0.80f, 1.0f};
constexpr Color kFixColor{0.85f, 0.25f, 0.2f, 1.0f};
// How often the match label is recomputed, seconds.
constexpr float kMatchPeriod = 0.25f;
// Canvas units between the top of a bottom banner and the controls above it.
constexpr float kBannerGap = 12.0f;
// How much larger the bottom rows are shown on the screen's side. They grow
// from their lower edge's middle, which stays where the banner wants it.
constexpr float kLandscapeRowScale = 1.15f;
// How much larger a popup's card is shown on the screen's side.
constexpr float kLandscapeCardScale = 1.75f;

Text* AddLabel(Transform* parent, const std::string& text, int size) {
    Text* label = UiKit::AddText(parent, "Text", text, size, kIdle);
    UiKit::RectOf(label->gameObject())->StretchToParent(8, 8, 8, 8);
    return label;
}

}  // namespace

LatheControls* LatheControls::Build(WoodCuttingController* controller) {
    GameObject* canvas = ScreenFit::CreateCanvas("Canvas");
    auto* controls = canvas->AddComponent<LatheControls>();
    controls->_Layout = canvas->AddComponent<MenuLayout>();
    controls->_Controller = controller;
    Transform* root = ScreenFit::AddSafeArea(canvas->transform());
    controls->_SafeArea = root;

    GameObject* match = UI::CreateUIObject("Match", root);
    // Under the level number, between the coins and the fix-log offer; on
    // the screen's side right of the number, so the lathe can reach higher,
    // and larger there: its top 30 units below the screen's, its left end
    // 30 units clear of the level badge (380 units wide, shown as the corners).
    UiKit::RectOf(match)->AnchorAt({0.5f, 1.0f}, {0, -140}, {300, 80});
    constexpr float m = LatheControls::kLandscapeMatchScale;
    constexpr float badge = 190.0f * LatheControls::kLandscapeCornerScale;
    controls->_Layout->Place(UiKit::RectOf(match), {{0.5f, 1.0f}, {0.0f, -180.0f}, 1.0f},
                             {{0.5f, 1.0f}, {badge + 30.0f + 150.0f * m, -(30.0f + 40.0f * m)}, m});
    controls->_MatchLabel = AddLabel(match->transform(), "", 48);

    GameObject* fix = UI::CreateUIObject("FixLog", root);
    // Below the settings and restart controls of the top-right corner; on
    // the screen's side larger, as they are.
    UiKit::RectOf(fix)->AnchorAt({1.0f, 1.0f}, {-30, -170}, {340, 110});
    constexpr float k = LatheControls::kLandscapeCornerScale;
    controls->_Layout->Place(UiKit::RectOf(fix), {{1.0f, 1.0f}, {-200.0f, -225.0f}, 1.0f},
                             {{1.0f, 1.0f}, {-30.0f - 170.0f * k, -(60.0f + 120.0f * k + 55.0f * k)}, k});
    UiKit::AddImage(fix, UiKit::ButtonSprite(), kFixColor, true);
    fix->AddComponent<Button>()->onClick.Subscribe([controls] { controls->FixLog(); });
    Text* fixLabel = AddLabel(fix->transform(), "Fix log", 50);
    fixLabel->fontStyle = FontStyle::Bold;
    fixLabel->color = Color::White();
    fix->SetActive(false);
    controls->_FixButton = fix;
    return controls;
}

void LatheControls::AddBottomRow(RectTransform* row) {
    if (!row) return;
    bottomRows_.push_back({row, row->anchoredPosition.y});
    bottomMargin_ = std::min(bottomMargin_, row->offsetMin().y);
}

void LatheControls::AddCardAboveBanner(RectTransform* card) {
    if (card) cards_.push_back({card, card->anchoredPosition.y});
}

void LatheControls::FixLog() {
    if (GameSceneManager* manager = GameSceneManager::Instance())
        manager->Button_FixLogButton();
    else
        Debug::LogWarning("There is no game scene manager; the fix-log control does nothing");
}

int LatheControls::MatchPercent(float share) {
    // The same whole number the level complete panel judges the stars by.
    return MatchPercentage::FromShare(share);
}

void LatheControls::KeepClearOfBanner() {
    AdManager* ads = AdManager::Instance();
    auto* canvas = GetComponent<Canvas>();
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    const float banner = ads ? ads->BannerHeight(BannerPosition::Bottom) / scale : 0.0f;
    // The rows already stand above the edge by their authored margin; they
    // move up only by what the banner takes beyond it, so the lathe above
    // keeps its room (in landscape there is little to spare).
    const int shape = Screen::width() > Screen::height() ? 1 : 0;
    if (shape != shape_) {
        shape_ = shape;
        const float k = shape == 1 ? kLandscapeRowScale : 1.0f;
        for (auto& [row, authoredY] : bottomRows_) row->SetLocalScale({k, k, 1.0f});
        const float c = shape == 1 ? kLandscapeCardScale : 1.0f;
        for (auto& [card, authoredY] : cards_) card->SetLocalScale({c, c, 1.0f});
    }
    if (banner == banner_) return;
    banner_ = banner;
    const float room = banner > 0.0f ? std::max(0.0f, banner + kBannerGap - bottomMargin_) : 0.0f;
    for (auto& [row, authoredY] : bottomRows_) row->anchoredPosition.y = authoredY + room;
    for (auto& [card, authoredY] : cards_) card->anchoredPosition.y = authoredY + std::max(0.0f, banner) * 0.5f;
}

void LatheControls::Update() {
    KeepClearOfBanner();
    if (!_Controller || !_MatchLabel || Time::GetTime() < nextMatchUpdate_) return;
    nextMatchUpdate_ = Time::GetTime() + kMatchPeriod;
    const int percent = MatchPercent(_Controller->CalculateEasierPercentage());
    // Written again when the language changes too (it is set after the first frame).
    if (percent == shownPercent_ && Localization::LanguageKey == shownLanguage_) return;
    shownPercent_ = percent;
    shownLanguage_ = Localization::LanguageKey;
    Localization::SetFormatted(_MatchLabel, "Match {0}%", std::to_string(percent));
}
