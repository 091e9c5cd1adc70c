#pragma once
// A look at GL's error flags once per frame, in debug builds (each look can
// make the driver wait for the GPU, so release builds do not take it). The
// first error of the run goes to the log with its frame; later ones are
// taken off GL's flags unlogged, as a fault that repeats every frame would
// fill the log.

enum class GlErrorChecks { Off, EveryFrame };

class GlErrorCheck {
public:
#ifdef NDEBUG
    static constexpr GlErrorChecks kDefault = GlErrorChecks::Off;
#else
    static constexpr GlErrorChecks kDefault = GlErrorChecks::EveryFrame;
#endif
    void Set(GlErrorChecks checks) { checks_ = checks; }
    GlErrorChecks checks() const { return checks_; }
    // At the end of a frame's drawing: takes GL's error flags and logs the
    // first error of the run.
    void EndOfFrame(long long frame);

private:
    GlErrorChecks checks_ = kDefault;
    bool logged_ = false;
};
