#pragma once
// Files from outside the game's own folders. An input someone names (an
// input script, the asset lists) is opened only when it is a regular file,
// so a FIFO or a terminal can never hold the game up before its first frame.
// An output the player names (--dump, --screenshot, --out) never replaces
// what is not a regular file: a FIFO, a character device or a descriptor
// such as /dev/stdout is written into as it stands.

#include <sys/types.h>

#include <string>

#include "platform/result.h"

namespace StorageOutside {
// "a folder", "a FIFO", "a character device", ...: what a path is, for
// messages about something that is not a regular file.
std::string KindOf(mode_t mode);

// Opens `path` read-only when it is a regular file and gives the descriptor
// (the caller closes it). Anything else fails at once, without waiting on
// it, with a message that names the file and what it is.
Result<int> OpenRegularFile(const std::string& path);
}  // namespace StorageOutside
