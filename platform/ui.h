#pragma once
// The UI toolkit: canvases with a scaler, UI rectangles, images, text labels
// with best fit, group opacity, scroll views, row and column layout groups,
// content-size fitters, the forced layout refresh, buttons and the hit test.
//
// Coordinates: a canvas lays its children out in canvas units (screen pixels
// divided by the canvas scale factor), origin bottom-left, y up. One layout
// pass per frame (after LateUpdate) turns every rectangle's anchors, pivot
// and offsets into a screen rectangle in pixels; setters only change fields,
// and the pass (or LayoutRebuilder::ForceRebuildLayoutImmediate) applies them.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/event.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/texture.h"

class Canvas;

// A UI rectangle. The anchors are fractions of the parent rectangle; the
// pivot is a fraction of this one. With both anchors at one point the size is
// sizeDelta and the pivot sits anchoredPosition away from the anchor point.
// Local scale scales the rectangle about its pivot (rotation is not applied to UI).
// The Component::uiKinds() bits of the UI's part types, each set by the
// type's constructor (and so by every type derived from it).
namespace UIKind {
inline constexpr std::uint16_t Graphic = 1, Image = 2, Text = 4, Mask = 8, Group = 16, LayoutGroup = 32,
                               Fitter = 64, Element = 128, Button = 256, Rect = 512;
}

class RectTransform : public Transform {
public:
    RectTransform() { AddUIKind(UIKind::Rect); }
    // `t` as a UI rectangle, or null when it is a plain transform (or null):
    // a dynamic_cast by its kind bit, for the passes that ask it of every object.
    static RectTransform* Of(Transform* t) {
        return t && (t->uiKinds() & UIKind::Rect) ? static_cast<RectTransform*>(t) : nullptr;
    }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};

    // Stretches to fill the parent with the given insets.
    void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchors at one point of the parent (and pivots there too).
    void AnchorAt(Vector2 anchor, Vector2 position, Vector2 size);
    Vector2 offsetMin() const;  // lower-left corner relative to the lower-left anchor
    Vector2 offsetMax() const;  // upper-right corner relative to the upper-right anchor
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // Results of the last layout pass.
    // The rectangle in canvas units relative to the pivot (x, y negative for a centred pivot).
    Rect rect() const { return {-size_.x * pivot.x, -size_.y * pivot.y, size_.x, size_.y}; }
    Vector2 size() const { return size_; }
    // The rectangle on screen in pixels, origin bottom-left, including scale.
    Rect screenRect() const { return screenRect_; }
    // The pivot's position on screen in pixels.
    Vector2 screenPivot() const;
    // The canvas this rectangle belongs to, or none.
    Canvas* canvas() const;

    std::string TypeName() const override { return "RectTransform"; }

private:
    friend class UILayout;
    Vector2 size_{};
    Rect layoutRect_{};  // in the parent's canvas units, before scale
    Rect screenRect_{};
    // The mapping from this rectangle's canvas units to screen pixels.
    Vector2 toScreenOffset_{};
    Vector2 toScreenScale_{1.0f, 1.0f};
};

// The root of a UI tree. Drawn over the world, in sortingOrder (lower first).
class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;
    int sortingOrder = 0;
    // Screen pixels per canvas unit, set by the CanvasScaler (1 without one).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f) { scaleFactor_ = f; }
    std::string TypeName() const override { return "Canvas"; }

private:
    float scaleFactor_ = 1.0f;
};

// Sets the canvas scale factor from the screen size.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    // 0 follows the width, 1 the height; in between blends the two logarithmically.
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // for ConstantPixelSize
    float ComputeScaleFactor(int screenWidth, int screenHeight) const;
    std::string TypeName() const override { return "CanvasScaler"; }
};

// Multiplies the opacity of everything under it; can make it ignore the pointer.
// A disabled group has no effect.
class CanvasGroup : public Component {
public:
    CanvasGroup() { AddUIKind(UIKind::Group); }
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    std::string TypeName() const override { return "CanvasGroup"; }
};

// Clips drawing and hit tests of everything under it to its rectangle.
class RectMask2D : public Component {
public:
    RectMask2D() { AddUIKind(UIKind::Mask); }
    std::string TypeName() const override { return "RectMask2D"; }
};

// Anything drawn on a canvas.
class Graphic : public Component {
public:
    Graphic() { AddUIKind(UIKind::Graphic); }
    Color color = Color::White();
    // Whether the hit test sees it.
    bool raycastTarget = true;
    // The colour drawn: colour times the tint of a button on the object and the
    // opacity of every enclosing canvas group.
    Color EffectiveColor() const;
    // The same, given the opacity of the enclosing groups (as the UI walk finds it).
    Color EffectiveColor(float groupAlpha) const;
    RectTransform* rectTransform() const;
};

// The part of a texture and the screen rectangle of one drawn quad.
struct UIQuad {
    Rect screen;
    Rect uv;  // in 0..1 texture coordinates, origin bottom-left
    Color color;
};

