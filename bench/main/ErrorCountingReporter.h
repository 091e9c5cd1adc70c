#pragma once
// Shows the runs as Google Benchmark's display reporter does (the format of
// --benchmark_format) and keeps the names of the runs that ended with an
// error (SkipWithError), which Google Benchmark itself does not count
// against the program.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

class ErrorCountingReporter : public benchmark::BenchmarkReporter {
public:
    ErrorCountingReporter();
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;
    // "name: message" of each run that ended with an error, in run order.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> display_;
    std::vector<std::string> errors_;
};
