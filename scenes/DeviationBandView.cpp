/*
 * Builds the objects of the deviation band and wires them to a DeviationBand component. Build
 * splits the rectangle by anchors, picture above and legend below, and reads the swatch colours
 * from the component it has just added, so legend and component share one pair of colours.
 */
#include "scenes/DeviationBandView.h"

#include "level/DeviationBand.h"
#include "platform/ui.h"
#include "scenes/UiKit.h"

namespace {

using UiKit::RectOf;

// The band takes the upper part of the rectangle, the legend the rest.
constexpr float kLegendShare = 0.40f;

// The anchors alone set the rectangle: with both offsets at zero it follows its parent at any
// size.
void Span(GameObject* go, Vector2 low, Vector2 high) {
    RectTransform* rect = RectOf(go);
    rect->anchorMin = low;
    rect->anchorMax = high;
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

// A swatch and its caption over one half of the legend.
void AddEntry(Transform* legend, const char* name, const char* caption, Color swatch, float from, float to,
              Color ink, int fontSize, float height) {
    GameObject* entry = UI::CreateUIObject(name, legend);
    Span(entry, {from, 0.0f}, {to, 1.0f});
    GameObject* mark = UI::CreateUIObject("Swatch", entry->transform());
    // In a legend 60 units high the swatch is 42 wide around 38, so it covers 17 to 59, and the
    // label starts at 76.
    RectOf(mark)->AnchorAt({0.0f, 0.5f}, {height * 0.5f + 8.0f, 0.0f}, {height * 0.7f, height * 0.7f});
    RectOf(mark)->pivot = {0.5f, 0.5f};
    UiKit::AddImage(mark, UiKit::ButtonSprite(), swatch, false);
    Text* label = UiKit::AddText(entry->transform(), "Label", caption, fontSize, ink, FontStyle::Bold);
    RectTransform* rect = RectOf(label->gameObject());
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->SetOffsetMin({height + 16.0f, 0.0f});
    rect->SetOffsetMax({-4.0f, 0.0f});
    label->alignment = TextAnchor::MiddleLeft;
    label->resizeTextForBestFit = true;
    label->resizeTextMaxSize = fontSize;
}

}  // namespace

namespace DeviationBandView {

DeviationBand* Build(Transform* parent, Vector2 size, Color ink, int fontSize) {
    GameObject* root = UI::CreateUIObject("DeviationBand", parent);
    RectOf(root)->sizeDelta = size;
    auto* band = root->AddComponent<DeviationBand>();
    GameObject* picture = UI::CreateUIObject("Band", root->transform());
    Span(picture, {0.0f, kLegendShare}, {1.0f, 1.0f});
    band->_Picture = UiKit::AddImage(picture, nullptr, Color::Clear(), false);
    GameObject* legend = UI::CreateUIObject("Legend", root->transform());
    Span(legend, {0.0f, 0.0f}, {1.0f, kLegendShare});
    // Taken from `size`, not from the live rectangle: 150 * 0.4 = 60. Resizing the root later
    // stretches the spans but leaves the swatches and label insets as built.
    const float height = size.y * kLegendShare;
    AddEntry(legend->transform(), "TooThick", "Too thick", band->TooThickColor, 0.0f, 0.5f, ink, fontSize, height);
    AddEntry(legend->transform(), "TooThin", "Too thin", band->TooThinColor, 0.5f, 1.0f, ink, fontSize, height);
    return band;
}

}  // namespace DeviationBandView
