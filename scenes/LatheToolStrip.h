#pragma once
// A stand-in tool panel for the lathe, one tool area per stage of a level:
// carve (the chisels), smooth, polish and paint (the brush and a row of
// colours). Each area has its stage's tool buttons (each puts a fresh copy
// of its tool at the tool point; a locked tool that was not bought shows
// its lock and cannot be picked) and a Next button. Above the lathe: a
// "Fix log" button that the scene's manager shows when a cut went below
// the target, and a label with how close the log is to the target.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

class WoodCuttingController;
struct ToolData;

class LatheToolStrip : public Component {
public:
    // One stage's area: the tools of one category of the tool list.
    struct StageArea {
        std::string category;
        GameObject* area = nullptr;
        Transform* tools = nullptr;
        Button* next = nullptr;
    };

    Ref<WoodCuttingController> _Controller;
    Text* _MatchLabel = nullptr;
    GameObject* _FixButton = nullptr;
    // In stage order: carve, smooth, polish, paint.
    std::vector<StageArea> _Areas;

    // Builds the canvas of the strip for this controller.
    static LatheToolStrip* Build(WoodCuttingController* controller);

    // Replaces the tool on the lathe with a fresh copy of this tool, unless
    // it is locked and not bought.
    void Equip(const std::shared_ptr<ToolData>& tool);
    void ChooseColor(Color color);
    // Asks the scene's manager for the repair video.
    void FixLog();
    // The match share as the label shows it: a whole percentage, halves to even.
    static int MatchPercent(float share);
    // Whether the player may pick the tool: not locked, or bought (which
    // clears the lock in memory for the rest of the run).
    static bool CanPick(ToolData& tool);
    std::string TypeName() const override { return "LatheToolStrip"; }

protected:
    void Start() override;
    void Update() override;

private:
    struct Entry {
        std::shared_ptr<ToolData> tool;
        Image* background = nullptr;
        GameObject* lock = nullptr;
    };
    std::vector<Entry> entries_;
    int shownPercent_ = -1;
    float nextMatchUpdate_ = 0.0f;
    // The rows along the bottom edge with their authored heights; they move
    // up as far as a bottom banner needs so it never covers them.
    std::vector<std::pair<RectTransform*, float>> bottomRows_;
    float bannerRoom_ = 0.0f;
    // How far the lowest row stands above the bottom edge as authored.
    float bottomMargin_ = std::numeric_limits<float>::infinity();
    void KeepClearOfBanner();
    void ShowLocks();
    void AddToolButton(Transform* row, const std::shared_ptr<ToolData>& tool);
    void AddColorButton(Transform* row, int index, Color color);
    void AddArea(Transform* root, const char* name, const char* category, const char* title, int step);
};
