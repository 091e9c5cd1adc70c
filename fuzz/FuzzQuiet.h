#pragma once
// The log stays quiet while fuzzing: every bad input is logged by design.

#include "platform/log.h"

inline bool QuietLog() {
    Debug::SetEchoToStderr(false);
    return true;
}
