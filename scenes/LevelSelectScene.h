#pragma once
// The level select ("LevelSelect"): a header with the back control, the
// title and the stars earned; one row of level cards in a horizontal scroll
// view, each with its shape, number, three stars and a lock; and a step
// arrow on each side of the row. Tap paths: Canvas/SafeArea/BackButton,
// Canvas/SafeArea/LeftArrow, Canvas/SafeArea/RightArrow, Canvas/SafeArea/Levels/Content/Level<N>.

#include "platform/scene.h"

// The template of one level card (a LevelSelectButton at its root).
Template LevelCardTemplate();
void BuildLevelSelectScene();
