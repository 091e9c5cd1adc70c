#pragma once
// The device: runtime platform, system language, application pause and
// resume, vibration, and a stand-in for the Android Java bridge that answers
// the locale calls from the process locale.

#include <functional>
#include <type_traits>
#include <string>
#include <vector>

#include "platform/event.h"

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

enum class SystemLanguage {
    Arabic, Chinese, ChineseSimplified, ChineseTraditional, Czech, Danish, Dutch, English, Finnish, French,
    German, Greek, Hebrew, Hungarian, Indonesian, Italian, Japanese, Korean, Norwegian, Polish, Portuguese,
    Romanian, Russian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, Unknown,
};

namespace Application {
// LinuxPlayer here; tests may pretend to be a phone with Device::SetRuntimePlatform.
RuntimePlatform platform();
// From the system's preferred locales (SDL in the window), else the process locale.
SystemLanguage systemLanguage();
// Raised with true when the app goes to the background (or its window is
// minimised or hidden) and with false when it comes back. The engine has
// written the preferences by then; the game saves nothing else here.
Event<bool>& PauseChanged();
bool isPaused();
// Backends call this.
void RaisePause(bool paused);
}  // namespace Application

namespace Handheld {
// One vibration pulse: counted, and sent to a rumble device if one is attached.
void Vibrate();
}  // namespace Handheld

namespace Device {
long long VibrationCount();
void ResetVibrationCount();
// The window backend plugs in its rumble device.
void SetVibrationOutput(std::function<void()> output);
void SetRuntimePlatform(RuntimePlatform platform);
// Locale names such as "de_DE" or "pt-BR", most preferred first; empty to
// fall back to the process locale (LC_ALL, LC_MESSAGES, LANG).
void SetPreferredLocales(std::vector<std::string> locales);
// The two-letter language code of the most preferred locale ("en" when none is set).
std::string LanguageCode();
SystemLanguage LanguageFromCode(const std::string& code);
}  // namespace Device

// The Android Java bridge, as far as the game uses it: java.util.Locale's
// getDefault() and, on the locale, getLanguage(), getCountry() and
// toString(), answered from the process locale. Any other call is logged and
// answers an empty value.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    explicit AndroidJavaObject(std::string className, std::string value = "")
        : className_(std::move(className)), value_(std::move(value)) {}
    virtual ~AndroidJavaObject() = default;
    const std::string& className() const { return className_; }
    bool isNull() const { return className_.empty(); }

    template <class T>
    T Call(const std::string& method) const {
        if constexpr (std::is_same_v<T, std::string>)
            return CallString(method);
        else
            return CallObject(method);
    }
    std::string CallString(const std::string& method) const;
    AndroidJavaObject CallObject(const std::string& method) const;

protected:
    std::string className_;
    std::string value_;
};

class AndroidJavaClass : public AndroidJavaObject {
public:
    explicit AndroidJavaClass(std::string className) : AndroidJavaObject(std::move(className)) {}
    template <class T>
    T CallStatic(const std::string& method) const {
        if constexpr (std::is_same_v<T, std::string>)
            return CallStaticString(method);
        else
            return CallStaticObject(method);
    }
    std::string CallStaticString(const std::string& method) const;
    AndroidJavaObject CallStaticObject(const std::string& method) const;
};
