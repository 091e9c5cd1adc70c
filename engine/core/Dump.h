#pragma once
// The JSON snapshot of a run: frame count, active scene, the object tree,
// the preference store, and the sections that subsystems register.

#include "platform/json.h"

class World;

namespace Dump {
OrderedJson Snapshot(World& world);
OrderedJson ObjectTree(World& world);
// The preference store file's content, or an empty object.
OrderedJson Preferences();
}  // namespace Dump
