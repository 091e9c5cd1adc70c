#include "scenes/LatheToolStrip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdManager.h"
#include "carving/WoodCuttingController.h"
#include "data/PersistentData.h"
#include "data/PrefsManager.h"
#include "level/GameSceneManager.h"
#include "level/MatchPercentage.h"
#include "platform/log.h"
#include "platform/texture.h"
#include "platform/time.h"
#include "scenes/UiKit.h"
#include "tools/PaintTool.h"
#include "tools/Tool.h"

namespace {

constexpr Color kIdle{0.93f, 0.89f, 0.80f, 1.0f};
constexpr Color kChosen{1.0f, 0.78f, 0.30f, 1.0f};
constexpr Color kLocked{0.45f, 0.42f, 0.38f, 1.0f};
constexpr Color kFixColor{0.85f, 0.25f, 0.2f, 1.0f};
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


// The stages' areas: name (the tap path's part), tool category, title.
struct AreaLook {
    const char* name;
    const char* category;
    const char* title;
};
constexpr AreaLook kAreas[] = {
    {"Carve", "Chisel", "Carve"},
    {"Smooth", "Smoother", "Smooth"},
    {"Polish", "Polisher", "Polish"},
    {"Paint", "Paint", "Paint"},
};

}  // namespace

LatheToolStrip* LatheToolStrip::Build(WoodCuttingController* controller) {
    GameObject* canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.5f);
    auto* strip = canvas->AddComponent<LatheToolStrip>();
    strip->_Controller = controller;
    Transform* root = canvas->transform();

    GameObject* match = UI::CreateUIObject("Match", root);
    // Under the level number, between the coins and the fix-log offer.
    RectOf(match)->AnchorAt({0.5f, 1.0f}, {0, -140}, {300, 80});
    strip->_MatchLabel = AddLabel(match->transform(), "", 48);
    strip->_MatchLabel->color = kIdle;

    GameObject* fix = UI::CreateUIObject("FixLog", root);
    // Below the settings and restart controls of the top-right corner.
    RectOf(fix)->AnchorAt({1.0f, 1.0f}, {-30, -170}, {340, 110});
    UiKit::AddImage(fix, UiKit::ButtonSprite(), kFixColor, true);
    fix->AddComponent<Button>()->onClick.Subscribe([strip] { strip->FixLog(); });
    Text* fixLabel = AddLabel(fix->transform(), "Fix log", 50);
    fixLabel->fontStyle = FontStyle::Bold;
    fix->SetActive(false);
    strip->_FixButton = fix;

    int step = 0;
    for (const AreaLook& look : kAreas) strip->AddArea(root, look.name, look.category, look.title, ++step);
    return strip;
}

// A panel along the bottom: the stage's title and step on the left, its
// tools in the middle, Next on the right. The paint area has its colours
// in a row above it.
void LatheToolStrip::AddArea(Transform* root, const char* name, const char* category, const char* title, int step) {
    GameObject* area = UI::CreateUIObject(name, root);
    RectOf(area)->AnchorAt({0.5f, 0.0f}, {0, 130}, {1060, 220});
    UiKit::AddImage(area, UiKit::PanelSprite(), UiKit::kIconPlate, true);

    GameObject* heading = UI::CreateUIObject("Title", area->transform());
    RectOf(heading)->AnchorAt({0.0f, 0.5f}, {24, 0}, {200, 180});
    Text* stage = UiKit::AddText(heading->transform(), "Step", std::to_string(step) + " / " + std::to_string(std::size(kAreas)),
                                 36, kIdle);
    RectOf(stage->gameObject())->AnchorAt({0.5f, 1.0f}, {0, -20}, {200, 50});
    Text* label = UiKit::AddText(heading->transform(), "Name", title, 56, kChosen, FontStyle::Bold);
    RectOf(label->gameObject())->AnchorAt({0.5f, 0.0f}, {0, 30}, {200, 80});

    GameObject* tools = UI::CreateUIObject("Tools", area->transform());
    RectOf(tools)->AnchorAt({0.0f, 0.5f}, {236, 0}, {580, 190});
    AddRow(tools, 16);

    Button* next = UiKit::AddTextButton(area->transform(), "Next", "Next", {1.0f, 0.5f}, {-20, 0}, {210, 160});

    if (std::string(name) == "Paint") {
        GameObject* colors = UI::CreateUIObject("Colors", area->transform());
        RectOf(colors)->AnchorAt({0.5f, 1.0f}, {0, 130}, {900, 110});
        AddRow(colors, 24);
        for (int i = 0; i < static_cast<int>(std::size(kPaints)); ++i)
            AddColorButton(colors->transform(), i, kPaints[i]);
    }
    bottomRows_.push_back({RectOf(area), RectOf(area)->anchoredPosition.y});
    bottomMargin_ = std::min(bottomMargin_, RectOf(area)->offsetMin().y);
    _Areas.push_back({category, area, tools->transform(), next});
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
    GameObject* lock = UI::CreateUIObject("Lock", go->transform());
    RectOf(lock)->AnchorAt({1.0f, 0.0f}, {6, -6}, {64, 64});
    UiKit::AddImage(lock, Resources::LoadSprite("sprites/ui/lock.png"), Color::White(), false);
    entries_.push_back({tool, background, lock});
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
    if (!data || !data->ToolDataHolder) {
        Debug::LogError("The lathe has no tool list; the tool areas stay empty");
        return;
    }
    for (const StageArea& area : _Areas) {
        auto category = data->ToolDataHolder->FindCategory(area.category);
        if (!category) {
            Debug::LogError("The tool list has no category " + area.category + "; its stage has no tools");
            continue;
        }
        for (const auto& tool : category->ToolDatas)
            if (tool) AddToolButton(area.tools, tool);
    }
    ShowLocks();
}

bool LatheToolStrip::CanPick(ToolData& tool) {
    if (tool.Locked && PrefsManager::GetToolUnlockStatus(tool.ID)) tool.Locked = false;
    return !tool.Locked;
}

// A locked tool is dimmed under its lock badge until it is bought.
void LatheToolStrip::ShowLocks() {
    for (Entry& e : entries_) {
        const bool open = CanPick(*e.tool);
        e.lock->SetActive(!open);
        if (!open) e.background->color = kLocked;
    }
}

void LatheToolStrip::Equip(const std::shared_ptr<ToolData>& tool) {
    if (!_Controller || !_Controller->ToolInstantiatePoint || !tool) return;
    if (!CanPick(*tool)) {
        Debug::Log("The tool " + tool->ID + " is locked until it is bought; nothing is picked");
        return;
    }
    if (GameObject* old = _Controller->ActiveTool.Get()) Object::Destroy(old);
    _Controller->ActiveTool =
        Instantiate(tool->ToolTemplate.Get(), _Controller->ToolInstantiatePoint->position(), Quaternion::Identity());
    for (Entry& e : entries_) e.background->color = e.tool == tool ? kChosen : kIdle;
    ShowLocks();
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
