#pragma once
// Binds every singleton after each scene load, before any Start.

namespace SingletonExecutionManager {
// Called once at application start, after the first scene has loaded: runs
// the pass, then subscribes it to every later scene load (also when the
// first pass fails; the failure still reaches the caller).
void OnRuntimeInitialization();
// The pass: Initialize on every singleton of the active scene, in search
// order. An exception ends the pass there and reaches the caller.
void Initialize();
}  // namespace SingletonExecutionManager
