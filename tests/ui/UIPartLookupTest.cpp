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

}  // namespace
