#pragma once
// The scene registry and the load queue: which scenes exist (by name, with
// their builders), which load is due and when, who waits on it, and the
// scene-loaded notification and start-up hooks. The World performs a due
// load itself (unload, build, notify) at the end of the frame.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene.h"

class SceneLoader {
public:
    void Register(const std::string& name, SceneManager::Builder builder);
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }
    std::vector<std::string> Names() const;
    // Builds the named scene's objects (into whatever scene the World builds).
    void Build(const std::string& name) const;

    // A load at once takes effect at the end of this frame, one in the
    // background at the end of the next. A request replaces a pending one,
    // whose operations report done with it. Unknown names are logged and ignored.
    std::shared_ptr<AsyncOperation> Request(const std::string& name, LoadMode mode, long long frameCount);

    struct Due {
        std::string name;
        LoadMode mode;
        std::vector<std::shared_ptr<AsyncOperation>> operations;  // its own and those it replaced
        void Complete();
    };
    // The load due at the end of this frame, taken off the queue.
    std::optional<Due> TakeDue(long long frameCount);

    Event<Scene&, LoadMode>& loaded() { return loaded_; }
    // Raises the scene-loaded notification; a throwing handler is logged.
    void NotifyLoaded(Scene& scene, LoadMode mode);
    void AddStartupHook(std::function<void()> hook) { startupHooks_.push_back(std::move(hook)); }
    void RunStartupHooks();

private:
    struct Pending {
        Due load;
        long long readyFrame;
    };
    std::map<std::string, SceneManager::Builder> builders_;
    std::optional<Pending> pending_;
    Event<Scene&, LoadMode> loaded_;
    std::vector<std::function<void()>> startupHooks_;
};
