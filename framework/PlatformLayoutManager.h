#pragma once
// Shows the objects that exist for one platform only on that platform: a
// pass over every PlatformSpecificLayout of the active scene (hidden ones
// too) after the first scene has loaded and again after every scene load,
// before that scene's Start steps.

namespace PlatformLayoutManager {
// Called once at application start, after the first scene has loaded: runs
// the pass, then subscribes it to every later scene load.
void OnRuntimeInitialization();
// The pass: Initialize on every PlatformSpecificLayout of the active scene,
// in search order.
void Initialize();
}  // namespace PlatformLayoutManager
