#pragma once
// A window test's own Xvfb and scratch folder (scripts, data, pictures),
// removed after the test. Each suite names its folder, so suites that run
// side by side never share one.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/XSession.h"

namespace e2e {

class WindowFixture : public ::testing::Test {
protected:
    explicit WindowFixture(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / ("spindle_" + name + "_" + std::to_string(getpid()))) {}
    void SetUp() override {
        ASSERT_EQ(std::system("command -v Xvfb >/dev/null"), 0) << "Xvfb is needed: run scripts/bootstrap";
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Writes `events` (comma-separated script events) as the script `name`.
    std::filesystem::path Script(const std::string& name, const std::string& events) {
        const std::filesystem::path path = dir / (name + ".json");
        std::ofstream(path) << "[" << events << "]";
        return path;
    }

    Xvfb server;
    const std::filesystem::path dir;
};

}  // namespace e2e
