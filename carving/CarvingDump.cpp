/*
 * Turns a carving controller's state into ordered JSON. CarvingSnapshot reads the profiles,
 * scores, flags and texel bytes of a const controller and writes the floats rounded for people to
 * read; under "exact" it repeats the main scores and the wood and target profiles unrounded, for
 * comparing runs. The registered callback finds a controller whenever it is called and passes it
 * to CarvingSnapshot.
 */
#include "carving/CarvingDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "carving/WoodCuttingController.h"
#include "platform/diagnostics.h"

namespace {

// Profiles are 32-bit floats; five decimals show them without float noise.
double Rounded(float value) {
    // JSON has no number for NaN or infinity, so a non-finite value shows as 0; Exact passes its
    // values on without this step.
    if (!std::isfinite(value)) return 0.0;
    // Widened before scaling, so the rounding happens in double: 0.1f is about 0.10000000149,
    // scales to 10000.000149, rounds to 10000 and prints as 0.1.
    return std::round(static_cast<double>(value) * 1e5) / 1e5;
}

OrderedJson Profile(const std::vector<float>& values) {
    OrderedJson out = OrderedJson::array();
    for (float v : values) out.push_back(Rounded(v));
    return out;
}

// The profiles and scores as the floats they are: a float widens to a double
// exactly and the JSON writer prints the shortest text that reads back the
// same, so two runs agree here only if every bit does (x86-64 against ARM).
OrderedJson Exact(const WoodCuttingController& c) {
    auto values = [](const std::vector<float>& profile) {
        OrderedJson out = OrderedJson::array();
        for (float v : profile) out.push_back(static_cast<double>(v));
        return out;
    };
    OrderedJson out;
    out["baselinePercentage"] = static_cast<double>(c.baselinePercentage());
    out["CalculatePercentage"] = static_cast<double>(c.CalculatePercentage());
    out["CalculateEasierPercentage"] = static_cast<double>(c.CalculateEasierPercentage());
    out["wood"] = values(c.woodStrengths());
    out["target"] = values(c.targetStrengths());
    return out;
}

}  // namespace

OrderedJson CarvingSnapshot(const WoodCuttingController& c) {
    OrderedJson out;
    out["cells"] = c._WoodStrengthSize;
    out["startedUp"] = c.startedUp();
    const auto& buckets = c.vertexBuckets();
    // Seeded from the first bucket, since a seed of 0 would always win the minimum. A 0 with
    // buckets present means some cell has no vertices to move.
    std::size_t smallest = buckets.empty() ? 0 : buckets.front().size();
    std::size_t vertices = 0;
    for (const auto& b : buckets) {
        smallest = std::min(smallest, b.size());
        vertices += b.size();
    }
    out["bucketedVertices"] = vertices;
    out["smallestBucket"] = smallest;
    out["targetTexture"] = c.TargetTexture ? c.TargetTexture->name : "";
    out["targetFromLevel"] = c.targetFromLevel();
    out["baselinePercentage"] = Rounded(c.baselinePercentage());
    out["CalculatePercentage"] = Rounded(c.CalculatePercentage());
    out["CalculateEasierPercentage"] = Rounded(c.CalculateEasierPercentage());
    out["GetLevelOfCarve"] = Rounded(c.GetLevelOfCarve());
    out["isContacting"] = c.IsContacting();
    out["fixLogRequests"] = c.fixLogRequests();
    out["chiselPower"] = Rounded(c.chiselPower());
    out["chiselRatio"] = Rounded(c.chiselRatio());
    out["chiselSprite"] = c.chiselSprite() ? c.chiselSprite()->name : "";
    out["wood"] = Profile(c.woodStrengths());
    out["target"] = Profile(c.targetStrengths());
    out["chisel"] = Profile(c.chiselStrengths());
    // Texel order: texel 0 lies over the log's right end.
    OrderedJson polish = OrderedJson::array();
    if (const auto& t = c.polishTexture())
        for (std::uint8_t a : t->GetRawTextureData()) polish.push_back(a);
    out["polishTexels"] = polish;
    OrderedJson paint = OrderedJson::array();
    if (const auto& t = c.paintTexture()) {
        const auto& bytes = t->GetRawTextureData();
        // Three bytes make one texel; testing i + 2 drops an incomplete triple at the end instead
        // of reading past it.
        for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "#%02x%02x%02x", bytes[i], bytes[i + 1], bytes[i + 2]);
            paint.push_back(hex);
        }
    }
    out["paintTexels"] = paint;
    out["exact"] = Exact(c);
    if (c.LogRenderer && c.LogRenderer->material() && c.LogRenderer->material()->HasFloat("_RotateSpeed"))
        out["rotateSpeed"] = Rounded(c.LogRenderer->material()->GetFloat("_RotateSpeed"));
    return out;
}

void RegisterCarvingDumpSection() {
    // The callback captures nothing and looks the controller up on every call, so it keeps no
    // pointer that could outlive the controller's scene.
    Diagnostics::RegisterDumpSection("carving", []() -> OrderedJson {
        const WoodCuttingController* c = WoodCuttingController::Instance();
        if (!c) c = FindObjectOfType<WoodCuttingController>(FindInactive::Include);
        // Without a controller the section is a JSON null rather than an object of zeros.
        if (!c) return nullptr;
        return CarvingSnapshot(*c);
    });
}
