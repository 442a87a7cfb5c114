/*
 * Swaps whole scenes by name. Register stores a builder, LoadScene only records a request, and
 * ApplyPendingLoad passes that request to LoadNow, which unloads the old scene, builds the next
 * and wakes it. Objects kept across loads move into a second scene, g_kept, which lasts until
 * UnloadAll.
 */
#include "platform/core/SceneManager.h"

#include <map>

#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace ht {

namespace {
std::map<std::string, SceneManager::Builder>& Builders() {
    // Created on first use, so registering from another file's static initializer works.
    static std::map<std::string, SceneManager::Builder> builders;
    return builders;
}
std::unique_ptr<Scene> g_active;
std::unique_ptr<Scene> g_kept;
std::string g_pending;
bool g_hasPending = false;
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool SceneManager::Has(const std::string& name) { return Builders().count(name) != 0; }

void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Error("LoadScene: no scene named '%s'", name.c_str());
        return;
    }
    // A later request in the same frame replaces an earlier one.
    g_pending = name;
    g_hasPending = true;
}

Scene* SceneManager::GetActiveScene() { return g_active.get(); }

Scene* SceneManager::KeptObjects() { return g_kept.get(); }

std::string SceneManager::ActiveSceneName() { return g_active ? g_active->name() : std::string(); }

bool SceneManager::HasPendingLoad() { return g_hasPending; }

bool SceneManager::LoadNow(const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Error("LoadScene: no scene named '%s'", name.c_str());
        return false;
    }
    // Cleared before the handlers and the builder run, so a LoadScene they make stays pending.
    g_hasPending = false;
    if (g_active) {
        sceneUnloading.Raise(g_active->name());
        // Kept objects must leave before g_active is reset, or they would be destroyed with it.
        auto kept = g_active->ReleaseKept();
        if (!kept.empty() && !g_kept) {
            g_kept = std::make_unique<Scene>("DontDestroyOnLoad");
            // Goes live while still empty, so nothing is woken; the adopted objects arrive as they
            // were.
            g_kept->GoLive();
        }
        for (auto& object : kept) g_kept->Adopt(std::move(object));
        g_active.reset();
    }
    auto scene = std::make_unique<Scene>(name);
    Scene& ref = *scene;
    // Installed before building, so the builder already gets this scene from GetActiveScene.
    g_active = std::move(scene);
    Guarded("building the scene", name, [&] { it->second(ref); });
    ref.GoLive();
    Trace::Emit("scene", Json{{"name", name}});
    sceneLoaded.Raise(name);
    return true;
}

bool SceneManager::ApplyPendingLoad() {
    if (!g_hasPending) return false;
    // A copy, because LoadNow takes a reference and a LoadScene during the load overwrites
    // g_pending.
    const std::string name = g_pending;
    return LoadNow(name);
}

void SceneManager::UnloadAll() {
    g_hasPending = false;
    if (g_active) {
        sceneUnloading.Raise(g_active->name());
        g_active.reset();
    }
    g_kept.reset();
}

void SceneManager::Reset() {
    UnloadAll();
    Builders().clear();
}

}  // namespace ht
