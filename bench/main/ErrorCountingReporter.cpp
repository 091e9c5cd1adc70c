/*
 * Passes every reporter call on to the default display reporter, noting failed runs on the way.
 */
#include "bench/main/ErrorCountingReporter.h"

ErrorCountingReporter::ErrorCountingReporter() : display_(benchmark::CreateDefaultDisplayReporter()) {}

bool ErrorCountingReporter::ReportContext(const Context& context) { return display_->ReportContext(context); }

void ErrorCountingReporter::ReportRuns(const std::vector<Run>& runs) {
    // Errors add up across calls, since runs arrive in batches.
    for (const Run& run : runs)
        if (run.error_occurred) errors_.push_back(run.benchmark_name() + ": " + run.error_message);
    display_->ReportRuns(runs);
}

void ErrorCountingReporter::Finalize() { display_->Finalize(); }
