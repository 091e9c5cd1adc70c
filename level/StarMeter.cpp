/*
 * Shows the live match as a bar with star marks, recomputed every frame from the controller once
 * it has started up.
 */
#include "level/StarMeter.h"

#include <algorithm>

#include "carving/WoodCuttingController.h"
#include "data/GameSettings.h"
#include "level/MatchPercentage.h"

float StarMeter::MarkAnchor(int threshold) { return std::clamp(static_cast<float>(threshold) / 100.0f, 0.0f, 1.0f); }

void StarMeter::Update() {
    if (!_Controller) _Controller = WoodCuttingController::Instance();
    WoodCuttingController* wood = _Controller.Get();
    if (!wood || !wood->startedUp()) return;
    const int percent = MatchPercentage::FromShare(wood->CalculateEasierPercentage());
    if (Image* fill = _Fill.Get()) fill->fillAmount = static_cast<float>(percent) / 100.0f;
    // The comparison is strict, as in StarsFor: at 80 % the 70 mark is earned and the 80 mark
    // still idle.
    for (std::size_t i = 0; i < _Marks.size() && i < GameSettings::StarPercentage.size(); ++i)
        if (Image* mark = _Marks[i].Get())
            mark->color = percent > GameSettings::StarPercentage[i] ? _MarkEarned : _MarkIdle;
}
