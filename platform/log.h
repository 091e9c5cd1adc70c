#pragma once
// The engine log. Messages go to standard error and to the log-message
// notification. A message logged on another thread (an ad network's worker,
// say) is printed at once but reaches the notification on the frame thread,
// at the start of the next frame.

#include <string>
#include <string_view>

#include "platform/event.h"

enum class LogType { Log, Warning, Error, Assert, Exception };

const char* LogTypeName(LogType type);

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogException(std::string_view message);
// Logs at the Assert level when the condition is false. Invariants use this;
// it never aborts the frame loop.
void Assert(bool condition, std::string_view message);
void LogWith(LogType type, std::string_view message);

// Raised on the frame thread with the message text, a stack trace (empty
// here) and the level.
Event<const std::string&, const std::string&, LogType>& LogMessageReceived();

// Silences standard error output (tests that expect errors use it); the
// notification is still raised.
void SetEchoToStderr(bool echo);
}  // namespace Debug
