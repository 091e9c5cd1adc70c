#pragma once
// The first level's guidance for a new player: a pointing hand and one short
// line for each step the first time it comes up. In the carve stage: tap a
// tool (the hand on the tool strip's first tool), drag up into the wood (the
// hand rising from the tool into the log), follow the dashed line (the hand
// running along the target); the first smoothing, polishing and painting
// stages get one line each. A hint goes when its step is done or its stage
// is left, and is shown once: its preference flag is set as it shows, and
// the settings' "Show hints again" clears the flags.
//
// On every level the same line also says, after a repair, that the wood now
// stands above the line and should be carved back; it stays until the next
// cut or for `_NoteSeconds`.
//
// Nothing here takes a tap: the hand and the line are pictures the hit test
// does not see, so every press reaches the game as it would without them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/texture.h"
#include "platform/ui.h"

class GameSceneManager;
class WoodCuttingController;

class GuideHints : public Component {
public:
    enum class Step { None, TapTool, DragUp, FollowLine, Smooth, Polish, Paint, RepairNote };

    // ---- scene data ----
    Ref<WoodCuttingController> _Controller;
    Ref<GameSceneManager> _Manager;
    // The hand, pivoted at its fingertip, on a rectangle that covers the
    // whole screen (`_Screen`), so a screen point places it.
    Ref<RectTransform> _Hand;
    Ref<RectTransform> _Screen;
    // The hand's picture and its two pictures: pointing up (the fingertip
    // at its top middle) and pointing down (the fingertip at its bottom middle).
    Ref<Image> _HandImage;
    std::shared_ptr<Sprite> _PointingUp;
    std::shared_ptr<Sprite> _PointingDown;
    // The plate with the line, and the line; the plate's size upright and
    // on the screen's side (where it stands in the narrow room beside the lathe).
    Ref<GameObject> _Card;
    Vector2 _CardSize{960.0f, 120.0f};
    Vector2 _LandscapeCardSize{470.0f, 250.0f};
    Ref<Text> _Line;
    // The carve stage's tool row: its first child is the tool the hand points at.
    Ref<RectTransform> _FirstToolRow;
    // Whether the level being played is the first of the list; the step
    // hints show only there.
    std::function<bool()> IsFirstLevel;
    // Seconds the repair note stays without a cut.
    float _NoteSeconds = 5.0f;
    // Seconds of one sweep of the hand's motion.
    float _MotionSeconds = 1.6f;
    // The hand's height in canvas units upright; on the screen's side it is
    // shown `_LandscapeScale` times larger, as the corner controls are.
    float _HandSize = 170.0f;
    float _LandscapeScale = 1.6f;
    // The share of the cells that need cutting that must lie near their
    // target radius for the dashed-line step to count as done.
    float _AlongLineShare = 0.25f;

    // The hint or note showing now.
    Step shown() const { return shown_; }
    // The key of the line each step shows.
    static const char* LineKey(Step step);
    // The preference flag of a step hint; empty for the repair note.
    static std::string FlagOf(Step step);

    std::string TypeName() const override { return "GuideHints"; }

protected:
    // The scene's manager and controller exist and have started up.
    void Start() override;
    // After the tools' steps of the frame, so a cut of this frame counts.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Step shown_ = Step::None;
    bool guiding_ = false;
    float shownAt_ = 0.0f;
    float noteUntil_ = -1.0f;
    bool noteWanted_ = false;
    int repairedSubscription_ = 0;
    std::string shownLanguage_;

    Step Wanted();
    bool Pending(Step step);
    bool Done(Step step);
    bool CutAlongLine();
    bool ToolOnLathe();
    int Stage();
    void Show(Step step);
    void Place();
    // A world point as a point of `_Screen`, in its canvas units from its lower-left corner.
    Vector2 FromWorld(Vector3 world);
    Vector2 FromScreen(Vector2 pixels);
    float HandScale();
};
