/*
 * Carries a scene from waking through its frame phases to teardown. A hidden root object owns the
 * tree, while components_, updating_ and pendingStart_ hold raw pointers into it, so a component
 * has to leave those lists before its memory goes. Destroy requests only mark and queue;
 * ProcessDestroys later makes the callbacks, unregisters and frees, in that order. Callbacks into
 * components can add more components or queue more destroys, which is why the loops here use fixed
 * counts or work on lists moved out of the members.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <functional>

#include "platform/core/Guarded.h"

namespace ht {

namespace {
void ForEachComponent(GameObject& object, const std::function<void(Component&)>& f) {
    // An object's own components come before those of its children, so parents hear OnDestroy
    // first.
    for (auto& c : object.components()) f(*c);
    for (auto& child : object.children()) ForEachComponent(*child, f);
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<GameObject>("")) {
    root_->scene_ = this;
}

Scene::~Scene() {
    // Makes live() false before any callback of the teardown runs.
    unloading_ = true;
    routines_.Clear();
    // Every component hears OnDisable and OnDestroy, in hierarchy order; then the objects go.
    for (auto& r : root_->children_)
        if (r->activeInHierarchy()) r->Sleep(true);
    for (Component* c : components_)
        if (c->awakened_) Guarded("OnDestroy", c->gameObject().name(), [&] { c->OnDestroy(); });
    // Cleared a second time because an OnDisable or OnDestroy above may have started routines. The
    // pointer lists are then emptied before root_ frees what they point to.
    routines_.Clear();
    components_.clear();
    updating_.clear();
    pendingStart_.clear();
    root_.reset();
}

GameObject& Scene::CreateRoot(std::string name) { return root_->AddChild(std::move(name)); }

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> object) { return root_->AddChild(std::move(object)); }

GameObject* Scene::Find(std::string_view name) const { return root_->FindDescendant(name); }

namespace {
// The first object, depth first, named as the path's first name from which the rest of the path walks.
GameObject* FindPathBelow(const GameObject& under, std::string_view first, std::string_view rest) {
    for (auto& c : under.children()) {
        // Skips the whole subtree, not just this object.
        if (c->destroyPending()) continue;
        // A name match whose remaining path fails does not end the search: for "A/B", an A without
        // a B is still searched for a deeper A that has one.
        if (c->name() == first)
            if (GameObject* found = c->FindPath(rest)) return found;
        if (GameObject* found = FindPathBelow(*c, first, rest)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* Scene::FindPath(std::string_view path) const {
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return Find(path);
    // Paths anchored at a root win over deeper matches. Failing that, "A/B/C" is split at index 1
    // into "A" and "B/C" for the search below.
    if (GameObject* fromRoot = root_->FindPath(path)) return fromRoot;
    return FindPathBelow(*root_, path.substr(0, slash), path.substr(slash + 1));
}

std::vector<std::unique_ptr<GameObject>> Scene::ReleaseKept() {
    std::vector<std::unique_ptr<GameObject>> kept;
    auto& roots = root_->children_;
    for (size_t i = 0; i < roots.size();) {
        // Detaching shifts the next root into slot i, so i advances only when the object stays. A
        // kept object already marked for destruction stays too and ends with this scene.
        if (roots[i]->keptAcrossLoads_ && !roots[i]->destroyPending_) kept.push_back(roots[i]->Detach());
        else ++i;
    }
    return kept;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    // Moving the unique_ptr below does not move the object, so this reference stays valid.
    GameObject& ref = *object;
    Scene* from = ref.scene_;
    ref.parent_ = root_.get();
    root_->children_.push_back(std::move(object));
    if (from != this) ref.SetScene(this);
    // Components that woke but never started are queued here. Inactive ones need no check, since
    // RunStarts holds them back.
    ForEachComponent(ref, [this](Component& c) {
        if (!c.started_ && !c.destroyed_ && c.awakened_) PendStart(c);
    });
}

void Scene::GoLive() {
    if (live_) return;
    // Set before Wake, so code that runs while the objects wake already sees a live scene.
    live_ = true;
    root_->Wake();
}

void Scene::Register(Component& component) {
    // registeredIn_ makes a repeated call harmless and keeps duplicates out of the lists.
    if (component.registeredIn_ == this) return;
    component.registeredIn_ = this;
    components_.push_back(&component);
    if (component.updates_) updating_.push_back(&component);
}

void Scene::Unregister(Component& component) {
    if (component.registeredIn_ != this) return;
    component.registeredIn_ = nullptr;
    std::erase(components_, &component);
    // updates_ is read both here and in Register, so it must not change while the component is
    // registered, or a stale pointer could stay in updating_.
    if (component.updates_) std::erase(updating_, &component);
    std::erase(pendingStart_, &component);
}

void Scene::RunStarts() {
    // A Start may add components; those start in this pass too, before any of them updates.
    std::vector<Component*> waiting;
    while (!pendingStart_.empty()) {
        // The batch is moved out so that a Start can queue more components without disturbing the
        // loop over it.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (Component* c : batch) {
            if (c->started_ || c->destroyed_) continue;
            if (!c->isActiveAndEnabled()) {
                waiting.push_back(c);  // starts once its object is active again
                continue;
            }
            // Set before the call, so a component queued again during its own Start is skipped.
            c->started_ = true;
            Guarded("Start", c->gameObject().name(), [&] { c->Start(); });
        }
    }
    // Put back only after the loop; returning inactive components earlier would keep pendingStart_
    // from ever emptying.
    pendingStart_ = std::move(waiting);
}

void Scene::RunUpdates() {
    // Components added during the pass update from the next frame, after their Start.
    const size_t count = updating_.size();
    // Indexed rather than iterated, because an Update that adds components can reallocate
    // updating_.
    for (size_t i = 0; i < count; ++i) {
        Component* c = updating_[i];
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        Guarded("Update", c->gameObject().name(), [&] { c->Update(); });
    }
}

void Scene::RunRoutines() { routines_.ResumeDue(); }

void Scene::RunEndOfFrame() { routines_.ResumeEndOfFrame(); }

void Scene::BroadcastFocus(bool hasFocus) {
    // Components added by a handler are beyond this count and do not hear this change.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c->isActiveAndEnabled()) continue;
        Guarded("OnApplicationFocus", c->gameObject().name(), [&] { c->OnApplicationFocus(hasFocus); });
    }
}

void Scene::QueueDestroy(GameObject& object) {
    // The mark takes effect at once, so path searches pass over the object although it is freed
    // later.
    object.MarkDestroyed();
    destroyQueue_.push_back(&object);
}

void Scene::QueueDestroy(Component& component) {
    component.destroyed_ = true;
    // Stopped now, so no routine of this component resumes between the request and the actual
    // destroy.
    routines_.StopAll(&component);
    componentDestroyQueue_.push_back(&component);
}

void Scene::ProcessDestroys() {
    // Destroys asked for by an OnDestroy are done in the same pass.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : components) {
            GameObject& owner = c->gameObject();
            if (owner.destroyPending_) continue;  // goes with its object below
            if (c->enabledCalled_) {
                // Cleared before the call so that OnDisable is not paired twice with one enable.
                c->enabledCalled_ = false;
                Guarded("OnDisable", owner.name(), [&] { c->OnDisable(); });
            }
            if (c->awakened_) Guarded("OnDestroy", owner.name(), [&] { c->OnDestroy(); });
            Unregister(*c);
            // Frees the stopped routines' frames while their host still exists, since their locals
            // may refer to it.
            routines_.Collect();
            auto& list = owner.components_;
            list.erase(std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }));
        }

        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        // An object whose ancestor is destroyed too goes with that ancestor.
        std::vector<GameObject*> tops;
        // If A and its descendant B are both queued, B finds A among its ancestors and is dropped,
        // leaving A alone. An object queued twice is also listed once.
        for (GameObject* o : objects) {
            bool covered = false;
            for (GameObject* p = o->parent_; p && !covered; p = p->parent_)
                covered = std::find(objects.begin(), objects.end(), p) != objects.end();
            if (!covered && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        // Every top object gets its callbacks before any is freed, so an OnDestroy can still reach
        // the others going in this round.
        for (GameObject* o : tops) {
            if (o->activeInHierarchy()) o->Sleep(true);
            ForEachComponent(*o, [&](Component& c) {
                if (c.awakened_) Guarded("OnDestroy", c.gameObject().name(), [&] { c.OnDestroy(); });
            });
        }
        for (GameObject* o : tops) ForEachComponent(*o, [&](Component& c) { Unregister(c); });
        routines_.Collect();
        for (GameObject* o : tops) o->Detach().reset();
    }
}

}  // namespace ht
