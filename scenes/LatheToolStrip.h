#pragma once
// A stand-in tool panel for the lathe: one button per tool of the tool list
// (each puts a fresh copy of its tool at the tool point), a row of paint
// colours, a "Fix log" button that shows when a cut went below the target,
// and a label with how close the log is to the target.

#include <limits>
#include <memory>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

class WoodCuttingController;
struct ToolData;

class LatheToolStrip : public Component {
public:
    Ref<WoodCuttingController> _Controller;
    Text* _MatchLabel = nullptr;
    GameObject* _FixButton = nullptr;
    Transform* _ToolRow = nullptr;

    // Builds the canvas of the strip for this controller.
    static LatheToolStrip* Build(WoodCuttingController* controller);

    // Replaces the tool on the lathe with a fresh copy of this tool.
    void Equip(const std::shared_ptr<ToolData>& tool);
    void ChooseColor(Color color);
    // Asks the scene's manager for the repair video.
    void FixLog();
    // The match share as the label shows it: a whole percentage, halves to even.
    static int MatchPercent(float share);
    std::string TypeName() const override { return "LatheToolStrip"; }

protected:
    void Start() override;
    void Update() override;

private:
    struct Entry {
        std::shared_ptr<ToolData> tool;
        Image* background = nullptr;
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
    void AddToolButton(Transform* row, const std::shared_ptr<ToolData>& tool);
    void AddColorButton(Transform* row, int index, Color color);
};
