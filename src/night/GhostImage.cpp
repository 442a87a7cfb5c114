/*
 * Shows the ghost's figure, turns a tap into its departure and finally removes the parent object.
 */
#include "night/GhostImage.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/BoxCollider2D.h"

namespace hollowtide {

void GhostImage::Activate() { gameObject().SetActive(true); }

void GhostImage::OnDisapear() {
    if (auto* parent = gameObject().parent()) ht::GameObject::Destroy(*parent);
}

// Tapped, the figure slips away quietly: no event, no achievement.
void GhostImage::OnPointerClick(const ht::PointerEventData&) {
    if (auto* animator = gameObject().GetComponent<ht::Animator>()) animator->SetBool("Present", false);
    // Without the collider a second tap finds nothing, while the object stays alive for its leave
    // animation.
    if (auto* collider = gameObject().GetComponent<ht::BoxCollider2D>()) ht::GameObject::Destroy(*collider);
}

}  // namespace hollowtide