class Image : public Graphic {
public:
    Image() { AddUIKind(UIKind::Image); }
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };
    std::shared_ptr<Sprite> sprite;  // none draws a plain colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // For Horizontal: 0 fills from the left, 1 from the right. For Vertical: 0 bottom, 1 top.
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    // Sets the rectangle to the sprite's size in pixels.
    void SetNativeSize();
    // The quads that draw this image inside `screen` (pixels), at `pixelScale`
    // screen pixels per sprite pixel for sliced borders.
    void BuildQuads(Rect screen, float pixelScale, std::vector<UIQuad>& out) const;
    // The same in colour `c` (the effective colour, worked out by the caller).
    void BuildQuads(Rect screen, float pixelScale, Color c, std::vector<UIQuad>& out) const;
    std::string TypeName() const override { return "Image"; }
};

// Font faces: metrics come from the font file itself, read by FreeType (the
// rasteriser the window's SDL_ttf uses too), so text layout and best fit are
// identical headless and in the window; the window backend only rasterises
// glyphs at the positions the layout chose.
class Font {
public:
    // Loads a font relative to the asset folder, cached by path. A missing or
    // unreadable file is logged once, cached as failed and answered with
    // fixed metrics. A font whose glyphs or lines would span more than
    // kMaxEmSpan em (a legal but tiny units-per-em makes every glyph
    // hundreds of em) is logged once and answered by the default font.
    static std::shared_ptr<Font> Load(const std::string& relativePath);
    static constexpr float kMaxEmSpan = 16.0f;
    // DejaVu Sans, shipped in assets/fonts.
    static std::shared_ptr<Font> Default();

    const std::string& path() const { return path_; }  // absolute; empty for the fallback
    std::string name;
    // Advance width of a code point at a pixel size.
    float Advance(char32_t codepoint, float pixelSize) const;
    float Ascent(float pixelSize) const { return ascent_ * pixelSize; }
    float Descent(float pixelSize) const { return descent_ * pixelSize; }  // positive, below the baseline
    float LineHeight(float pixelSize) const { return (ascent_ + descent_ + lineGap_) * pixelSize; }
    bool HasGlyph(char32_t codepoint) const;

    // Backend data (the window backend's rasteriser per size).
    std::shared_ptr<void> gpu;

    Font() = default;

private:
    enum class FaceCheck { Usable, Unreadable, Oversized };
    // Opens the face and reads its metrics; says why (in `problem`) when
    // FreeType refuses the file or its glyphs are too large to draw.
    FaceCheck OpenFace(const std::string& path, std::string& problem);

    std::string path_;
    float ascent_ = 0.76f;
    float descent_ = 0.24f;
    float lineGap_ = 0.0f;
    std::shared_ptr<void> face_;  // the FreeType face; none for the fallback
    mutable std::unordered_map<char32_t, float> advances_;  // em, filled as code points are measured
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold };

// A text laid out in a rectangle: glyph pen positions relative to the
// rectangle's lower-left corner in canvas units, at `fontSize`.
struct TextLayout {
    struct Glyph {
        char32_t codepoint;
        Vector2 pen;  // baseline origin
    };
    int fontSize = 0;
    std::vector<Glyph> glyphs;
    int lineCount = 0;
    Vector2 extent{};  // the width of the widest line and the height of all lines
    bool brokenWord = false;  // a line breaks inside a word (too long for the box at this size)
    bool fits = true;         // every line fits the box and no word is broken
};

// Decodes UTF-8; malformed bytes (also overlong forms, surrogates and code
// points past U+10FFFF) become U+FFFD, one per byte.
std::u32string DecodeUtf8(const std::string& text);

class Text : public Graphic {
public:
    Text() { AddUIKind(UIKind::Text); }
    std::shared_ptr<Font> font;  // none uses Font::Default()
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Best fit: the largest whole size between the bounds at which the text fits.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    // Lays the text out in a rectangle of `size` canvas units (cached: the
    // same inputs give the same layout without recomputing).
    const TextLayout& Layout(Vector2 size) const;
    // The last layout drawn, and how many times the layout was recomputed.
    const TextLayout& currentLayout() const { return layout_; }
    std::uint64_t layoutCount() const { return layoutCount_; }
    // The size chosen by best fit (or fontSize) in the last layout.
    int bestFitSize() const { return layout_.fontSize; }
    // Unwrapped size of the text at fontSize, for fitters and layout groups.
    float preferredWidth() const;
    float preferredHeight() const;
    Font& fontOrDefault() const;
    // Bumped whenever what the label shows changes (text, font, size, rectangle).
    std::uint64_t version() const { return version_; }
    std::shared_ptr<void> gpu;  // the window backend's cached quads

    std::string TypeName() const override { return "Text"; }

private:
    TextLayout LayoutAt(int size, Vector2 box) const;
    std::string text_;
    mutable TextLayout layout_;
    mutable std::uint64_t layoutCount_ = 0;
    mutable std::uint64_t version_ = 0;
    // What the cached layout was made from; compared field by field on every
    // call, as labels are laid out every frame.
    struct LayoutInputs {
        std::string text, fontName;
        int fontSize = 0, minSize = 0, maxSize = 0;
        bool bestFit = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 0, width = 0, height = 0;
        HorizontalWrapMode horizontal = HorizontalWrapMode::Wrap;
        VerticalWrapMode vertical = VerticalWrapMode::Truncate;
    };
    bool SameInputs(Vector2 size) const;
    mutable LayoutInputs cacheKey_;
};

