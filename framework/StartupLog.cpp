/*
 * Keeps one process-wide recording, which a log subscription fills between Begin and Take. Both
 * unsubscribe before they reset the recording, because the reset also clears the id needed to
 * unsubscribe.
 */
#include "framework/StartupLog.h"

namespace {

struct Recording {
    int subscription = 0;
    std::vector<StartupLog::Message> messages;
    std::size_t leftOut = 0;
};

Recording& State() {
    static Recording recording;
    return recording;
}

void Stop(Recording& r) {
    if (r.subscription) Debug::LogMessageReceived().Unsubscribe(r.subscription);
    r.subscription = 0;
}

}  // namespace

void StartupLog::Begin() {
    Recording& r = State();
    Stop(r);
    r = Recording();
    r.subscription = Debug::LogMessageReceived().Subscribe(
        [](const std::string& condition, const std::string& stackTrace, LogType type) {
            Recording& state = State();
            if (state.messages.size() < kMaxMessages)
                state.messages.push_back({condition, stackTrace, type});
            else
                ++state.leftOut;
        });
}

std::vector<StartupLog::Message> StartupLog::Take() {
    Recording& r = State();
    Stop(r);
    std::vector<Message> taken = std::move(r.messages);
    // With 205 messages logged, 200 are kept and this adds an entry counting the other 5, so the
    // result can hold one more than kMaxMessages.
    if (r.leftOut)
        taken.push_back({std::to_string(r.leftOut) + " more start-up messages are not shown here", "", LogType::Log});
    r = Recording();
    return taken;
}
