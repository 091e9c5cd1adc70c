#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"

namespace {

// A component that is no UI part at all.
class Plain : public Component {};

// Each UI part type, found by its kind bit, is what GetComponent finds: the
// first live component of that type or derived from it, and none where there
// is none.
TEST(UIPartLookup, KindBitsFindWhatGetComponentFinds) {
    GameObject *object = nullptr, *bare = nullptr;
    CanvasGroup* firstGroup = nullptr;
    UiFixture ui([&] {
        RectTransform* root = PlainCanvas();
        object = Child("Parts", root, {0.5f, 0.5f}, {}, {10, 10})->gameObject();
        object->AddComponent<Plain>();
        object->AddComponent<Text>();
        object->AddComponent<Image>();
        object->AddComponent<Button>();
        firstGroup = object->AddComponent<CanvasGroup>();
        object->AddComponent<CanvasGroup>();
        object->AddComponent<RectMask2D>();
        object->AddComponent<HorizontalLayoutGroup>();
        object->AddComponent<ContentSizeFitter>();
        object->AddComponent<LayoutElement>();
        bare = Child("Bare", root, {0.5f, 0.5f}, {}, {10, 10})->gameObject();
        bare->AddComponent<Plain>();
    });
    auto check = [](GameObject* go) {
        EXPECT_EQ(go->FirstOfUIKind<Graphic>(UIKind::Graphic), go->GetComponent<Graphic>());
        EXPECT_EQ(go->FirstOfUIKind<Image>(UIKind::Image), go->GetComponent<Image>());
        EXPECT_EQ(go->FirstOfUIKind<Text>(UIKind::Text), go->GetComponent<Text>());
        EXPECT_EQ(go->FirstOfUIKind<Button>(UIKind::Button), go->GetComponent<Button>());
        EXPECT_EQ(go->FirstOfUIKind<CanvasGroup>(UIKind::Group), go->GetComponent<CanvasGroup>());
        EXPECT_EQ(go->FirstOfUIKind<RectMask2D>(UIKind::Mask), go->GetComponent<RectMask2D>());
        EXPECT_EQ(go->FirstOfUIKind<LayoutGroup>(UIKind::LayoutGroup), go->GetComponent<LayoutGroup>());
        EXPECT_EQ(go->FirstOfUIKind<ContentSizeFitter>(UIKind::Fitter), go->GetComponent<ContentSizeFitter>());
        EXPECT_EQ(go->FirstOfUIKind<LayoutElement>(UIKind::Element), go->GetComponent<LayoutElement>());
    };
    check(object);
    check(bare);
    EXPECT_EQ(bare->FirstOfUIKind<Graphic>(UIKind::Graphic), nullptr);
    // The Text comes before the Image: the first graphic is the label.
    EXPECT_EQ(object->FirstOfUIKind<Graphic>(UIKind::Graphic), object->GetComponent<Text>());
    // A destroyed part is passed over at once, as GetComponent passes it over.
    Object::Destroy(firstGroup);
    check(object);
    EXPECT_NE(object->FirstOfUIKind<CanvasGroup>(UIKind::Group), firstGroup);
    EXPECT_EQ(Plain().uiKinds(), 0);
}

// The object's own kind bits only ever say "none here": a part attached after
// a lookup that found none is found, and a destroyed part is not found
// because its bit is still set on the object, before or after the purge.
TEST(UIPartLookup, ObjectKindBitsFollowPartsAddedAndDestroyed) {
    GameObject* object = nullptr;
    UiFixture ui([&] { object = Child("Parts", PlainCanvas(), {0.5f, 0.5f}, {}, {10, 10})->gameObject(); });
    EXPECT_EQ(object->FirstOfUIKind<Image>(UIKind::Image), nullptr);
    EXPECT_EQ(object->FirstOfUIKind<CanvasGroup>(UIKind::Group), nullptr);
    auto* image = object->AddComponent<Image>();
    auto* group = object->AddComponent<CanvasGroup>();
    EXPECT_EQ(object->FirstOfUIKind<Image>(UIKind::Image), image);
    EXPECT_EQ(object->FirstOfUIKind<Graphic>(UIKind::Graphic), image);
    EXPECT_EQ(object->FirstOfUIKind<CanvasGroup>(UIKind::Group), group);
    Object::Destroy(group);
    EXPECT_EQ(object->FirstOfUIKind<CanvasGroup>(UIKind::Group), nullptr);
    ui.app.StepFrames(1);
    EXPECT_EQ(object->FirstOfUIKind<CanvasGroup>(UIKind::Group), nullptr);
    EXPECT_EQ(object->FirstOfUIKind<Image>(UIKind::Image), image);
    // A button added later greys its image: the colour lookup sees it.
    auto* button = object->AddComponent<Button>();
    button->interactable = false;
    EXPECT_EQ(image->EffectiveColor(), image->color * button->disabledColor);
}

// A rectangle of its own type.
class WideRect : public RectTransform {};

// RectTransform::Of answers what a dynamic_cast answers, for every kind of transform.
TEST(UIPartLookup, RectOfIsADynamicCastByTheKindBit) {
    Transform *plain = nullptr, *rect = nullptr, *wide = nullptr;
    UiFixture ui([&] {
        RectTransform* root = PlainCanvas();
        plain = GameObject::Create("Plain", root)->transform();
        rect = Child("Rect", root, {0.5f, 0.5f}, {}, {10, 10});
        wide = GameObject::CreateWith<WideRect>("Wide", root)->transform();
    });
    for (Transform* t : {plain, rect, wide}) EXPECT_EQ(RectTransform::Of(t), dynamic_cast<RectTransform*>(t));
    EXPECT_EQ(RectTransform::Of(plain), nullptr);
    EXPECT_EQ(RectTransform::Of(wide), wide);
    EXPECT_EQ(RectTransform::Of(nullptr), nullptr);
    // The transform's bit is the object's too; a plain transform's object has none.
    EXPECT_EQ(rect->gameObject()->FirstOfUIKind<RectTransform>(UIKind::Rect), rect);
    EXPECT_EQ(plain->gameObject()->uiKinds(), 0);
}

}  // namespace
