#pragma once
// Game time. The frame loop advances it once per frame; inside a fixed step
// DeltaTime() answers the fixed step length.

namespace Time {
// Seconds since the previous frame (the fixed step inside FixedUpdate).
float DeltaTime();
// Length of one fixed step: 0.02 s.
float FixedDeltaTime();
// Seconds of game time since start-up, at the start of this frame.
float GetTime();
double GetTimeAsDouble();
// Frames begun since start-up; the first frame is 1.
long long FrameCount();
}  // namespace Time