// Padding inside a layout group, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Overrides what a layout group or fitter reads from an element.
class LayoutElement : public Component {
public:
    LayoutElement() { AddUIKind(UIKind::Element); }
    bool ignoreLayout = false;
    float preferredWidth = -1;   // -1: not set
    float preferredHeight = -1;
    std::string TypeName() const override { return "LayoutElement"; }
};

// Places the active children of its rectangle in a row or a column, in
// sibling order, starting at the top-left (or as childAlignment says).
class LayoutGroup : public Component {
public:
    LayoutGroup() { AddUIKind(UIKind::LayoutGroup); }
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Whether the group sets the children's sizes (to their preferred sizes, or
    // to fill the cross axis when force-expanded) or only places them.
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    virtual bool horizontal() const = 0;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    bool horizontal() const override { return true; }
    std::string TypeName() const override { return "HorizontalLayoutGroup"; }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    bool horizontal() const override { return false; }
    std::string TypeName() const override { return "VerticalLayoutGroup"; }
};

// Sizes its rectangle to the preferred size of its content (a layout group's
// children, a text, an image's sprite).
class ContentSizeFitter : public Component {
public:
    ContentSizeFitter() { AddUIKind(UIKind::Fitter); }
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    std::string TypeName() const override { return "ContentSizeFitter"; }
};

namespace LayoutRebuilder {
// Runs the layout pass for the canvas of `rect` now, so sizes and positions
// set this frame can be read at once.
void ForceRebuildLayoutImmediate(RectTransform* rect);
}  // namespace LayoutRebuilder

namespace LayoutUtility {
// What a layout group or fitter reads as the element's preferred size; disabled
// components on it count for nothing.
float GetPreferredWidth(RectTransform* rect);
float GetPreferredHeight(RectTransform* rect);
}  // namespace LayoutUtility

// A control that runs its onClick handlers on a tap. The target graphic is
// tinted: normal when interactable, disabledColor otherwise.
class Button : public Component, public ITapHandler {
public:
    Button() { AddUIKind(UIKind::Button); }
    Event<> onClick;
    bool interactable = true;
    Color normalColor = Color::White();
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    void OnTap() override;
    bool IsInteractable() const override;
    Color tint() const { return IsInteractable() ? normalColor : disabledColor; }
    std::uint64_t clickCount() const { return clicks_; }
    std::string TypeName() const override { return "Button"; }

private:
    std::uint64_t clicks_ = 0;
};

// A scroll view: drag its content, which glides on with inertia after the
// release and stops at the edges. Content smaller than the view cannot scroll
// and sits by its pivot (0.5 centres it).
class ScrollRect : public Component, public IDragHandler {
public:
    // Weak: either may be destroyed before the scroll view, which then holds still.
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none uses this object's rectangle
    bool horizontal = true;
    bool vertical = false;
    bool inertia = true;
    // Fraction of the velocity left after one second of gliding.
    float decelerationRate = 0.135f;

    // 0 shows the content's left edge, 1 its right edge.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;  // 0 bottom, 1 top
    void SetVerticalNormalizedPosition(float value);
    Vector2 velocity{};  // canvas units per second

    void OnBeginDrag(Vector2 screen) override;
    void OnDrag(Vector2 screen, Vector2 delta) override;
    void OnEndDrag(Vector2 screen) override;
    std::string TypeName() const override { return "ScrollRect"; }

protected:
    void LateUpdate() override;

private:
    void MoveContent(Vector2 canvasDelta);
    void Clamp();
    float Scale() const;
    RectTransform* View() const;
    bool dragging_ = false;
    bool movedThisFrame_ = false;
    Vector2 dragVelocity_{};
};

namespace UI {
// Every canvas that draws, in draw order (sortingOrder, then scene order).
std::vector<Canvas*> CanvasesInDrawOrder();
// Calls `visit` for every drawn graphic of a canvas in draw order, with the
// clip rectangle (pixels) its masks impose, or none.
void ForEachGraphic(Canvas* canvas, const std::function<void(Graphic*, const Rect* clip)>& visit);
// The same, with the opacity every enclosing enabled canvas group gives the
// graphic, so a renderer need not look up its ancestors again.
using GraphicVisitor = std::function<void(Graphic*, const Rect* clip, float groupAlpha)>;
void ForEachGraphic(Canvas* canvas, const GraphicVisitor& visit);
// The UI elements under a screen point that take pointer events, topmost first.
void HitTest(Vector2 screen, std::vector<GameObject*>& hits);
// Creates a canvas object with a scaler, a full-screen RectTransform.
GameObject* CreateCanvas(const std::string& name, Vector2 referenceResolution, float match);
// Creates a UI object with a RectTransform under `parent`.
GameObject* CreateUIObject(const std::string& name, Transform* parent);
}  // namespace UI
