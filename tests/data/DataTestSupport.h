/*
 * Gives data tests an isolated place for saves and prefs and a way to check what was logged.
 * DataFolderTest redirects the persistent data path to a temporary folder before each test and
 * puts the old path back afterwards, while its file helpers work inside that folder. LogRecorder
 * collects messages from its construction to its destruction, so it has to be created before the
 * call whose messages matter.
 */
#pragma once
// Shared helpers of the data tests: a fresh persistent data folder per test
// and a recorder of log messages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/StorageTesting.h"
#include "platform/log.h"
#include "platform/storage.h"

// Every message logged while it lives, with its level. Silences stderr.
class LogRecorder {
public:
    LogRecorder() {
        Debug::SetEchoToStderr(false);
        // The callback captures this, so the recorder must stay at one address while subscribed,
        // and the destructor must unsubscribe before the entries are destroyed.
        token_ = Debug::LogMessageReceived().Subscribe(
            [this](const std::string& text, const std::string&, LogType type) { entries.push_back({type, text}); });
    }
    ~LogRecorder() {
        Debug::LogMessageReceived().Unsubscribe(token_);
        Debug::SetEchoToStderr(true);
    }
    // The messages of this level that contain `part`.
    int Count(LogType type, const std::string& part = "") const {
        int n = 0;
        for (const auto& e : entries) n += e.type == type && e.text.find(part) != std::string::npos;
        return n;
    }
    std::string All() const {
        std::string out;
        for (const auto& e : entries) out += std::string(LogTypeName(e.type)) + ": " + e.text + "\n";
        return out;
    }
    struct Entry {
        LogType type;
        std::string text;
    };
    std::vector<Entry> entries;

private:
    int token_ = 0;
};

// Points the persistent data folder at a fresh temporary folder.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "spindle-data-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, which is why it needs a writable
        // buffer and why the folder's name is read back from pattern.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        previousData_ = Storage::PersistentDataPath();
        Storage::SetPersistentDataPath(dir_);
        // The prefs are reloaded after the path has changed, here and in TearDown, so that values
        // from one folder do not carry over into the other.
        PlayerPrefs::Reload();
    }
    void TearDown() override {
        // Clears the simulated crash in case a test left it on, since the switch would otherwise
        // affect the tests that follow.
        StorageTesting::SimulateCrashBeforeRename(false);
        Storage::SetPersistentDataPath(previousData_);
        PlayerPrefs::Reload();
        std::error_code ec;
        // The overload with an error code does not throw when the folder cannot be removed.
        std::filesystem::remove_all(dir_, ec);
    }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    void WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream out(Path(name), std::ios::binary);
        out << text;
    }
    // A file that cannot be opened reads as an empty string, so use Exists to tell a missing file
    // from an empty one.
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

    std::string dir_;
    std::string previousData_;
};
