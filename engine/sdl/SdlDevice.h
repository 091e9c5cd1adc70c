#pragma once
// The device as SDL sees it: preferred locales for the system language and a
// rumble-capable game controller, if one is attached, for vibration.

struct _SDL_GameController;

class SdlDevice {
public:
    SdlDevice();
    ~SdlDevice();
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

private:
    _SDL_GameController* rumble_ = nullptr;
};
