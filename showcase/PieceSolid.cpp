/*
 * Lays out one ring of vertices per profile cell, then a centre vertex for each end, and joins
 * them into triangles by index. Vertices and colours are pushed in pairs, so both lists keep the
 * same length. The index formula relies on the rings coming first, in cell order, with the two
 * centres after them. Colours come from the piece's paint, or from its wood species where a cell
 * has none.
 */
#include "showcase/PieceSolid.h"

#include <algorithm>
#include <cmath>

#include "carving/LogEnds.h"
#include "data/GameDataAssets.h"

PaintColor WoodColourOf(const Piece& piece) {
    const std::shared_ptr<WoodDataHolder> woods = GameDataAssets::Woods();
    std::shared_ptr<WoodSpecies> wood = woods->Find(piece.Wood);
    if (!wood) wood = woods->Starting();
    return wood ? wood->Color : kWoodColour;
}

PieceSolid BuildPieceSolid(const Piece& piece, const SolidOptions& options) {
    PieceSolid solid;
    const int cells = static_cast<int>(piece.Profile.size());
    // One ring would have no sides, and the spacing below would divide by zero, so the solid stays
    // empty.
    if (cells < 2) return solid;
    // Rounds down to a multiple of 4 but never below 4: 50 gives 48, 3 gives 4.
    const int segments = std::max(4, options.segments / 4 * 4);
    const float length = std::max(1.0f, options.lengthMm);
    const float logRadius = length / 3.0f;
    solid.woodColour = WoodColourOf(piece);
    const auto colourOf = [&piece, wood = solid.woodColour](int k) {
        const std::size_t cell = static_cast<std::size_t>(k);
        // Paint of 0, 0, 0 counts as bare wood, and so does a paint list too short for the cell.
        if (cell >= piece.Paint.size() || piece.Paint[cell] == PaintColor{0, 0, 0}) return wood;
        return piece.Paint[cell];
    };
    solid.vertices.reserve(static_cast<std::size_t>(cells) * segments + 2);
    constexpr double kTau = 6.283185307179586;
    for (int k = 0; k < cells; ++k) {
        // The ends exactly at 0 and the length, so the box is the chosen size.
        const float x = k == cells - 1 ? length : static_cast<float>(static_cast<double>(length) * k / (cells - 1));
        const float shown = ShownRadius(piece.Profile, k);
        // A radius that is not finite counts as uncut. At 100 mm the thinnest ring is 0.02 * 33.3,
        // about 0.67 mm.
        const float r = logRadius * std::clamp(std::isfinite(shown) ? shown : 1.0f, kMinRadius, 1.0f);
        for (int s = 0; s < segments; ++s) {
            float c = static_cast<float>(std::cos(kTau * s / segments));
            float n = static_cast<float>(std::sin(kTau * s / segments));
            // At the quarter turns cos and sin can leave tiny remainders; the exact values keep
            // these vertices on the axes.
            if (s * 4 % segments == 0) {
                const int quarter = s * 4 / segments;
                const float cosQ[] = {1, 0, -1, 0};
                const float sinQ[] = {0, 1, 0, -1};
                c = cosQ[quarter];
                n = sinQ[quarter];
            }
            solid.vertices.push_back({x, r * c, r * n});
            solid.colours.push_back(colourOf(k));
        }
    }
    // Wraps segment number `segments` back to 0, so the seam shares its vertices instead of
    // doubling them.
    const auto at = [segments](int k, int s) { return static_cast<std::uint32_t>(k * segments + (s % segments)); };
    const auto left = static_cast<std::uint32_t>(solid.vertices.size());
    solid.vertices.push_back({0.0f, 0.0f, 0.0f});
    solid.colours.push_back(colourOf(0));
    const auto right = static_cast<std::uint32_t>(solid.vertices.size());
    solid.vertices.push_back({length, 0.0f, 0.0f});
    solid.colours.push_back(colourOf(cells - 1));
    solid.triangles.reserve(static_cast<std::size_t>(2) * segments * cells);
    for (int k = 0; k + 1 < cells; ++k)
        for (int s = 0; s < segments; ++s) {
            // Around the axis (+angle) then along it (+x): the face looks outward.
            const std::uint32_t a = at(k, s), b = at(k, s + 1), c = at(k + 1, s), d = at(k + 1, s + 1);
            solid.triangles.push_back({a, b, c});
            solid.triangles.push_back({b, d, c});
        }
    for (int s = 0; s < segments; ++s) {
        solid.triangles.push_back({left, at(0, s + 1), at(0, s)});
        solid.triangles.push_back({right, at(cells - 1, s), at(cells - 1, s + 1)});
    }
    return solid;
}
