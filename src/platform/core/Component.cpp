/*
 * Decides whether a component may act and passes its routines to the scene that hosts them, with
 * the component itself as the key for stopping them.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace ht {

bool Component::isActiveAndEnabled() const {
    return !destroyed_ && gameObject_ && gameObject_->activeInHierarchy() && !gameObject_->destroyPending();
}

RoutineHandle Component::StartRoutine(TimedRoutine routine) {
    Scene* scene = gameObject_ ? gameObject_->scene() : nullptr;
    if (!scene || !scene->live()) {
        Log::Warning("routine not started: '%s' is not in a loaded scene", gameObject_ ? gameObject_->name().c_str() : "?");
        return {};
    }
    // Deactivation stops routines in GameObject::Sleep; one started on an inactive object would
    // have missed that, so it is refused with an empty handle.
    if (!isActiveAndEnabled()) {
        Log::Warning("routine not started: '%s' is inactive", gameObject_->name().c_str());
        return {};
    }
    return scene->routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Scene* scene = gameObject_ ? gameObject_->scene() : nullptr) scene->routines().Stop(this, handle);
}

void Component::StopAllRoutines() {
    if (Scene* scene = gameObject_ ? gameObject_->scene() : nullptr) scene->routines().StopAll(this);
}

}  // namespace ht
