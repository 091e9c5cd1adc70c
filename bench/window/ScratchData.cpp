/*
 * Gives the process a folder named after its pid, so that benchmarks running side by side keep
 * their saves apart.
 */
#include "bench/window/ScratchData.h"

#include <system_error>

#include <unistd.h>

#include "platform/storage.h"

ScratchData::ScratchData(const std::string& bench)
    : path_(std::filesystem::temp_directory_path() / ("spindle-" + bench + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    Storage::SetPersistentDataPath(path_.string());
}

ScratchData::~ScratchData() {
    std::error_code ignored;  // a folder already gone is fine
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ignored);
}
