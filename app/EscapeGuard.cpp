/*
 * Gives each kind of escaped exception its own message; bad_alloc is caught before std::exception,
 * its base class, which would otherwise take it, and its text needs no formatting.
 */
#include "app/EscapeGuard.h"

#include <exception>
#include <new>

int RunReportingEscapes(const std::function<int()>& run, std::FILE* err) {
    try {
        return run();
    } catch (const std::bad_alloc&) {
        std::fputs("spindle: out of memory; stopping\n", err);
    } catch (const std::exception& e) {
        std::fprintf(err, "spindle: unexpected error: %s; stopping\n", e.what());
    } catch (...) {
        std::fputs("spindle: unexpected error; stopping\n", err);
    }
    return 1;
}
