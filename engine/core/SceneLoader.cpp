/*
 * Requests share one pending slot: Request fills it, TakeDue empties it once its frame has come,
 * and the Due handed out carries the operations that Complete marks as done. Builders are found by
 * name only when Build runs. Handlers and hooks run behind a catch for standard exceptions, so
 * such a failure is logged and does not reach the caller.
 */
#include "engine/core/SceneLoader.h"

#include <exception>

#include "platform/log.h"

void SceneLoader::Register(const std::string& name, SceneManager::Builder builder) {
    // Registering a name again replaces its builder. A pending load stores only the name, so it
    // would use the new one.
    builders_[name] = std::move(builder);
}

std::vector<std::string> SceneLoader::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

void SceneLoader::Build(const std::string& name) const {
    auto it = builders_.find(name);
    if (it != builders_.end() && it->second) it->second();
}

std::shared_ptr<AsyncOperation> SceneLoader::Request(const std::string& name, LoadMode mode, long long frameCount) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!Has(name)) {
        Debug::LogError("Scene '" + name + "' is not registered; the load is ignored");
        return operation;
    }
    // Requested in frame 10, a load at once is ready in frame 10 and a background load in frame
    // 11.
    long long ready = mode == LoadMode::AtOnce ? frameCount : frameCount + 1;
    // A request replaces a pending one; the replaced operation reports done
    // with the load that replaced it, so nobody waits on it forever.
    std::vector<std::shared_ptr<AsyncOperation>> operations;
    if (pending_) {
        if (pending_->load.name != name)
            Debug::LogWarning("Scene '" + name + "' replaces the pending load of '" + pending_->load.name + "'");
        operations = std::move(pending_->load.operations);
    }
    operations.push_back(operation);
    // The newest request sets name, mode and ready frame, so a background request also postpones a
    // pending load at once.
    pending_ = Pending{Due{name, mode, std::move(operations)}, ready};
    return operation;
}

std::optional<SceneLoader::Due> SceneLoader::TakeDue(long long frameCount) {
    if (!pending_ || frameCount < pending_->readyFrame) return std::nullopt;
    Due due = std::move(pending_->load);
    // With the slot emptied here, a request made while the taken load runs is queued as a load of
    // its own.
    pending_.reset();
    return due;
}

void SceneLoader::Due::Complete() {
    for (auto& operation : operations) {
        operation->progress = 1.0f;
        operation->isDone = true;
    }
}

void SceneLoader::NotifyLoaded(Scene& scene, LoadMode mode) {
    try {
        loaded_.Invoke(scene, mode);
    } catch (const std::exception& e) {
        Debug::LogException(std::string("scene-loaded handler threw: ") + e.what());
    }
}

void SceneLoader::RunStartupHooks() {
    for (auto& hook : startupHooks_) {
        // The catch sits inside the loop so that the hooks after a throwing one still run.
        try {
            hook();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("start-up hook threw: ") + e.what());
        }
    }
}
