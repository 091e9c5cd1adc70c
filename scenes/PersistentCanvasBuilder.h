#pragma once
// The canvas that every scene shares, built once with the persistent objects:
// the message popup, the settings popup and the loading overlay, drawn over
// every scene's own UI.

class GameObject;

// Builds the persistent canvas as a root of the scene being built.
GameObject* BuildPersistentCanvas();
