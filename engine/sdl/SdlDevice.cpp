/*
 * Reads the preferred locales and looks for a controller with rumble once, at construction, and
 * hands both to the platform's device layer; destruction takes both back.
 */
#include "engine/sdl/SdlDevice.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/device.h"

SdlDevice::SdlDevice() {
    std::vector<std::string> names;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The list ends with an entry whose language is null; "en" with country "US" becomes
        // en_US, without a country just en.
        for (SDL_Locale* l = locales; l->language; ++l)
            names.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : ""));
        SDL_free(locales);
    }
    Device::SetPreferredLocales(names);
    for (int i = 0; i < SDL_NumJoysticks() && !rumble_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c))
            rumble_ = c;
        else if (c)
            SDL_GameControllerClose(c);
    }
    if (rumble_) {
        SDL_GameController* c = rumble_;
        Device::SetVibrationOutput([c] { SDL_GameControllerRumble(c, 0xC000, 0xC000, 80); });
    }
}

SdlDevice::~SdlDevice() {
    // Cleared before the controller is closed below, since the installed callback holds its raw
    // pointer.
    Device::SetVibrationOutput({});
    Device::SetPreferredLocales({});
    if (rumble_) SDL_GameControllerClose(rumble_);
}
