// Scenes by name. A load asked for during a frame happens at the end of that frame, replacing the active scene
// and destroying all of its objects; static state survives.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace ht {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);

    /// Asks for the scene; it replaces the active one at the end of the frame. An unknown name is logged.
    static void LoadScene(const std::string& name);
    static Scene* GetActiveScene();
    /// The active scene's name, or "" when none is loaded.
    static std::string ActiveSceneName();
    /// The scene of the objects kept across loads (GameObject::DontDestroyOnLoad), or null while there are none.
    /// The engine runs its frame phases after the active scene's; its objects are neither drawn nor touched.
    static Scene* KeptObjects();

    // Engine side.
    /// Replaces the active scene now. False (and a log line) for an unknown name.
    static bool LoadNow(const std::string& name);
    /// Runs a load asked for during the frame; true when one happened.
    static bool ApplyPendingLoad();
    static bool HasPendingLoad();
    /// Unloads the active scene and the kept objects (quit, tests) and forgets pending loads.
    static void UnloadAll();
    /// Forgets every registered scene too (tests).
    static void Reset();

    /// Raised after a scene has been built and woken, with its name.
    static inline Event<const std::string&> sceneLoaded;
    /// Raised before the active scene is unloaded.
    static inline Event<const std::string&> sceneUnloading;
};

}  // namespace ht
