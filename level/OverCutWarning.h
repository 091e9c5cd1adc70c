#pragma once
// Shows and tells at once when a cut goes below the target: the log columns
// cut too deep flash red for `_FlashSeconds`, and a short haptic pulse and a
// knock play when haptics and sound are on. Once per new too-deep contact: a
// tool held below the line while it goes on cutting warns once; it warns
// again only after `_RearmSeconds` without a cut below the target.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/render.h"
#include "platform/scene.h"

class WoodCuttingController;

class OverCutWarning : public Component {
public:
    // ---- scene data ----
    Ref<WoodCuttingController> _Controller;
    // A quad in front of the log, hidden until it flashes; its material's
    // main colour is the flash colour, whose alpha fades out.
    Ref<MeshRenderer> _Flash;
    Ref<AudioSource> _Sound;
    float _FlashSeconds = 0.35f;
    float _RearmSeconds = 0.25f;
    float _FlashAlpha = 0.75f;
    // The flash covers at least this many cells, so a one-cell slip shows.
    int _MinimumCells = 8;

    // What the warnings did, for the dump and tests.
    std::uint64_t warnings() const { return warnings_; }
    std::uint64_t pulses() const { return pulses_; }
    std::uint64_t sounds() const { return sounds_; }
    bool flashing() const { return flashUntil_ > 0.0f; }
    // The cells the latest flash covers, first and one past the last.
    int flashFirst() const { return flashFirst_; }
    int flashEnd() const { return flashEnd_; }

    std::string TypeName() const override { return "OverCutWarning"; }

protected:
    // The controller has started up: its profile and target exist.
    void Start() override;
    // After the tools' steps of the frame, so this frame's cuts are seen.
    void LateUpdate() override;

private:
    std::vector<float> previous_;
    std::uint64_t seenRequests_ = 0;
    float lastOverCutAt_ = -1.0e9f;
    float flashStart_ = 0.0f;
    float flashUntil_ = 0.0f;
    int flashFirst_ = 0;
    int flashEnd_ = 0;
    std::uint64_t warnings_ = 0;
    std::uint64_t pulses_ = 0;
    std::uint64_t sounds_ = 0;

    void Warn(int first, int end);
    void PlaceFlash(int first, int end);
};
