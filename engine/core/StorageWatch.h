#pragma once
// Tells the backend when a file of the game has been replaced, so a
// backend whose files live in memory (the browser's) can copy them to where
// they last. Not for game code.

#include <functional>
#include <string>

namespace StorageWatch {
// `written` runs after each whole-file write (Storage::WriteAllText) has
// renamed its temporary file over `path` and flushed the folder, on the
// thread that wrote; a write that fails calls nothing. One hook at a time:
// setting another replaces it, an empty one removes it.
void SetWrittenHook(std::function<void(const std::string& path)> written);
}  // namespace StorageWatch
