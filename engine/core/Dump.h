#pragma once
// The JSON snapshot of a run: frame count, active scene, the object tree,
// the preference store, and the sections that subsystems register.
//
// Each object of the tree has its name, its own active flag, its
// components by type and its children; a label also has the "text" it
// shows, and a control (anything that takes taps) whether it is
// "interactable", so a test can read the screen without a window.

#include "platform/json.h"

class World;

namespace Dump {
OrderedJson Snapshot(World& world);
OrderedJson ObjectTree(World& world);
// The preference store file's content, or an empty object.
OrderedJson Preferences();
}  // namespace Dump
