#include "engine/adsim/AdSimAttachment.h"

#include "engine/adsim/AdSim.h"
#include "engine/core/World.h"
#include "platform/device.h"
#include "platform/diagnostics.h"

namespace {

AdSim::PointerPhase PhaseOf(InputState::PointerEvent kind) {
    switch (kind) {
        case InputState::PointerEvent::Down: return AdSim::PointerPhase::Down;
        case InputState::PointerEvent::Move: return AdSim::PointerPhase::Move;
        case InputState::PointerEvent::Up: break;
    }
    return AdSim::PointerPhase::Up;
}

}  // namespace

AdSimAttachment::AdSimAttachment(World& world, AdClock clock) : world_(world) {
    AdSim::SetManualClock(clock == AdClock::FrameTime);
    AdSim::SetScreenSize(world_.screenWidth(), world_.screenHeight());
    AdSim::SetSafeArea(world_.safeArea());
    world_.input().SetPointerCapture(
        [](InputState::PointerEvent kind, Vector2 position) { return AdSim::TakePointer(PhaseOf(kind), position); });
    inputToken_ = world_.AddSystem(World::Phase::Input, [this] {
        AdSim::SetScreenSize(world_.screenWidth(), world_.screenHeight());
        AdSim::SetSafeArea(world_.safeArea());
    });
    if (clock == AdClock::FrameTime)
        drawToken_ = world_.AddSystem(World::Phase::Draw, [this] {
            // What falls due in this frame reaches the frame queue before the
            // next frame starts, whatever the threads' timing.
            AdSim::Advance(world_.deltaTime());
            AdSim::Settle();
        });
#ifdef __EMSCRIPTEN__
    // No delivery threads on the web: what the wall clock has made due is
    // delivered on the frame thread, once a frame.
    if (clock == AdClock::Wall) drawToken_ = world_.AddSystem(World::Phase::Draw, [] { AdSim::Settle(); });
#endif
    AdSim::SetPaused(Application::isPaused());
    pauseToken_ = Application::PauseChanged().Subscribe([](bool paused) { AdSim::SetPaused(paused); });
    Diagnostics::RegisterDumpSection("ads", [] { return AdSim::DumpState(); });
}

AdSimAttachment::~AdSimAttachment() {
    Application::PauseChanged().Unsubscribe(pauseToken_);
    // The pause belongs to the shared clock and would otherwise outlast this object. Unsubscribing
    // first keeps a late event from setting it again.
    AdSim::SetPaused(false);
    world_.RemoveSystem(inputToken_);
    // The token stays 0 on the wall clock, where no draw system was added.
    if (drawToken_) world_.RemoveSystem(drawToken_);
    world_.input().SetPointerCapture(nullptr);
    // Setting the same configuration again drops what is pending and clears the screen while the
    // settings survive.
    AdSim::Configure(AdSim::CurrentConfig());
}
