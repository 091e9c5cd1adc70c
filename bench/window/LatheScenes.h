#pragma once
// What bench_lathe drives and draws: a chisel held against the log of the
// game scene and swept along it, and a scene of that log alone.

#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/render.h"

class Tool;
class World;

// Presses the pointed chisel against the game scene's log and sweeps it
// back and forth, a little deeper each frame, through the world's input as
// a finger would.
class ChiselDriver {
public:
    explicit ChiselDriver(World& world) : world_(world) {}
    // Finds the chisel in the scene (or instantiates its template); false with
    // a reason when the scene has no carving controller.
    bool Begin(std::string& error);
    // Input for the next frame: the first presses the chisel, the rest move it.
    void Step();
    void End();
    long long frames() const { return frames_; }
    long long cuttingFrames() const { return cutting_; }
    const std::string& how() const { return how_; }

private:
    Vector2 Screen(Vector3 world) const;
    World& world_;
    Tool* tool_ = nullptr;
    Vector3 finger_{};
    float left_ = 0, right_ = 0, bottom_ = 0, dx_ = 0.03f;
    long long frames_ = 0, cutting_ = 0;
    bool pressed_ = false;
    std::string how_;
};

// The game scene's log as drawn: its material (shader, textures, values),
// its place and the camera that sees it.
struct LogLook {
    std::shared_ptr<Material> material;
    Vector3 position{}, scale{1, 1, 1};
    Quaternion rotation{};
    Vector3 cameraPosition{};
    float orthographicSize = 5;
    Color background{};
    int vertexCount = 0;
};
// Reads the look from the running game scene; false when there is no log.
bool CaptureLogLook(LogLook& look);
// Registers "LogAlone": a camera and a fresh log mesh with that look, nothing else.
void RegisterLogAlone(const LogLook& look);
