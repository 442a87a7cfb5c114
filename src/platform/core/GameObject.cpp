/*
 * Keeps a tree of objects in which each parent owns its children and each object its components,
 * with plain pointers back up to parent and scene. An object counts as active only if it and all
 * its ancestors are. Changes to the tree or to the active flag compare that state before and
 * after, and in a live scene run Wake or Sleep down the subtree to make the lifecycle calls.
 * Destroy only queues with the scene; MarkDestroyed flags a subtree so that lookups and wakes pass
 * it by.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace ht {


GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components: a component's destructor may still look at its children.
    children_.clear();
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

// Under an inactive parent only the flag changes, since the state in the hierarchy is the same
// before and after; the object wakes later, with its parent. The same holds before the scene is
// live.
void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    const bool was = activeInHierarchy();
    active_ = active;
    const bool now = activeInHierarchy();
    if (!scene_ || !scene_->live() || destroyPending_) return;
    if (!was && now) Wake();
    if (was && !now) Sleep(false);
}

GameObject& GameObject::AddChild(std::string name) { return AddChild(std::make_unique<GameObject>(std::move(name))); }

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    GameObject& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    if (scene_) {
        // The components must be registered with the scene before Wake, which hands them to it for
        // their Start.
        ref.SetScene(scene_);
        if (scene_->live() && ref.activeInHierarchy()) ref.Wake();
    }
    return ref;
}

// Hands ownership to the caller, and dropping the result deletes the object. Its scene_ stays set,
// and no lifecycle call is made.
std::unique_ptr<GameObject> GameObject::Detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::SetParent(GameObject& newParent) {
    if (&newParent == parent_ || &newParent == this) return;
    for (const GameObject* o = &newParent; o; o = o->parent_)
        if (o == this) return;  // would make a cycle
    // Read while the old parent is still linked, because the new one may differ in being active;
    // moving between two active parents calls neither Wake nor Sleep.
    const bool was = activeInHierarchy();
    auto self = Detach();
    if (!self) return;
    self->parent_ = &newParent;
    newParent.children_.push_back(std::move(self));
    if (newParent.scene_ != scene_) SetScene(newParent.scene_);
    const bool now = activeInHierarchy();
    if (!scene_ || !scene_->live()) return;
    if (!was && now) Wake();
    if (was && !now) Sleep(false);
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    auto it = s.begin() + GetSiblingIndex();
    // Moves one entry and keeps the order of the rest: B in A, B, C gives A, C, B.
    std::rotate(it, it + 1, s.end());
}

void GameObject::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    auto it = s.begin() + GetSiblingIndex();
    std::rotate(s.begin(), it, it + 1);
}

GameObject* GameObject::Find(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name && !c->destroyPending_) return c.get();
    return nullptr;
}

// Each step looks among direct children only, so "a/b" is b right under a. An empty path gives
// this object, a missing step null.
GameObject* GameObject::FindPath(std::string_view path) const {
    const GameObject* at = this;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        at = at->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

// Depth first: everything below one child is searched before its next sibling, so a deep match can
// win over a shallower one further on.
GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (auto& c : children_) {
        if (c->destroyPending_) continue;
        if (c->name_ == name) return c.get();
        if (auto* found = c->FindDescendant(name)) return found;
    }
    return nullptr;
}

// The topmost ancestor's name is left out: for root, Hall, Lamp the result is "Hall/Lamp". An
// object without a parent gives its own name.
std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* o = parent_; o && o->parent_; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = transform.localScale;
    for (const GameObject* o = parent_; o; o = o->parent_)
        s = {s.x * o->transform.localScale.x, s.y * o->transform.localScale.y, s.z * o->transform.localScale.z};
    return s;
}

// Parent at 10 with scale 2 and a local 3 give 10 + 2 * 3 = 16. Rotation plays no part.
Vec3 GameObject::position() const {
    if (!parent_) return transform.localPosition;
    const Vec3 p = parent_->position();
    const Vec3 s = parent_->lossyScale();
    const Vec3 l = transform.localPosition;
    return {p.x + s.x * l.x, p.y + s.y * l.y, p.z + s.z * l.z};
}

void GameObject::SetPosition(Vec3 world) {
    if (!parent_) {
        transform.localPosition = world;
        return;
    }
    const Vec3 p = parent_->position();
    const Vec3 s = parent_->lossyScale();
    // The inverse of position(): 16 under that parent gives (16 - 10) / 2 = 3. On an axis scaled
    // to 0 no local value can reach the target, so 0 is used.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    transform.localPosition = {div(world.x - p.x, s.x), div(world.y - p.y, s.y), div(world.z - p.z, s.z)};
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.gameObject_ = this;
    components_.push_back(std::move(component));
    if (!scene_) return;
    scene_->Register(ref);
    if (scene_->live() && activeInHierarchy() && !destroyPending_) {
        // Set before the call, so that an Awake which switches its object off and on does not run
        // a second time from Wake.
        ref.awakened_ = true;
        Guarded("Awake", name_, [&] { ref.Awake(); });
        if (!ref.destroyed_ && activeInHierarchy()) {
            ref.enabledCalled_ = true;
            Guarded("OnEnable", name_, [&] { ref.OnEnable(); });
            scene_->PendStart(ref);
        }
    }
}

void GameObject::SetScene(Scene* scene) {
    // A component is listed by one scene only: the one it leaves forgets it (and its routines, which that
    // scene hosts, end).
    if (scene_ && scene_ != scene)
        for (auto& c : components_) {
            scene_->routines().StopAll(c.get());
            scene_->Unregister(*c);
        }
    scene_ = scene;
    if (scene)
        for (auto& c : components_) scene->Register(*c);
    for (auto& child : children_) child->SetScene(scene);
}

void GameObject::Wake() {
    // Components added by an Awake are woken by AddComponent itself; index loops see them without harm.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // Asked again for each component, because a callback of an earlier one may have switched
        // the object or an ancestor off.
        if (c.destroyed_ || !activeInHierarchy()) continue;
        if (!c.awakened_) {
            c.awakened_ = true;
            Guarded("Awake", name_, [&] { c.Awake(); });
        }
        if (!c.enabledCalled_ && !c.destroyed_ && activeInHierarchy()) {
            c.enabledCalled_ = true;
            Guarded("OnEnable", name_, [&] { c.OnEnable(); });
            // Start happens once in a component's life, while OnEnable comes with each activation.
            if (!c.started_) scene_->PendStart(c);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject& child = *children_[i];
        if (child.active_ && !child.destroyPending_ && activeInHierarchy()) child.Wake();
    }
}

// Routines end before OnDisable runs, and enabledCalled_ pairs each OnDisable with an OnEnable.
// Inactive children are skipped unless destroying is true, which reaches the whole subtree.
void GameObject::Sleep(bool destroying) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (scene_) scene_->routines().StopAll(&c);
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            Guarded("OnDisable", name_, [&] { c.OnDisable(); });
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject& child = *children_[i];
        if (child.active_ || destroying) child.Sleep(destroying);
    }
}

// Frees nothing: the flags make isActiveAndEnabled false and hide the subtree from Find while the
// objects still exist.
void GameObject::MarkDestroyed() {
    destroyPending_ = true;
    for (auto& c : components_) {
        c->destroyed_ = true;
        if (scene_) scene_->routines().StopAll(c.get());
    }
    for (auto& child : children_) child->MarkDestroyed();
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_ && root->parent_->parent_) root = root->parent_;  // the scene's hidden root is not one
    root->keptAcrossLoads_ = true;
}

void GameObject::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    if (!object.scene_ || !object.parent_) {
        Log::Warning("Destroy: '%s' is not in a scene", object.name_.c_str());
        return;
    }
    // Queued rather than deleted here, so a component may destroy its own object from within a
    // callback.
    object.scene_->QueueDestroy(object);
}

void GameObject::Destroy(Component& component) {
    if (component.destroyed_) return;
    GameObject& object = component.gameObject();
    if (!object.scene_) {
        Log::Warning("Destroy: a component of '%s' is not in a scene", object.name_.c_str());
        return;
    }
    object.scene_->QueueDestroy(component);
}

}  // namespace ht
