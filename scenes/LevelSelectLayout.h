#pragma once
// Lays the level select out for the screen's shape: the list's view between
// the header and the room a bottom banner takes, its cards in one row,
// scaled to the view's height (up to _MaxScale). On a narrow view the first
// and the last card can stand in its middle; on a wide one they stand beside
// the arrows, and on the screen's side the arrows have margins of their own.
// The row opens on the active level's card (the level played last) back
// from the game scene, on the highest unlocked level's from the main menu. It dims a step arrow whose end of the list is reached.
//
// The cards are placed only when the screen's size or their number
// changes: a fling moves the content, never the cards inside it.

#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

class LevelSelectLayout : public Component {
public:
    // ---- scene data ----
    Ref<ScrollRect> _Scroll;
    Ref<RectTransform> _View;
    Ref<RectTransform> _Content;
    Ref<CanvasGroup> _LeftArrow;   // shows what is to the left: dim at position 0
    Ref<CanvasGroup> _RightArrow;  // dim at position 1
    // The header's corners (back, the star count), each scaled about its corner.
    std::vector<Ref<RectTransform>> _Corners;
    // On the screen's side the canvas is drawn smaller: the arrows and the
    // corners are shown this much larger, so they stay a fingertip wide and
    // the count stays readable.
    float _LandscapeControlScale = 1.4f;
    Vector2 _CardSize{560.0f, 800.0f};
    float _Spacing = 60.0f;
    // Canvas units above the view (the header) and below it (a banner and a
    // margin); below it at least a shown bottom banner's height and _BannerGap.
    float _TopRoomPortrait = 300.0f;
    float _TopRoomLandscape = 190.0f;
    float _BottomRoom = 210.0f;
    float _BannerGap = 30.0f;
    float _DimAlpha = 0.35f;
    // How far a card may grow past its size on a tall view.
    float _MaxScale = 1.3f;
    // The most room left of the first card and right of the last (the arrows').
    float _SideRoom = 190.0f;
    // On the screen's side, between an arrow and the view beside it.
    float _ArrowGap = 20.0f;

    std::string TypeName() const override { return "LevelSelectLayout"; }

protected:
    void LateUpdate() override;

private:
    int placedWidth_ = 0, placedHeight_ = 0, placedCount_ = -1;
    float placedBanner_ = 0.0f;
    // A shown bottom banner's height in canvas units, 0 without one.
    float BannerUnits() const;
    void Place(int liveCards);
    void DimArrows();
    // The place in the row of the card it opens on, or -1.
    int OpeningCardIndex() const;
};
