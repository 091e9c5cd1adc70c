#pragma once
// The gate in front of the device's vibration: a pulse vibrates only while
// the player has haptics switched on. The switch is read from the
// preference store at the first pulse request of the process, and afterwards
// changes only through Enable/DisableHapticFeedback.

class AndroidManager {
public:
    // One short pulse; true when the device vibrated.
    static bool HapticFeedback();
    static void EnableHapticFeedback() { _hapticFeedbackEnabled = true; }
    static void DisableHapticFeedback() { _hapticFeedbackEnabled = false; }

    // Forgets the first-request load, as a new process would (tests only).
    static void ResetForTesting() {
        _hapticFeedbackEnabled = false;
        setUp_ = false;
    }

private:
    static inline bool _hapticFeedbackEnabled = false;
    static inline bool setUp_ = false;
};
