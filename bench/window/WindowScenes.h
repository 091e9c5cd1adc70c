#pragma once
// The scenes bench_window draws. Both hold a 512-ring, 64-segment lit
// cylinder (32,768 vertices) of which a 20-ring band is moved every frame.
// "MeshOnly" holds nothing else; "Full" adds 40 labels on a canvas (two of
// them change once a second) and 300 sprites moving every frame.

#include <cstdint>

constexpr int kRings = 512;
constexpr int kSegments = 64;
constexpr int kBandRings = 20;
constexpr int kLabels = 40;
constexpr int kSprites = 300;

void RegisterWindowScenes();
// How many times a label's text was changed, since start-up.
std::uint64_t LabelChanges();
