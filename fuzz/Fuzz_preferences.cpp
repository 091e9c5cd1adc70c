// The preference store's file: loaded from a scratch data folder, read,
// changed and written back; what it wrote must load again.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzQuiet.h"
#include "platform/json.h"
#include "platform/storage.h"

namespace {

std::string g_folder;
void RemoveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(g_folder, ec);
}

std::string Folder() {
    static std::string folder = [] {
        // In memory where there is such a folder: every run flushes two files.
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "spindle-fuzz-prefs-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        Storage::SetPersistentDataPath(pattern);
        g_folder = pattern;
        std::atexit(RemoveFolder);
        return pattern;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = QuietLog();
    (void)quiet;
    const std::string folder = Folder();
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry.path(), ec);
    const std::string file = folder + "/" + PlayerPrefs::kFileName;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    PlayerPrefs::Reload();
    (void)PlayerPrefs::GetInt("CoinCount");
    (void)PlayerPrefs::GetString("Language");
    (void)PlayerPrefs::HasKey("SoundToggle");
    PlayerPrefs::SetInt("CoinCount", 7);
    auto written = Storage::ReadAllText(file);
    if (!written) __builtin_trap();  // a file that did not parse is replaced by a good one
    auto parsed = ParseJson(written.value());
    if (!parsed || !parsed.value().is_object() || parsed.value()["CoinCount"] != 7) __builtin_trap();
    return 0;
}
