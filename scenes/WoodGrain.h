#pragma once
// The grain picture a log of a given species is drawn with: the game's grain
// picture, recoloured between the species' dark and light grain colours, or
// as drawn for a species without them (the starting wood).

#include <memory>

#include "data/WoodSpecies.h"
#include "platform/texture.h"

namespace WoodGrain {
// Repeats both ways; shared while in use, made again afterwards. Null when
// the grain picture is missing (the log is then drawn without grain).
std::shared_ptr<Texture2D> For(const WoodSpecies* wood);
// One colour square of the species' grain for its shop entry.
std::shared_ptr<Sprite> Swatch(const WoodSpecies& wood);
}  // namespace WoodGrain
