#include "scenes/LatheToolStrip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdManager.h"
#include "carving/WoodCuttingController.h"
#include "data/PersistentData.h"
#include "level/GameSceneManager.h"
#include "level/MatchPercentage.h"
#include "platform/log.h"
#include "platform/texture.h"
#include "platform/time.h"
#include "tools/PaintTool.h"
#include "tools/Tool.h"

namespace {

constexpr Color kIdle{0.93f, 0.89f, 0.80f, 1.0f};
constexpr Color kChosen{1.0f, 0.78f, 0.30f, 1.0f};
// How often the match label is recomputed, seconds.
constexpr float kMatchPeriod = 0.25f;
// Canvas units between the top of a bottom banner and the controls above it.
constexpr float kBannerGap = 12.0f;

// Paint colours of the stand-in row. None is black: black paint texels mean "unpainted".
const Color kPaints[] = {{0.95f, 0.95f, 0.95f, 1}, {0.86f, 0.18f, 0.16f, 1}, {0.98f, 0.75f, 0.15f, 1},
                         {0.20f, 0.65f, 0.30f, 1}, {0.18f, 0.42f, 0.85f, 1}, {0.45f, 0.25f, 0.15f, 1}};

RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

Image* AddImage(GameObject* go, const char* sprite, Color color) {
    auto* image = go->AddComponent<Image>();
    if (sprite) image->sprite = Resources::LoadSprite(sprite);
    image->color = color;
    return image;
}

Text* AddLabel(Transform* parent, const std::string& text, int size) {
    GameObject* go = UI::CreateUIObject("Text", parent);
    RectOf(go)->StretchToParent(8, 8, 8, 8);
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

HorizontalLayoutGroup* AddRow(GameObject* go, float spacing) {
    auto* row = go->AddComponent<HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->childAlignment = TextAnchor::MiddleCenter;
    return row;
}

}  // namespace

LatheToolStrip* LatheToolStrip::Build(WoodCuttingController* controller) {
    GameObject* canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.5f);
    auto* strip = canvas->AddComponent<LatheToolStrip>();
    strip->_Controller = controller;
    Transform* root = canvas->transform();

    GameObject* match = UI::CreateUIObject("Match", root);
    // The two top corners: clear of the log in portrait and in landscape.
    RectOf(match)->AnchorAt({0.0f, 1.0f}, {30, -30}, {600, 120});
    strip->_MatchLabel = AddLabel(match->transform(), "", 64);

    GameObject* fix = UI::CreateUIObject("FixLog", root);
    // Below the settings and restart controls of the top-right corner.
    RectOf(fix)->AnchorAt({1.0f, 1.0f}, {-30, -170}, {400, 120});
    AddImage(fix, "sprites/ui/button.png", {0.85f, 0.25f, 0.2f, 1});
    fix->AddComponent<Button>()->onClick.Subscribe([strip] { strip->FixLog(); });
    AddLabel(fix->transform(), "Fix log", 56);
    fix->SetActive(false);
    strip->_FixButton = fix;

    GameObject* colors = UI::CreateUIObject("Colors", root);
    RectOf(colors)->AnchorAt({0.5f, 0.0f}, {0, 310}, {900, 110});
    AddRow(colors, 24);
    for (int i = 0; i < static_cast<int>(std::size(kPaints)); ++i)
        strip->AddColorButton(colors->transform(), i, kPaints[i]);

    GameObject* tools = UI::CreateUIObject("ToolStrip", root);
    RectOf(tools)->AnchorAt({0.5f, 0.0f}, {0, 130}, {1060, 200});
    AddImage(tools, "sprites/ui/panel.png", {0.18f, 0.16f, 0.14f, 0.85f});
    AddRow(tools, 12);
    strip->_ToolRow = tools->transform();
    for (GameObject* row : {colors, tools}) {
        strip->bottomRows_.push_back({RectOf(row), RectOf(row)->anchoredPosition.y});
        strip->bottomMargin_ = std::min(strip->bottomMargin_, RectOf(row)->offsetMin().y);
    }
    return strip;
}

