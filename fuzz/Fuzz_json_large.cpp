// The JSON reader behind every file, on inputs up to 1 MiB (objects of tens
// of thousands of keys among them): what parses prints and parses back to
// the same tree, and a small text gives the library's own tree.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzQuiet.h"
#include "platform/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = QuietLog();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = ParseJson(text);
    if (!parsed) return 0;
    const std::string printed = parsed.value().dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    auto again = ParseJson(printed);
    if (!again || again.value().dump(-1, ' ', false, OrderedJson::error_handler_t::replace) != printed)
        __builtin_trap();
    // The library's own builder searches each object from its start: fine for
    // small texts, the ones where both must agree.
    if (size <= 4096) {
        OrderedJson own;
        try {
            own = OrderedJson::parse(text);
        } catch (const OrderedJson::exception&) {
            __builtin_trap();
        }
        if (own != parsed.value()) __builtin_trap();
    }
    return 0;
}
