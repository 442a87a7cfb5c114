// A loaded scene: its objects, its routines, and the frame phases that run over its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"

namespace ht {

class Scene {
public:
    explicit Scene(std::string name);
    /// Unloading: every routine ends unresumed, then every component gets OnDisable and OnDestroy.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    /// A new root object at the end of the roots.
    GameObject& CreateRoot(std::string name);
    GameObject& AddRoot(std::unique_ptr<GameObject> object);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return root_->children(); }
    /// The first object of that name, depth first over the roots.
    GameObject* Find(std::string_view name) const;
    /// "A/B/C" walks names from a root object, or else from the first object named A (depth first) from which
    /// it walks; a single name finds like Find.
    GameObject* FindPath(std::string_view path) const;
    /// The first live component of that type, depth first.
    template <typename T>
    T* FindComponent() const {
        for (auto& r : roots())
            if (auto* t = r->GetComponentInChildren<T>()) return t;
        return nullptr;
    }

    /// Takes out the root objects marked to be kept across loads (GameObject::DontDestroyOnLoad).
    std::vector<std::unique_ptr<GameObject>> ReleaseKept();
    /// Takes in a root object from another scene, awake as it was: its components are listed here, and those that
    /// have not started yet start in this scene's next frame.
    void Adopt(std::unique_ptr<GameObject> object);

    /// Called once the builder has made the scene's objects: wakes every active one.
    void GoLive();
    bool live() const { return live_ && !unloading_; }

    RoutineScheduler& routines() { return routines_; }

    // Frame phases, in the order the engine runs them.
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunEndOfFrame();
    void ProcessDestroys();
    void BroadcastFocus(bool hasFocus);

    /// Every component in the order it was added (live ones; destroyed ones leave at the end of the frame).
    const std::vector<Component*>& components() const { return components_; }

private:
    friend class GameObject;
    void Register(Component& component);
    void Unregister(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void PendStart(Component& component) { pendingStart_.push_back(&component); }

    std::string name_;
    std::unique_ptr<GameObject> root_;  // hidden; its children are the scene's roots
    RoutineScheduler routines_;
    std::vector<Component*> components_;
    std::vector<Component*> updating_;  // those of components_ that have something to do each frame
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    bool live_ = false;
    bool unloading_ = false;
    bool registryDirty_ = false;
};

}  // namespace ht
