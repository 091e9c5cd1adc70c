#pragma once
// The game scene's canvas and the controls over the lathe that are not tool
// panels: a "Fix log" button that the scene's manager shows when a cut went
// below the target, and a label with how close the log is to the target.
// It also keeps the rows along the bottom edge (the stages' tool panels)
// clear of a bottom banner, and shows them larger on the screen's side,
// where the canvas is drawn smaller, so their buttons stay a fingertip wide.

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

class MenuLayout;
class WoodCuttingController;

class LatheControls : public Component {
public:
    // How much larger the corner controls (back, restart, settings, coins,
    // "Fix log") are shown on the screen's side, where the canvas is drawn
    // smaller: they stay a fingertip wide.
    static constexpr float kLandscapeCornerScale = 1.6f;
    // How much larger the match label at the top's middle is shown there,
    // so that its letters stay readable.
    static constexpr float kLandscapeMatchScale = 2.0f;

    Ref<WoodCuttingController> _Controller;
    Text* _MatchLabel = nullptr;
    GameObject* _FixButton = nullptr;
    // The rectangle over the screen's safe area that holds the scene's controls.
    Transform* _SafeArea = nullptr;
    // Places the controls that stand elsewhere on the screen's side.
    MenuLayout* _Layout = nullptr;

    // Builds the canvas with these controls for this controller.
    static LatheControls* Build(WoodCuttingController* controller);

    // A row along the bottom edge that moves up as far as a bottom banner
    // needs, from where it stands now.
    void AddBottomRow(RectTransform* row);
    // A popup's card, centred in its parent, that rises by half a bottom
    // banner's height: it stays centred in the room above the banner, and
    // nothing of it is hidden under the banner. On the screen's side it is
    // shown larger, so its buttons stay a fingertip tall.
    void AddCardAboveBanner(RectTransform* card);
    // Asks the scene's manager for the repair video.
    void FixLog();
    // The match share as the label shows it: a whole percentage, halves to even.
    static int MatchPercent(float share);
    std::string TypeName() const override { return "LatheControls"; }

protected:
    void Update() override;

private:
    int shownPercent_ = -1;
    std::string shownLanguage_;
    float nextMatchUpdate_ = 0.0f;
    // The rows with their authored heights.
    std::vector<std::pair<RectTransform*, float>> bottomRows_;
    // The cards with their authored heights.
    std::vector<std::pair<RectTransform*, float>> cards_;
    float banner_ = 0.0f;
    int shape_ = -1;  // 0 upright, 1 on its side, -1 before the first frame
    // How far the lowest row stands above the bottom edge as authored.
    float bottomMargin_ = std::numeric_limits<float>::infinity();
    void KeepClearOfBanner();
};
