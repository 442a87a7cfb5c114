// A component: behaviour attached to a GameObject. The engine calls its lifecycle and pointer methods.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/TimedRoutine.h"

namespace ht {

class GameObject;
class Scene;

/// A finger or the mouse acting on a scene object.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;  // layout pixels, 1920 x 1080, y down
};

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    /// Not destroyed, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    /// Starts a routine hosted on this component: it runs now up to its first wait.
    RoutineHandle StartRoutine(TimedRoutine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle. Awake when the object is first live and active; Start before its first Update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

    /// True for components that take pointer calls (buttons, tappable colliders): the pointer goes to the nearest
    /// object under it, or above it in the hierarchy, that has one.
    virtual bool WantsPointer() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool awakened_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    bool updates_ = true;  // it overrides Update
    Scene* registeredIn_ = nullptr;  // the scene whose list of components holds it
};

}  // namespace ht
