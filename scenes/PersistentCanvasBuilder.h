#pragma once
// The canvases that every scene shares, built once with the persistent
// objects: the message popup, the settings popup and the loading overlay,
// drawn over every scene's own UI, and the on-screen log.

class GameObject;

// Builds the persistent canvas as a root of the scene being built.
GameObject* BuildPersistentCanvas();

// Whether the on-screen log listens: as the game ships (off), or on for a
// player who reports a problem (--debug-log).
enum class DebugLog { AsAuthored, On };

// Builds the on-screen log's canvas as a root of the scene being built.
GameObject* BuildDebugScreen(DebugLog debugLog);
