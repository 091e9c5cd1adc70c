/*
 * Forwards the free functions of SceneManager, Application and Time to the World that
 * World::Current() returns. It is looked up on each call and nothing is kept here, so a change of
 * the current World takes effect with the next call.
 */
#include "engine/core/World.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace SceneManager {
void RegisterScene(const std::string& name, Builder builder) { World::Current().RegisterScene(name, std::move(builder)); }
bool HasScene(const std::string& name) { return World::Current().HasScene(name); }
std::vector<std::string> SceneNames() { return World::Current().SceneNames(); }
std::shared_ptr<AsyncOperation> LoadScene(const std::string& name, LoadMode mode) {
    return World::Current().RequestLoad(name, mode);
}
Scene& GetActiveScene() { return World::Current().activeScene(); }
Scene& GetPersistentScene() { return World::Current().persistentScene(); }
Event<Scene&, LoadMode>& SceneLoaded() { return World::Current().sceneLoaded(); }
}  // namespace SceneManager

namespace Application {
void SetTargetFrameRate(int fps) { World::Current().targetFrameRate = fps; }
int TargetFrameRate() { return World::Current().targetFrameRate; }
void AddStartupHook(std::function<void()> hook) { World::Current().AddStartupHook(std::move(hook)); }
// Only raises the flag that IsQuitting reads; the code after the call still runs.
void Quit() { World::Current().quitRequested = true; }
bool IsQuitting() { return World::Current().quitRequested; }
std::shared_ptr<void>& RunStateSlot(const std::type_info& type) { return World::Current().RunStateSlot(type); }
}  // namespace Application

namespace Time {
float DeltaTime() { return World::Current().deltaTime(); }
float FixedDeltaTime() { return World::Current().fixedDeltaTime(); }
// Narrowing to float costs precision as the time grows: from 65536 seconds (about 18 hours)
// neighbouring values are 1/128 second apart. GetTimeAsDouble avoids this.
float GetTime() { return static_cast<float>(World::Current().time()); }
double GetTimeAsDouble() { return World::Current().time(); }
long long FrameCount() { return World::Current().frameCount(); }
}  // namespace Time
