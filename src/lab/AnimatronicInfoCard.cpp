/*
 * Builds a grid card from a layout, fills it from a shared record and moves it between cells. Make
 * wires the record and the layout's named children into the component; Start then reads those
 * fields, so they have to be in place before it runs. Positions go through the card's
 * RectTransform, and a glide is a routine that sets the position once a frame.
 */
#include "lab/AnimatronicInfoCard.h"

#include <algorithm>

#include "lab/AinimatronicInfoController.h"
#include "lab/LabPicture.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hollowtide {

namespace {

// The card's centre is placed from the content's top-left corner, as the grid counts its cells.
constexpr ht::Vec2 kTopLeft{0, 1};
constexpr ht::Vec2 kCentre{0.5f, 0.5f};

}  // namespace

// Drops z, and does nothing on an object without a RectTransform; LocalPosition then reports the
// origin.
void AnimatronicInfoCard::PutAt(ht::Vec3 position) {
    if (auto* rect = gameObject().GetComponent<ht::RectTransform>())
        rect->SetAnchoredPosition({position.x, position.y});
}

ht::Vec3 AnimatronicInfoCard::LocalPosition() const {
    const auto* rect = gameObject().GetComponent<ht::RectTransform>();
    const ht::Vec2 at = rect ? rect->anchoredPosition() : ht::Vec2{};
    return {at.x, at.y, 0};
}

void AnimatronicInfoCard::MoveTo(ht::Vec3 targetPosition) {
    // Two glides running at once would both write the position each frame, so the old one is
    // stopped first. The new one starts from wherever the card stands, not from its former cell.
    if (moveRoutine) StopRoutine(moveRoutine);
    moveRoutine = StartRoutine(Glide(targetPosition));
}

// Linear glide by elapsed time. With moveDuration 1, a card going from x 100 to 300 stands at 150
// once 0.25 s have passed. The end test comes first, so the last step lands exactly on the target,
// and a duration of zero puts the card there without dividing by it.
ht::TimedRoutine AnimatronicInfoCard::Glide(ht::Vec3 target) {
    const ht::Vec3 start = LocalPosition();
    float elapsed = 0;
    for (;;) {
        if (elapsed >= moveDuration) {
            PutAt(target);
            break;
        }
        const float t = std::clamp(elapsed / moveDuration, 0.0f, 1.0f);
        PutAt({start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t, 0});
        elapsed += ht::Time::deltaTime;
        co_await ht::NextFrame{};
    }
    // Clears the handle so that gliding() turns false and MoveTo has no finished routine to stop.
    moveRoutine = {};
}

void AnimatronicInfoCard::OpenAnimatronicInfoScreen() {
    if (!animatronicCardInfo) return;
    AinimatronicInfoController::animatronicId = animatronicCardInfo->id;
    ht::SceneManager::LoadScene("AnimatronicInfo");
}

void AnimatronicInfoCard::Start() {
    if (!animatronicCardInfo) return;
    if (NameText) NameText->text = animatronicCardInfo->name.value_or("");
    if (AuthorNameText) AuthorNameText->text = animatronicCardInfo->creatorUsername.value_or("");
    if (AnimatronicImage) LoadLabPicture(*AnimatronicImage, animatronicCardInfo->image);
    if (auto* button = gameObject().GetComponent<ht::Button>())
        button->onClick.Subscribe([this] { OpenAnimatronicInfoScreen(); });
}

AnimatronicInfoCard& AnimatronicInfoCard::Make(ht::GameObject& parent, const std::string& layoutPath,
                                               AnimatronicInfoPtr record, ht::Vec3 cell) {
    ht::GameObject& object = ht::Layout::BuildInto(parent, layoutPath);
    // The name needs the record's id, so it is set before the record is moved into the card; a
    // null record gives "Card 0".
    object.SetName("Card " + std::to_string(record ? record->id : 0));
    auto& rect = *object.GetComponent<ht::RectTransform>();
    rect.Place(kTopLeft, kCentre, {cell.x, cell.y}, rect.sizeDelta());
    auto& card = object.AddComponent<AnimatronicInfoCard>();
    card.animatronicCardInfo = std::move(record);
    card.NameText = &ht::Layout::Get<ht::Text>(object, "NameText");
    card.AuthorNameText = &ht::Layout::Get<ht::Text>(object, "AuthorNameText");
    card.AnimatronicImage = &ht::Layout::Get<ht::Image>(object, "AnimatronicImage");
    return card;
}

}  // namespace hollowtide