void LatheToolStrip::AddToolButton(Transform* row, const std::shared_ptr<ToolData>& tool) {
    GameObject* go = UI::CreateUIObject(tool->ID, row);
    RectOf(go)->sizeDelta = {160, 160};
    Image* background = AddImage(go, "sprites/ui/button.png", kIdle);
    go->AddComponent<Button>()->onClick.Subscribe([this, tool] { Equip(tool); });
    GameObject* icon = UI::CreateUIObject("Icon", go->transform());
    RectOf(icon)->StretchToParent(14, 14, 14, 14);
    Image* picture = icon->AddComponent<Image>();
    picture->sprite = tool->ToolSprite;
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    entries_.push_back({tool, background});
}

void LatheToolStrip::AddColorButton(Transform* row, int index, Color color) {
    GameObject* go = UI::CreateUIObject("Color" + std::to_string(index), row);
    RectOf(go)->sizeDelta = {96, 96};
    AddImage(go, "sprites/ui/circle.png", color);
    go->AddComponent<Button>()->onClick.Subscribe([this, color] { ChooseColor(color); });
}

// The tool list is bound to the persistent data only once the scene is up,
// so the buttons are made here rather than when the scene is built.
void LatheToolStrip::Start() {
    PersistentData* data = PersistentData::Instance();
    if (data && data->ToolDataHolder && _ToolRow) {
        for (const auto& category : data->ToolDataHolder->ToolCategories)
            for (const auto& tool : category->ToolDatas) AddToolButton(_ToolRow, tool);
    } else {
        Debug::LogError("The lathe has no tool list; the tool strip stays empty");
    }
}

void LatheToolStrip::Equip(const std::shared_ptr<ToolData>& tool) {
    if (!_Controller || !_Controller->ToolInstantiatePoint) return;
    if (GameObject* old = _Controller->ActiveTool.Get()) Object::Destroy(old);
    _Controller->ActiveTool =
        Instantiate(tool->ToolTemplate.Get(), _Controller->ToolInstantiatePoint->position(), Quaternion::Identity());
    for (Entry& e : entries_) e.background->color = e.tool == tool ? kChosen : kIdle;
}

void LatheToolStrip::ChooseColor(Color color) {
    if (!_Controller) return;
    _Controller->PaintColor = color;
    if (auto* brush = FindObjectOfType<PaintTool>()) brush->OnChangeColor(color);
}

void LatheToolStrip::FixLog() {
    if (GameSceneManager* manager = GameSceneManager::Instance())
        manager->Button_FixLogButton();
    else
        Debug::LogWarning("There is no game scene manager; the fix-log control does nothing");
}

int LatheToolStrip::MatchPercent(float share) {
    // The same whole number the level complete panel judges the stars by.
    return MatchPercentage::FromShare(share);
}

void LatheToolStrip::KeepClearOfBanner() {
    AdManager* ads = AdManager::Instance();
    auto* canvas = GetComponent<Canvas>();
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    const float banner = ads ? ads->BannerHeight(BannerPosition::Bottom) / scale : 0.0f;
    // The rows already stand above the edge by their authored margin; they
    // move up only by what the banner takes beyond it, so the lathe above
    // keeps its room (in landscape there is little to spare).
    const float room = banner > 0.0f ? std::max(0.0f, banner + kBannerGap - bottomMargin_) : 0.0f;
    if (room == bannerRoom_) return;
    bannerRoom_ = room;
    for (auto& [row, authoredY] : bottomRows_) row->anchoredPosition.y = authoredY + room;
}

void LatheToolStrip::Update() {
    KeepClearOfBanner();
    if (!_Controller || !_MatchLabel || Time::GetTime() < nextMatchUpdate_) return;
    nextMatchUpdate_ = Time::GetTime() + kMatchPeriod;
    const int percent = MatchPercent(_Controller->CalculateEasierPercentage());
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    _MatchLabel->SetText("Match " + std::to_string(percent) + "%");
}
