// A scene object: a name, an active flag, a place in the hierarchy, a transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ht {

class Scene;

/// Position and scale of an object relative to its parent (world units; UI objects use RectTransform instead).
struct Transform {
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
};

class GameObject {
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    /// Activating calls Awake (the first time) and OnEnable; deactivating calls OnDisable and ends the routines
    /// hosted on the object's components and on those of its children.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    /// Creates a child at the end of the children.
    GameObject& AddChild(std::string name);
    /// Adopts an object built on its own (a prefab's instance). Its components wake up if this one is live.
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    /// Moves this object under another parent, at the end of its children.
    void SetParent(GameObject& newParent);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    int GetSiblingIndex() const;

    /// A direct child by name (the first of that name), or null.
    GameObject* Find(std::string_view name) const;
    /// A path of names from this object: "A/B/C".
    GameObject* FindPath(std::string_view path) const;
    /// Depth-first search of this object's descendants (not itself).
    GameObject* FindDescendant(std::string_view name) const;
    /// "Root/Child/This".
    std::string Path() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        // Most components (images, texts, transforms) have nothing to do each frame; the frame skips them.
        component->updates_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        Attach(std::move(component));
        return ref;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& c : children_)
            if (auto* t = c->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Transform transform;
    /// World position: the parents' positions added up, each scaled by its own parent's scale.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;

    /// The scene this object lives in, or null while it is being built on its own.
    Scene* scene() const { return scene_; }
    bool destroyPending() const { return destroyPending_; }

    /// Keeps the object's root, with everything under it, when the next scene replaces this one: it moves to the
    /// scene of kept objects (SceneManager::KeptObjects), where its components go on hearing their calls. Routines
    /// they host end with the old scene.
    static void DontDestroyOnLoad(GameObject& object);
    bool keptAcrossLoads() const { return keptAcrossLoads_; }

    /// Destroys the object at the end of the frame; from now on it gets no calls and its routines are gone.
    static void Destroy(GameObject& object);
    /// Destroys one component at the end of the frame.
    static void Destroy(Component& component);

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void SetScene(Scene* scene);
    void Wake();                 // Awake + OnEnable for components, for an object that became live and active
    void Sleep(bool destroying); // OnDisable (and routine ends) for an object that stops being active
    void MarkDestroyed();
    std::unique_ptr<GameObject> Detach();

    std::string name_;
    bool active_ = true;
    bool destroyPending_ = false;
    bool keptAcrossLoads_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace ht
