#pragma once
// A benchmark's saves go to a scratch folder of its own, not the player's:
// made and set as the data folder on construction, removed with everything
// in it when the benchmark ends, on every way out of main.

#include <filesystem>
#include <string>

class ScratchData {
public:
    // "<temp>/spindle-<bench>-<pid>".
    explicit ScratchData(const std::string& bench);
    ~ScratchData();
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
