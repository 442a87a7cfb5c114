/*
 * Turns one-finger drags into moves of its own object, measured in world points through the main
 * camera. Update catches what Pan throws, so a missing camera is reported and the frame goes on.
 * The static jumpscare entry recentres the object, then destroys the component.
 */
#include "night/CameraScript.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "services/Analytics.h"

namespace hollowtide {

using namespace ht;

namespace {

Vec3 WorldPoint(Vec2 screen) {
    Camera* camera = Camera::main();
    if (!camera) throw std::runtime_error("the office view has no main camera");
    return camera->ScreenToWorldPoint(screen);
}

}  // namespace

void CameraScript::Awake() {
    Instanse = this;
    isActive = true;
}

void CameraScript::OnDestroy() {
    if (Instanse == this) Instanse = nullptr;
}

void CameraScript::Update() {
    try {
        Pan();
    } catch (const std::exception& e) {
        Analytics::Exception(e, "CameraScript");
    }
}

void CameraScript::Pan() {
    if (Input::touchCount() == 1 && !moreThenOneTouch) {
        const Touch& touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Began) {
            worldStartPoint = WorldPoint(touch.position);
        } else if (touch.phase == TouchPhase::Moved) {
            const Vec3 p = WorldPoint(touch.position);
            Transform& t = gameObject().transform;
            // The view moves against the finger: a drag of 2 units to the right shifts it 2 to the
            // left, before the limits apply.
            t.localPosition.x -= p.x - worldStartPoint.x;
            t.localPosition.y -= p.y - worldStartPoint.y;
            t.localPosition.x = std::clamp(t.localPosition.x, -maxX, maxX);
            t.localPosition.y = std::clamp(t.localPosition.y, -maxY, maxY);
        }
    }
    if (Input::touchCount() >= 2) {
        moreThenOneTouch = true;
        return;
    }
    moreThenOneTouch = false;
    // Measured again after the move, so the next step counts from here. When a second finger
    // lifts, the flag skips one step and this sets a fresh start, which keeps the view from
    // jumping.
    if (Input::touchCount() == 1) worldStartPoint = WorldPoint(Input::GetTouch(0).position);
}

void CameraScript::OnJumpscareApear() {
    if (!isActive || !Instanse || Instanse->destroyed()) return;
    Instanse->gameObject().transform.localPosition = {0, 0, -10};
    GameObject::Destroy(*Instanse);
    Instanse = nullptr;
    isActive = false;
}

}  // namespace hollowtide
