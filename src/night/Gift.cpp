#include "night/Gift.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/BoxCollider2D.h"
#include "services/Analytics.h"
#include "services/GPS.h"

namespace hollowtide {

void Gift::Activate() { gameObject().SetActive(true); }

// The gift opens on the press itself; without its collider it cannot be pressed again.
void Gift::OnPointerDown(const ht::PointerEventData&) {
    if (auto* collider = gameObject().GetComponent<ht::BoxCollider2D>()) ht::GameObject::Destroy(*collider);
    if (open) open->SetActive(true);
    if (close) close->SetActive(false);
    if (auto* source = gameObject().GetComponent<ht::AudioSource>()) source->Play();
    Analytics::GiftOpen();
    GPS::openGift();
}

}  // namespace hollowtide
