/*
 * Gives out the level, tool and wood lists, reading each file when nobody holds its list yet. The
 * caches are weak, so the callers own the lists: once the last reference is dropped, the next
 * request reads the file again and changes made to the old records are not in the new ones.
 */
#include "data/GameDataAssets.h"

#include "platform/log.h"
#include "platform/storage.h"

namespace {

template <class Holder>
std::shared_ptr<Holder> LoadShared(std::weak_ptr<Holder>& cache, const char* file, const char* without) {
    if (auto live = cache.lock()) return live;
    auto loaded = Holder::Load(Storage::AssetPath(file));
    std::shared_ptr<Holder> holder;
    if (loaded) {
        holder = std::move(loaded).value();
    } else {
        Debug::LogError(std::string("Cannot load ") + file + ": " + loaded.error() + "; the game goes on " + without);
        // The fallback is cached like a loaded list, so a broken file is logged once for as long
        // as someone holds the result, not at every call.
        holder = std::make_shared<Holder>();
    }
    cache = holder;
    return holder;
}

std::weak_ptr<LevelDataHolder> g_levels;
std::weak_ptr<ToolDataHolder> g_tools;
std::weak_ptr<WoodDataHolder> g_woods;

}  // namespace

std::shared_ptr<LevelDataHolder> GameDataAssets::Levels() { return LoadShared(g_levels, kLevelsFile, "without levels"); }
std::shared_ptr<ToolDataHolder> GameDataAssets::Tools() { return LoadShared(g_tools, kToolsFile, "without tools"); }

// Follows the same steps as LoadShared, but its fallback is a filled list from Defaults() where
// LoadShared would make an empty one.
std::shared_ptr<WoodDataHolder> GameDataAssets::Woods() {
    if (auto live = g_woods.lock()) return live;
    auto loaded = WoodDataHolder::Load(Storage::AssetPath(kWoodsFile));
    std::shared_ptr<WoodDataHolder> holder;
    if (loaded) {
        holder = std::move(loaded).value();
    } else {
        Debug::LogError(std::string("Cannot load ") + kWoodsFile + ": " + loaded.error() +
                        "; the game goes on with its built-in woods");
        holder = WoodDataHolder::Defaults();
    }
    g_woods = holder;
    return holder;
}
