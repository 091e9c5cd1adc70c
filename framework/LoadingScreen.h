#pragma once
// The loading overlay that covers every scene change. The leaving scene
// calls Show(1) and then loads the next scene; the arriving scene's manager
// calls Close() once before its first frame. The overlay hides no earlier
// than the minimum time after Show and no earlier than that Close. It sits
// under the persistent canvas, so it and its timer survive the load.

#include <string>

#include "framework/SceneSingleton.h"
#include "platform/event.h"
#include "platform/routine.h"
#include "platform/ui.h"

class LoadingScreen : public SceneSingleton<LoadingScreen> {
public:
    // Scene data: the message line (emptied by every Show) and the image
    // whose fill shows how much of the minimum time has passed.
    Text* loadingText = nullptr;
    Image* progressImage = nullptr;

    // Set by Close, cleared by Show.
    bool canClose = false;
    // Raised each time the overlay closes.
    Event<> OnClose;
    // Invoked each time the overlay closes, after OnClose. It stays assigned
    // across closes and scene loads until a new assignment replaces it.
    Callback OnCloseSingle;
    // Raised each time Show runs.
    Event<> OnOpen;

    // Makes the overlay visible for at least `minActiveTime` seconds; a
    // second Show while it is up starts the time and the fill afresh.
    void Show(float minActiveTime);
    // Lets the overlay close: at once when it is not visible, otherwise once
    // the minimum time has passed.
    void Close();
    void UpdateText(const std::string& msg);
    // Sets the fill, clamped to 0..1.
    void UpdateProgress(float value);
    std::string TypeName() const override { return "LoadingScreen"; }

private:
    // The close step: OnClose, OnCloseSingle, then the overlay hides (which
    // also ends its timer).
    void OnCloseScreen();
    // Fills the bar over `time` seconds, then closes at the first step at
    // which Close has been called.
    Routine CloseAfterMinimumActiveTimer(float time);
};
