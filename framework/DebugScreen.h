#pragma once
// The on-screen log of test builds and of players who report a problem:
// one line per log message, errors in black, messages and assertions in
// white with their stack trace, warnings never. It listens only when its
// scene data says so (enableTesting), from before its first frame on, and
// first shows what StartupLog kept from before it existed.

#include <string>

#include "framework/PersistentSingleton.h"
#include "platform/log.h"
#include "platform/ui.h"

class DebugScreen : public PersistentSingleton<DebugScreen> {
public:
    // Scene data.
    bool enableTesting = false;  // listen to the log at all
    Template textTemplate;       // one copy per line; its first Text shows the line
    Ref<RectTransform> content;  // receives the lines as children, in order
    bool messageLog = true;      // plain messages and assertions
    bool errorLog = true;        // errors and exceptions

    // The log-message handler; runs on the frame thread.
    void OnLogMessage(const std::string& condition, const std::string& stackTrace, LogType type);
    // Adds a line at the end, laid out in this very frame.
    void ShowMessage(const std::string& msg, Color color);
    // Removes every line.
    void ClearLog_Button();
    std::string TypeName() const override { return "DebugScreen"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int subscription_ = 0;
    // Set while a line is being added: a message logged by that work itself
    // is not shown, or a line that logs would add lines without end.
    bool adding_ = false;
    bool warnedNoTemplate_ = false;
};
