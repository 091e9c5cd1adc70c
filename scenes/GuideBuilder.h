#pragma once
// The game scene's guidance: the first level's hints (the hand and the line,
// and the line after a repair), the star marks under the match label, and
// the red flash, pulse and knock of a cut below the target.

#include "platform/ui.h"

class GameSceneManager;
class StarMeter;
class LatheControls;
class RectTransform;
class WoodCuttingController;

namespace GuideBuilder {

struct Parts {
    LatheControls* controls = nullptr;
    GameSceneManager* manager = nullptr;
    WoodCuttingController* controller = nullptr;
    // The carve stage's row of tool buttons.
    RectTransform* carveTools = nullptr;
};

// A bar filled with the match, a mark per star threshold, on a new child
// "StarMeter" of `parent` centred at `position` from `anchor`; the marks and
// the fill follow `controller` (the scene's one when null).
StarMeter* AddStarMeter(Transform* parent, WoodCuttingController* controller, Vector2 anchor, Vector2 position,
                        Vector2 size);

// Adds the pieces to the scene. Call after the scene's own controls are
// built and before any popup of its canvas, so the hints draw under popups.
void Build(const Parts& parts);

}  // namespace GuideBuilder
