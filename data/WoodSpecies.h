#pragma once
// One wood species a log can be turned from: how it looks, how hard it is,
// and what it costs. The shop sells a species through its offer, a tool
// record without a template, so buying one follows the tools' rules.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/ToolData.h"

struct WoodSpecies {
    using Rgb = std::array<std::uint8_t, 3>;
    // The species' identifier, saved as the chosen wood and in shelf pieces.
    std::string ID;
    // The name a player reads: a key of the text table.
    std::string Name;
    // The wood's colour where one colour stands for it: an unpainted export,
    // the shop's swatch.
    Rgb Color{196, 148, 94};
    // The grain's dark and light colours: the grain picture's darkest and
    // lightest texels become these. Absent: the picture as it is drawn.
    std::optional<std::array<Rgb, 2>> Grain;
    // How much harder than the starting wood: the tool follows the finger in
    // the wood by its own factor divided by this (1: as drawn for the tool).
    float Hardness = 1.0f;
    int CoinPrice = 0;
    // The shop's record of the species: its ID is the preference key of the
    // bought flag ("Wood" and the species' ID), its price the species' own.
    std::shared_ptr<ToolData> Offer;
};
