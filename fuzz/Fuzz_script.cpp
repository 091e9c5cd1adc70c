// The input script of --script.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/InputScript.h"
#include "fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = QuietLog();
    (void)quiet;
    auto script = InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!script) return 0;
    long long previous = 1;
    for (const ScriptEvent& e : script.value().events()) {
        // Frames start at 1 and may not go back: a first event at frame 0 traps, while two events
        // on the same frame pass. So does a NaN or infinite position trap.
        if (e.frame < previous || !std::isfinite(e.position.x) || !std::isfinite(e.position.y)) __builtin_trap();
        previous = e.frame;
    }
    return 0;
}
