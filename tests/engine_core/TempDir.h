/*
 * Points Storage at a new folder for the object's lifetime and reloads PlayerPrefs at both ends,
 * so no test sees another's values. The process id and a counter keep folder names apart between
 * parallel runs and within one.
 */
#pragma once
// A fresh data folder per test, removed afterwards.

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/storage.h"

class TempDataDir {
public:
    TempDataDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("spindle-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(path_);
        Storage::SetPersistentDataPath(path_.string());
        PlayerPrefs::Reload();
    }
    ~TempDataDir() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
        PlayerPrefs::Reload();
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};
