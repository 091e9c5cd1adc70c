/*
 * Watches the log's radius profile for cuts that go below the target and answers with a flash, a
 * haptic pulse and a knock. Each LateUpdate compares the profile with the copy kept from the frame
 * before, and Warn runs once per contact. The same LateUpdate then fades the flash that PlaceFlash
 * put up, until its end time passes.
 */
#include "level/OverCutWarning.h"

#include <algorithm>

#include "carving/WoodCuttingController.h"
#include "data/PrefsManager.h"
#include "framework/AndroidManager.h"
#include "platform/time.h"

void OverCutWarning::Start() {
    if (WoodCuttingController* wood = _Controller.Get()) {
        // Startup has to come first, so that the copy taken here is the real profile and requests
        // counted before now raise no warning.
        wood->EnsureStartedUp();
        previous_ = wood->woodStrengths();
        seenRequests_ = wood->fixLogRequests();
    }
    if (MeshRenderer* flash = _Flash.Get()) flash->gameObject()->SetActive(false);
}

void OverCutWarning::LateUpdate() {
    WoodCuttingController* wood = _Controller.Get();
    if (!wood) return;
    const float now = Time::GetTime();
    const std::vector<float>& profile = wood->woodStrengths();
    const std::vector<float>& target = wood->targetStrengths();
    // A cell cut below its target radius this frame asked for the repair.
    if (wood->fixLogRequests() != seenRequests_ && profile.size() == previous_.size()) {
        seenRequests_ = wood->fixLogRequests();
        int first = -1, last = -1;
        // Radii are shares of the uncut log and the target is a depth: a target of 0.3 puts the
        // line at 0.7. A cell counts only if it also shrank since the last frame, so old damage
        // stays quiet.
        for (std::size_t i = 0; i < profile.size() && i < target.size(); ++i)
            if (profile[i] < previous_[i] && profile[i] < 1.0f - target[i]) {
                if (first < 0) first = static_cast<int>(i);
                last = static_cast<int>(i);
            }
        if (first >= 0) {
            if (now - lastOverCutAt_ >= _RearmSeconds) Warn(first, last + 1);
            // Moves on with every too-deep frame, warned or not. With 0.25 s, cuts at 1.0, 1.1 and
            // 1.3 s warn once; one at 1.6 s warns again.
            lastOverCutAt_ = now;
        }
    }
    seenRequests_ = wood->fixLogRequests();
    previous_ = profile;

    MeshRenderer* flash = _Flash.Get();
    if (!flash || flashUntil_ <= 0.0f) return;
    if (now >= flashUntil_) {
        flashUntil_ = 0.0f;
        flash->gameObject()->SetActive(false);
        return;
    }
    const float left = (flashUntil_ - now) / std::max(0.0001f, flashUntil_ - flashStart_);
    if (Material* material = flash->material()) {
        Color c = material->color();
        c.a = _FlashAlpha * left;
        material->SetMainColor(c);
    }
}

void OverCutWarning::Warn(int first, int end) {
    ++warnings_;
    PlaceFlash(first, end);
    if (AndroidManager::HapticFeedback()) ++pulses_;
    if (AudioSource* sound = _Sound.Get(); sound && PrefsManager::GetSoundToggleStatus()) {
        sound->Stop();
        sound->Play();
        ++sounds_;
    }
}

// Over the columns cut too deep, as tall as the log's diameter there.
void OverCutWarning::PlaceFlash(int first, int end) {
    WoodCuttingController* wood = _Controller.Get();
    MeshRenderer* flash = _Flash.Get();
    if (!wood || !flash || !wood->_MinPoint || !wood->_MaxPoint) return;
    const int n = static_cast<int>(wood->woodStrengths().size());
    if (n <= 0) return;
    // A one-cell slip at 100 with a minimum of 8 grows by 7 and covers cells 97 to 104. At the
    // log's right end the range is clipped and stays shorter.
    const int grow = std::max(0, _MinimumCells - (end - first));
    first = std::max(0, first - grow / 2);
    end = std::min(n, std::max(end, first + _MinimumCells));
    flashFirst_ = first;
    flashEnd_ = end;
    const Vector3 low = wood->_MinPoint->position();
    const Vector3 axis = wood->_MaxPoint->position();
    const float radius = axis.y - low.y;
    float tallest = 0.0f;
    for (int k = first; k < end; ++k) tallest = std::max(tallest, wood->woodStrengths()[static_cast<std::size_t>(k)]);
    const float cell = wood->GetLogWidth() / static_cast<float>(n);
    const float x = low.x + (static_cast<float>(first + end) * 0.5f) * cell;
    Transform* t = flash->transform();
    // In front of the log, whose radius reaches `radius` towards the camera.
    t->SetPosition({x, axis.y, axis.z - radius * 1.1f});
    // Height follows the thickest covered cell, but never falls below 5 % of the full diameter.
    t->SetLocalScale({cell * static_cast<float>(end - first), 2.0f * radius * std::max(0.05f, tallest), 1.0f});
    flash->gameObject()->SetActive(true);
    flashStart_ = Time::GetTime();
    flashUntil_ = flashStart_ + _FlashSeconds;
    if (Material* material = flash->material()) {
        Color c = material->color();
        c.a = _FlashAlpha;
        material->SetMainColor(c);
    }
}
