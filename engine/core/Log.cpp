/*
 * Turns each log call into an optional line on stderr and a notification to subscribers. The level
 * functions all go through LogWith, which prints on the calling thread and then raises the event,
 * directly on the frame thread or through a poster from any other. The mutex covers the printing
 * alone, so a subscriber that logs again does not block on it.
 */
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/core/World.h"
#include "platform/log.h"

namespace {
std::mutex g_printMutex;
bool g_echo = true;
Event<const std::string&, const std::string&, LogType> g_logEvent;
}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log: return "Log";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

namespace Debug {

Event<const std::string&, const std::string&, LogType>& LogMessageReceived() { return g_logEvent; }

void SetEchoToStderr(bool echo) { g_echo = echo; }

void LogWith(LogType type, std::string_view message) {
    std::string text(message);
    if (g_echo) {
        std::lock_guard lock(g_printMutex);
        if (type == LogType::Log)
            std::fprintf(stderr, "%s\n", text.c_str());
        else
            std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
    }
    // The text is moved into the posted closure because it has to outlive this call. The return
    // matters as much: falling through would notify subscribers a second time, on the wrong thread
    // and with a moved-from string.
    if (FramePoster poster; World::OffFrameThread(poster)) {
        // The notification's subscribers are game objects: it reaches them on the frame thread.
        poster.Post([type, text = std::move(text)] { g_logEvent.Invoke(text, std::string(), type); });
        return;
    }
    g_logEvent.Invoke(text, std::string(), type);
}

void Log(std::string_view message) { LogWith(LogType::Log, message); }
void LogWarning(std::string_view message) { LogWith(LogType::Warning, message); }
void LogError(std::string_view message) { LogWith(LogType::Error, message); }
void LogException(std::string_view message) { LogWith(LogType::Exception, message); }
void Assert(bool condition, std::string_view message) {
    if (!condition) LogWith(LogType::Assert, message);
}

}  // namespace Debug
