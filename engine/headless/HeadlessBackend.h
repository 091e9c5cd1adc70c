#pragma once
// The test backend: no window and no GPU. It feeds scripted input at the
// start of each frame and, in the draw phase, takes the uploads that the
// window backend would send to the GPU and counts them instead.

#include <memory>

#include "engine/adsim/AdSimAttachment.h"
#include "engine/core/InputScript.h"

class World;

class HeadlessBackend {
public:
    explicit HeadlessBackend(World& world);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    void SetScript(InputScript script) { script_ = std::move(script); }
    // Consumes pending mesh and texture uploads now (also done every draw phase).
    void ConsumeUploads();

private:
    World& world_;
    // The ads play in game time here, so a headless run is repeatable.
    AdSimAttachment ads_;
    InputScript script_;
    int inputToken_ = 0;
    int drawToken_ = 0;
};
