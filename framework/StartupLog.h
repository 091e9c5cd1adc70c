#pragma once
// The log of a run's first moments, kept for the on-screen log: messages
// logged before the screen exists (a broken levels.json read while the first
// scene is built) would otherwise reach only standard error. It records from
// Begin until the screen takes what it holds.

#include <string>
#include <vector>

#include "platform/log.h"

class StartupLog {
public:
    struct Message {
        std::string condition;
        std::string stackTrace;
        LogType type;
    };
    // The most it keeps: a run whose screen never comes does not grow it without end.
    static constexpr std::size_t kMaxMessages = 200;

    // Starts recording (again from empty).
    static void Begin();
    // Stops recording and gives what was recorded, oldest first, with a last
    // line saying how many were left out beyond kMaxMessages.
    static std::vector<Message> Take();
};
