#pragma once
// Fault injection for tests of crash safety. Not for game code.

namespace StorageTesting {
// While set, WriteAllText writes and flushes the temporary file, then stops
// before the rename, as a crash at that moment would.
void SimulateCrashBeforeRename(bool enabled);
// While set, ReadAllText fails as an unreadable file (an I/O error) would.
void SimulateReadFailure(bool enabled);
// While set, KeepAsCorrupt fails as a file that cannot be moved would.
void SimulateKeepAsideFailure(bool enabled);
}  // namespace StorageTesting
